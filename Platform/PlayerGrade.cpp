// Stand-in for the device's record of each player's school grade.
#include <map>

#include "Platform/LTM.h"

namespace LTM {
namespace {

std::map<tPlayerID, int>& grades() {
    static std::map<tPlayerID, int> g;
    return g;
}

}  // namespace

int CPlayerProfile::GetGrade() const {
    auto it = grades().find(mPlayer);
    return it == grades().end() ? 255 : it->second;
}

void CPlayerProfile::SetGrade(tPlayerID player, int grade) { grades()[player] = grade; }
void CPlayerProfile::ResetGrades() { grades().clear(); }

}  // namespace LTM
