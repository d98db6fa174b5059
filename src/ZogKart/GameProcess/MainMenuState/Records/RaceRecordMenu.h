// The track records page, menu scene 14: one track at a time in track id
// order, its name, best race time and best lap with the bubbles of the
// drivers who set them, and the right answers given on it. The expansion
// tracks are listed while the fifth cup is locked only once raced. Paging,
// row voices and keys are those of the cup records page.
#pragma once
#include "ZogKart/GameProcess/MainMenuState/Records/RecordPageMenu.h"

namespace XGUI {

class UIImage;
class UIStatic;

class RaceRecordMenu : public RecordPageMenu<3> {
public:
    static constexpr const char* kPageFile = "menu_toumament_records_race.xml";
    static constexpr unsigned kNameFont = 21;
    // The expansion tracks, forwards and backwards.
    static constexpr int kExpansionTracks[4] = {6, 7, 14, 15};

    explicit RaceRecordMenu(GameState* owner);
    ~RaceRecordMenu() override;

    // Loads the page, works out the listed tracks and shows the track shown last.
    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}

    void InitControls();
    void UpdateControls();
    void OnLeft() override;
    void OnRight() override;
    bool CanLeft() const { return mPageIndex != 0; }
    bool CanRight() const { return mPageIndex != mPageCount - 1; }
    void TouchDown(UIControl* title, int row) override;

    int GetPageCount() const { return mPageCount; }
    int GetPageIndex() const { return mPageIndex; }
    int GetTrack() const { return mTrack; }
    int GetVoiceSequence() const { return mVoiceSequence; }

private:
    bool skipped(int track) const;
    // The next listed track in the direction (+1 or -1).
    int step(int track, int direction) const;

    int mPageCount = 12;
    int mPageIndex = 0;
    int mTrack = 0;
    int mBestTimeDriver = 0;
    int mBestLapDriver = 0;
    bool mHasRecord = false;
    bool mAllTracksListed = false;
    int mSkipped[4] = {-1, -1, -1, -1};
    int mVoiceSequence = -1;
    UIStatic* mValues[kRowCount] = {};
    UIImage* mDrivers[kRowCount] = {};
    UIControl* mLeft = nullptr;
    UIControl* mRight = nullptr;
    UIStatic* mTrackName = nullptr;
    int mTrackNameTop = 0;
};

}  // namespace XGUI
