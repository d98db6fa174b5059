// The stand-in of a front-end page that is not built yet: a plain screen
// with the page's name; B leaves it with "ui_cancel". Pages derive from it
// until their own behaviour replaces it.
#pragma once
#include <string>

#include "General/BaseFramework/GameState.h"
#include "General/BaseFramework/IScene.h"

class MenuPlaceholder : public IScene {
public:
    MenuPlaceholder(GameState* owner, const char* name) : mOwner(owner), mName(name) {}

    bool Update(Fixed) override { return true; }
    // Clears the screen and writes the name in the middle.
    void Render() override;
    // B (key bit 32) pops the page and plays "ui_cancel"; every message is taken.
    bool InputMsgHandler(const InputMessage& msg) override;

    const std::string& GetName() const { return mName; }

protected:
    GameState* mOwner;

private:
    std::string mName;
};
