// Stand-in for the device's system data: the folders the device assigns to
// the running title, to downloaded content and to each player's game data.
// Every folder is returned ending with '/'.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include <glibmm/ustring.h>

#include "Platform/Control/Device.h"

// The platform library's interface stays visible when included by code
// built with hidden visibility.
#pragma GCC visibility push(default)

class CSystemData {
public:
    // The running device's; stops the program when the device has not
    // started it.
    static CSystemData* Instance();

    Glib::ustring GetCurrentTitlePath() const { return mTitlePath; }
    Glib::ustring GetMDLsPath() const { return mMDLsPath; }
    // The game-data folder of player: the profile root followed by the
    // player's number, unless a folder was set for that player.
    Glib::ustring GetDataProfileGamePath(uint32_t player) const;
    // The path of the device's own recording of a word file name: the path
    // set for that name, else the recordings folder followed by the name,
    // else (no folder set) the empty path.
    Glib::ustring FindAudio(const Glib::ustring& name) const;
    // The player using the device now (the one LTM::CSystem reports).
    uint32_t GetCurrentPlayerID() const;
    // The running title's own data folder of the current player: that
    // player's game-data folder. The folder itself is made by the host.
    Glib::ustring GetLocalDataPath() const;
    // The folder of the device's tutorials (file names are appended to it).
    Glib::ustring GetBaseTutorialPath() const { return mTutorialPath; }

    // Stand-in controls; a missing trailing separator is added.
    void SetCurrentTitlePath(const Glib::ustring& path);
    void SetMDLsPath(const Glib::ustring& path);
    void SetDataProfileRoot(const Glib::ustring& path);
    void SetDataProfileGamePath(uint32_t player, const Glib::ustring& path);
    void SetAudioLibraryPath(const Glib::ustring& path);
    void SetFoundAudio(const Glib::ustring& name, const Glib::ustring& path);
    void SetBaseTutorialPath(const Glib::ustring& path);
    void Reset();

private:
    friend void Platform::Control::startDevice();
    friend void Platform::Control::stopDevice();
    static CSystemData* sInstance;
    CSystemData();
    Glib::ustring mTitlePath;
    Glib::ustring mMDLsPath;
    Glib::ustring mProfileRoot;
    std::map<uint32_t, Glib::ustring> mProfilePaths;
    Glib::ustring mAudioLibraryPath;
    Glib::ustring mTutorialPath;
    std::map<std::string, Glib::ustring> mFoundAudio;
};

#pragma GCC visibility pop
