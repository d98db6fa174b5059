// The player statistics page, menu scene 12: total play time, most played
// track and character and the most right answers in a row. Touching a
// row's title or stepping through the rows reads the row out; the two link
// pictures open the cup records (scene 13) and the track records (scene 14).
#pragma once
#include "General/XGUI/BaseMenu.h"

namespace XGUI {

class UIStatic;

class TournamentRecordMenu : public BaseMenu {
public:
    static constexpr const char* kPageFile = "menu_toumament_records.xml";
    static constexpr int kRowCount = 4;
    static constexpr const char* NotAvailable = "None";

    explicit TournamentRecordMenu(GameState* owner);
    ~TournamentRecordMenu() override;

    // Loads the page, reads the statistics afresh and fills the rows; B
    // presses "btn_back".
    void EnterScene(RDataStreamShell& params) override;
    void SuspendScene() override {}
    void ResumeScene() override {}
    // Row voices of clicked titles, the OK button back once a link has the focus.
    bool Update(Fixed dt) override;
    bool InputMsgHandler(const InputMessage& msg) override;
    void EventHandler(unsigned int event, UIControl* control, void* data) override;

    void InitData();
    void InitLabels();
    void Init();
    // Hides OK and reads the row out: its title, and the track or driver name.
    void TouchDown(UIControl* title, int row);
    // "cup_image" opens the cup records, "race_image" the track records;
    // "ui_select" for any control.
    void OnOK(const UIControl* control);
    void OnBack();

    long GetTotalPlayTime() const { return mTotalPlayTime; }
    int GetMostPlayedDriver() const { return mMostPlayedDriver; }
    int GetMostPlayedTrack() const { return mMostPlayedTrack; }
    int GetMostCAsInARow() const { return mMostCAsInARow; }
    int GetVoiceSequence() const { return mVoiceSequence; }
    UIControl* GetOKButton() const { return mOKButton; }

private:
    // The row of a title control, or -1.
    int rowOf(const UIControl* control) const;
    void fillTrackName(UIStatic* value);

    long mTotalPlayTime = 0;
    int mMostPlayedDriver = -1;
    int mMostPlayedTrack = -1;
    int mMostCAsInARow = 0;
    UIStatic* mTitles[kRowCount] = {};
    int mVoiceSequence = -1;
    UIControl* mOKButton = nullptr;
};

}  // namespace XGUI
