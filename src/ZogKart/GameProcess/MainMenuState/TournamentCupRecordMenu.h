// The cup records page, menu scene 13: one tournament cup at a time, its
// name picture, best time and best ranking, each with the bubble of the
// driver who set it, and a trophy for rankings 1 to 3. Arrows page through
// the cups (the fifth only once unlocked or finished); the rows read out
// their title and who achieved the record.
#pragma once
#include "General/XGUI/BaseMenu.h"

namespace XGUI {

class UIImage;
class UIStatic;

class TournamentCupRecordMenu : public BaseMenu {
public:
    static constexpr const char* kPageFile = "menu_toumament_records_cup.xml";
    static constexpr int kRowCount = 2;

    explicit TournamentCupRecordMenu(GameState* owner);
    ~TournamentCupRecordMenu() override;

    // Loads the page, counts the cups and shows the cup shown last.
    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    bool Update(Fixed dt) override;
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int event, UIControl* control, void* data) override;

    void InitData();
    void InitControls();
    void UpdateControls();
    void OnLeft();
    void OnRight();
    bool CanLeft() const { return mCupIndex > 0; }
    bool CanRight() const { return mCupIndex < mCupCount - 1; }
    void SetCupID(int cup) { mCupIndex = cup; }
    void TouchDown(UIControl* title, int row);
    void OnBack();

    int GetCupCount() const { return mCupCount; }
    int GetCupIndex() const { return mCupIndex; }
    int GetVoiceSequence() const { return mVoiceSequence; }

private:
    int rowOf(const UIControl* control) const;

    int mCupCount = 4;
    int mCupIndex = 0;
    int mBestTime = 0;
    int mBestTimeDriver = 0;
    int mBestRanking = 0;
    int mBestRankingDriver = 0;
    int mVoiceSequence = -1;
    UIStatic* mTitles[kRowCount] = {};
    UIStatic* mValues[kRowCount] = {};
    UIImage* mDrivers[kRowCount] = {};
    UIControl* mLeft = nullptr;
    UIControl* mRight = nullptr;
    UIImage* mCupName = nullptr;
    UIImage* mTrophy = nullptr;
};

}  // namespace XGUI
