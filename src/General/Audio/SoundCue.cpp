// The cue record, its node list and the removal of loops from its graph.
#include "General/Audio/SoundCue.h"

#include <algorithm>
#include <utility>

#include "General/Audio/SoundNodeBase.h"
#include "General/Debug/Trace.h"

// Nodes dropped by removeSoundNode are no longer in the list, so they are not deleted here.
SoundCue::~SoundCue() {
    for (SoundNodeBase* n : mSoundNodes) delete n;
}

void SoundCue::setVolume(int volume) { mVolume = std::clamp(volume, 0, 100); }

void SoundCue::addSoundNode(SoundNodeBase* node) { mSoundNodes.push_back(node); }

SoundNodeBase* SoundCue::getNodeByIndex(int index) const {
    if (index < 0 || index >= getNumSoundNodes()) return nullptr;
    return mSoundNodes[static_cast<size_t>(index)];
}

int SoundCue::getNodeIndex(const SoundNodeBase* node) const {
    auto it = std::find(mSoundNodes.begin(), mSoundNodes.end(), node);
    return it == mSoundNodes.end() ? -1 : static_cast<int>(it - mSoundNodes.begin());
}

void SoundCue::removeSoundNode(SoundNodeBase* node) {
    // Every slot pointing at the node is emptied, so no later walk reaches it through a parent.
    for (SoundNodeBase* n : mSoundNodes)
        for (int i = 0; i < n->getNumChild(); ++i)
            if (n->getChild(i) == node) n->setChild(i, nullptr);
    if (mFirstNode == node) mFirstNode = nullptr;
    auto it = std::find(mSoundNodes.begin(), mSoundNodes.end(), node);
    if (it != mSoundNodes.end()) mSoundNodes.erase(it);
}

// Depth-first search without recursion: a link to a node still on the path
// from the search's start closes a loop.
int SoundCue::cutLoops() {
    enum { Unseen, OnPath, Done };
    // The mark vector is indexed like mSoundNodes. A node becomes Done once all its slots have
    // been tried, so later starts skip it.
    std::vector<int> mark(mSoundNodes.size(), Unseen);
    int cut = 0;
    for (size_t start = 0; start < mSoundNodes.size(); ++start) {
        if (mark[start] != Unseen) continue;
        std::vector<std::pair<int, int>> path{{static_cast<int>(start), 0}};  // node, next slot
        mark[start] = OnPath;
        while (!path.empty()) {
            auto& [node, slot] = path.back();
            SoundNodeBase* n = mSoundNodes[static_cast<size_t>(node)];
            if (slot >= n->getNumChild()) {
                mark[static_cast<size_t>(node)] = Done;
                path.pop_back();
                continue;
            }
            // from and which copy the entry, and slot is advanced, before emplace_back can
            // reallocate path and leave the references node and slot dangling.
            int from = node, which = slot++;
            // A child that is not in this cue's node list gives -1 and is skipped.
            int child = getNodeIndex(n->getChild(which));
            if (child < 0) continue;
            // Example: with links 0→1, 1→2 and 2→0, the walk from 0 reaches node 2 while 0 and 1
            // are OnPath. The slot of node 2 that points to 0 is emptied, and one link is counted.
            if (mark[static_cast<size_t>(child)] == OnPath) {
                TRACE("[AudioDevice] SoundCue %s: the link from node %d to node %d closes a loop and is cut.",
                      mName.c_str(), from, child);
                n->setChild(which, nullptr);
                ++cut;
            } else if (mark[static_cast<size_t>(child)] == Unseen) {
                mark[static_cast<size_t>(child)] = OnPath;
                path.emplace_back(child, 0);
            }
        }
    }
    return cut;
}
