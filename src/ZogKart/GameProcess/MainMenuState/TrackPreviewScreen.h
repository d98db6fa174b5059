// The track preview page, menu scene 23: the last page before a race. The
// track it shows is set before it is pushed (-1 until then: no track set).
// Until the page itself is built it is a plain screen with its name on which
// A starts the race.
#pragma once
#include "ZogKart/GameProcess/MainGameState/MenuPlaceholder.h"

namespace XGUI {

class TrackPreviewScreen : public MenuPlaceholder {
public:
    explicit TrackPreviewScreen(GameState* owner) : MenuPlaceholder(owner, "TrackPreviewScreen") {}

    // A: the page's track for the race, the main game state launched and
    // the menu music stopped.
    bool InputMsgHandler(const InputMessage& msg) override;

    void SetTrackId(int track) { mTrackId = track; }
    int GetTrackId() const { return mTrackId; }

private:
    int mTrackId = -1;
};

}  // namespace XGUI
