// The custom word list stand-in.
#include "Platform/Cyo.h"

#include <map>

namespace LTM {
namespace {

// One player's stored list; target is the completion count that SetList was given and
// GetCompletionParameters returns.
struct List {
    std::string id;
    int target = 0;
    std::vector<CCyo::Word> words;
};

// A function-local static, so the lists outlive every CCyo object; keyed by player, so each player
// holds at most one list.
std::map<tPlayerID, List>& lists() {
    static std::map<tPlayerID, List> l;
    return l;
}

// Only curriculum type 0 has lists, so any other type finds none. The pointer stays valid until
// that player's entry is erased or replaced.
List* listOf(tPlayerID player, int type) {
    if (type != 0) return nullptr;
    auto it = lists().find(player);
    return it == lists().end() ? nullptr : &it->second;
}

}  // namespace

CCyo::CCyo(tPlayerID player, int curriculumType) : mPlayer(player), mType(curriculumType) {}
CCyo::~CCyo() = default;

// The list is looked up on every call, so a list set or removed after a CCyo was made is seen by
// it at once.
bool CCyo::IsLoaded() const { return listOf(mPlayer, mType) != nullptr; }

Glib::ustring CCyo::GetID() const {
    const List* l = listOf(mPlayer, mType);
    return l != nullptr ? Glib::ustring(l->id) : Glib::ustring();
}

int CCyo::GetCompletionParameters() const {
    const List* l = listOf(mPlayer, mType);
    return l != nullptr ? l->target : 0;
}

int CCyo::size() const {
    const List* l = listOf(mPlayer, mType);
    return l != nullptr ? static_cast<int>(l->words.size()) : 0;
}

// The index is checked against the list as it is now: with 3 words, -1 and 3 both give null.
const CCyo::Word* CCyo::word(int index) const {
    const List* l = listOf(mPlayer, mType);
    if (l == nullptr || index < 0 || index >= static_cast<int>(l->words.size())) return nullptr;
    return &l->words[static_cast<size_t>(index)];
}

int CCyo::GetStatus(int index) const {
    const Word* w = word(index);
    return w != nullptr ? w->status : 0;
}

// Writes into the stored list, so the new status is seen by other CCyo objects of that player and
// by Words().
void CCyo::SetStatus(int index, int status) {
    if (word(index) != nullptr) listOf(mPlayer, mType)->words[static_cast<size_t>(index)].status = status;
}

Glib::ustring CCyo::GetValue(int index) const {
    const Word* w = word(index);
    return w != nullptr ? Glib::ustring(w->text) : Glib::ustring();
}

Glib::ustring CCyo::GetAudio(int index) const {
    const Word* w = word(index);
    return w != nullptr ? Glib::ustring(w->audioPath) : Glib::ustring();
}

// Replaces any earlier list of that player whole, statuses included, with copies of the given
// words.
void CCyo::SetList(tPlayerID player, const std::string& id, int completionTarget, const std::vector<Word>& words) {
    lists()[player] = List{id, completionTarget, words};
}

void CCyo::RemoveList(tPlayerID player) { lists().erase(player); }

// Ignores curriculum type: returns a copy of the player's words, or an empty vector when the
// player has no list.
std::vector<CCyo::Word> CCyo::Words(tPlayerID player) {
    auto it = lists().find(player);
    return it == lists().end() ? std::vector<Word>() : it->second.words;
}

void CCyo::ResetAll() { lists().clear(); }

}  // namespace LTM
