// Stand-in for the device's custom word lists: per player, a list made by a
// parent with its id, how many completions master a word, and its words with
// their text, recording path and mastery status. The stored lists (statuses
// included) outlive every CCyo object, as on the device across runs of the
// game.
#pragma once
#include <string>
#include <vector>

#include <glibmm/ustring.h>

#include "Platform/LTM.h"

#pragma GCC visibility push(default)

namespace LTM {

class CCyo {
public:
    struct Word {
        std::string text;
        std::string audioPath;
        int status = 0;
    };

    // The list of the player for that curriculum type (only type 0 exists).
    CCyo(tPlayerID player, int curriculumType);
    ~CCyo();

    bool IsLoaded() const;
    Glib::ustring GetID() const;
    int GetCompletionParameters() const;
    int size() const;
    // Out-of-range indexes answer 0 or an empty text and change nothing.
    int GetStatus(int index) const;
    void SetStatus(int index, int status);
    Glib::ustring GetValue(int index) const;
    Glib::ustring GetAudio(int index) const;

    // Stand-in controls (per player).
    static void SetList(tPlayerID player, const std::string& id, int completionTarget, const std::vector<Word>& words);
    static void RemoveList(tPlayerID player);
    static std::vector<Word> Words(tPlayerID player);
    static void ResetAll();

private:
    const Word* word(int index) const;

    tPlayerID mPlayer;
    int mType;
};

}  // namespace LTM

#pragma GCC visibility pop
