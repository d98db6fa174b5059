// A curriculum's records in the save file: the run of right answers, the
// right answers per track and in total, the play count per activity and the
// badges that these earn.
#include <algorithm>

#include "General/Debug/Trace.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Curriculum.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/RaceFacts.h"
#include "ZogKart/GameObjects/PlayerProfile/BadgeRecord.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerStatistic.h"

namespace {

// Issued by checkcaInARowRecord once the longest run passes 9, so a run of 10 right answers earns
// it.
constexpr int kRunBadge = BADGE_CA_IN_A_ROW10;

// Does nothing with no badge record or when the badge is already issued, so callers may ask on
// every answer without issuing it twice.
void issueOnce(BadgeRecord* badges, int id) {
    if (badges != nullptr && !badges->isBadgeIssued(static_cast<BadgeID>(id)))
        badges->issueBadge(static_cast<BadgeID>(id));
}

}  // namespace

void Curriculum::checkcaInARowRecord(bool keep, bool step) {
    PlayerStatistic* stats = getRecord<PlayerStatistic>();
    int32_t none = 0;
    int32_t noMost = 0;
    // With no statistic record both references bind to the locals above, so the run is still
    // worked out and traced but nothing is saved.
    int32_t& run = stats != nullptr ? stats->value<int32_t>(PlayerStatistic::CURRENT_CA_RUN) : none;
    int32_t& most = stats != nullptr ? stats->value<int32_t>(PlayerStatistic::LONGEST_CA_RUN) : noMost;
    // Both flags false ends the run and clears the quick count; outside quick tracking the whole
    // quick count is added; inside it a step without keep adds one; keep with quick tracking
    // leaves the run as it is.
    if (!keep && !step) {
        mQuickCACount = 0;
        mQuickTrackOn = false;
        run = 0;
    } else if (!mQuickTrackOn) {
        run += mQuickCACount;
    } else if (!keep) {
        run += 1;
    }
    // The longest run is updated on every call, resets included, so it only grows.
    most = std::max(most, run);
    TRACE("current ca in a row num: %d", run);
    TRACE("most ca in a row num: %d", most);
    // Example: longest 9 and run 9, a step makes the run 10, the longest becomes 10 and the badge
    // is issued.
    if (most > 9) issueOnce(getRecord<BadgeRecord>(), kRunBadge);
}

void Curriculum::addCARecord() {
    PlayerStatistic* stats = getRecord<PlayerStatistic>();
    if (stats == nullptr) return;
    // The target-word race counts its right answers in the quick count; every other gadget uses
    // mCACount.
    const int n = mType == GADGET_TARGET_WORD ? mQuickCACount : mCACount;
    RaceFacts* race = GetRaceFacts();
    // Garage and staging-light answers, answers with no race, and tracks outside 0 to
    // kStatTrackNum-1 reach only the total below.
    if (mType != GADGET_GARAGE && mType != GADGET_STAGING_LIGHT && race != nullptr) {
        const int track = race->trackId();
        if (track >= 0 && track < kStatTrackNum) {
            TrackRecord& info = stats->value<AllTrackInfos>(PlayerStatistic::TRACK_INFOS).track[track];
            info.correctAnswers += n;
            // Using >= lets a tie move the best result to the current driver.
            if (n >= info.bestCorrectAnswers) {
                info.bestCorrectAnswers = n;
                info.bestCorrectDriver = race->playerDriverType();
            }
            TRACE("total ca num for race %d is: %d", track, info.correctAnswers);
        }
    }
    int32_t& total = stats->value<int32_t>(PlayerStatistic::TOTAL_CA);
    total += n;
    TRACE("total ca num is: %d", total);
}

void Curriculum::checkBadgeRecord() {
    // Answer counts are recorded for every gadget, before the range check below turns the others
    // away.
    addCARecord();
    // Relies on the enum order: only types from staging light to garage keep a play count and
    // badges.
    if (mType < GADGET_STAGING_LIGHT || mType > GADGET_GARAGE) return;
    PlayerStatistic* stats = getRecord<PlayerStatistic>();
    if (stats == nullptr) return;
    int32_t& plays = stats->value<AllGadgetInfos>(PlayerStatistic::GADGET_CLEARED).cleared[mType];
    ++plays;
    BadgeRecord* badges = getRecord<BadgeRecord>();
    // The first play of a type issues the badge at id type plus 8 and the fifth play the one at
    // type plus 13; issueOnce turns later repeats into no-ops.
    issueOnce(badges, 8 + mType);
    if (plays >= 5) issueOnce(badges, 13 + mType);
}
