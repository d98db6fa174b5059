// The cup records page, menu scene 13: one tournament cup at a time, its
// name picture, best time and best ranking, each with the bubble of the
// driver who set it, and a trophy for rankings 1 to 3. Arrows page through
// the cups (the fifth only once unlocked or finished); the rows read out
// their title and who achieved the record.
#pragma once
#include "ZogKart/GameProcess/MainMenuState/Records/RecordPageMenu.h"

namespace XGUI {

class UIImage;
class UIStatic;

class TournamentCupRecordMenu : public RecordPageMenu<2> {
public:
    static constexpr const char* kPageFile = "menu_toumament_records_cup.xml";

    explicit TournamentCupRecordMenu(GameState* owner);
    ~TournamentCupRecordMenu() override;

    // Loads the page, counts the cups and shows the cup shown last.
    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}

    void InitData();
    void InitControls();
    void UpdateControls();
    void OnLeft() override;
    void OnRight() override;
    bool CanLeft() const { return mCupIndex > 0; }
    bool CanRight() const { return mCupIndex < mCupCount - 1; }
    void SetCupID(int cup) { mCupIndex = cup; }
    void TouchDown(UIControl* title, int row) override;

    int GetCupCount() const { return mCupCount; }
    int GetCupIndex() const { return mCupIndex; }
    int GetVoiceSequence() const { return mVoiceSequence; }

private:
    int mCupCount = 4;
    int mCupIndex = 0;
    int mBestTime = 0;
    int mBestTimeDriver = 0;
    int mBestRanking = 0;
    int mBestRankingDriver = 0;
    int mVoiceSequence = -1;
    UIStatic* mValues[kRowCount] = {};
    UIImage* mDrivers[kRowCount] = {};
    UIControl* mLeft = nullptr;
    UIControl* mRight = nullptr;
    UIImage* mCupName = nullptr;
    UIImage* mTrophy = nullptr;
};

}  // namespace XGUI
