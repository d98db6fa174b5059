// A node of a cue's sound graph: child slots pointing at other nodes of the
// same cue, the walk that turns the graph into play parameters, and the
// loading of its attributes from the sound project file.
#pragma once
#include <string>
#include <vector>

#include "General/Audio/SoundParams.h"

class SoundCue;
class TiXmlElement;

class SoundNodeBase {
public:
    explicit SoundNodeBase(SoundCue* owner) : mOwnerCue(owner) {}
    virtual ~SoundNodeBase() {}
    SoundNodeBase(const SoundNodeBase&) = delete;
    SoundNodeBase& operator=(const SoundNodeBase&) = delete;

    virtual std::string getNodeTypeString() const = 0;
    // The walk: visits every filled slot in order with the same parameters.
    virtual void parse(SoundParams& params);
    // Reads the kind's own attributes.
    virtual void doLoad(const TiXmlElement& element) = 0;

    // Reads "Children" into the slots, then the kind's own attributes.
    void load(const TiXmlElement& element);

    // Slot access; the slot count itself is accepted and holds no slot.
    SoundNodeBase* getChild(int childIndex) const;
    void setChild(int childIndex, SoundNodeBase* node);
    const std::vector<SoundNodeBase*>& getChildNodes() const { return mChildNodes; }
    int getNumChild() const { return static_cast<int>(mChildNodes.size()); }
    SoundCue* getOwnerCue() const { return mOwnerCue; }

protected:
    // Sets the slot count, every slot empty.
    void setNumChild(int count) { mChildNodes.assign(static_cast<size_t>(count), nullptr); }
    // Walks one child from a copy of the parameters, leaving them unchanged.
    static void parseIsolated(SoundNodeBase* child, SoundParams& params);

    std::vector<SoundNodeBase*> mChildNodes;
    SoundCue* mOwnerCue;

private:
    void loadChildren(const std::string& text);
};
