// The shared store of key-frame motions: each motion is loaded once by
// name, handed out by id and counted by its users. The index file
// "Data/MotionTrack/MotionTrack.txt" numbers the motion names.
#pragma once
#include <map>
#include <string>

#include "General/Base/Singleton.h"
#include "General/Geometry/Motion2DData.h"
#include "General/RenderSystem/AnimatedSprite/Manager.h"

class Motion2DDataManager : public SimpleManager, public Singleton<Motion2DDataManager, Tag_Singleton_Manual> {
public:
    // Any motion user makes the manager when it is missing (it reads the
    // motion index when it is made).
    static constexpr bool kRecreatedOnUse = true;
    static constexpr const char* kIndexPath = "Data/MotionTrack/MotionTrack.txt";

    Motion2DDataManager();
    ~Motion2DDataManager() override;

    // The id of the named motion, loading it on first use; 0 when it cannot be loaded.
    int add(const std::string& name) override;

    // Reads the index file: one name per line, numbered from 0 in file
    // order; false when the file cannot be opened, and (named in a trace)
    // when anything but a regular file of at most kLargestIndex bytes is
    // there.
    bool LoadMotionName2ID(const char* path);
    // The largest index read: 1 MiB, four thousand names of the longest.
    static constexpr uint64_t kLargestIndex = uint64_t{1} << 20;
    // The motion name of that number, or null.
    const char* getMotionNameByID(int number) const;
    // The loaded motion of that id, or null.
    Motion2DData* motion(int id) const;

private:
    std::map<int, std::string> mNumberToName;
};
