// A plain stand-in page: a cleared screen with the page's name; B leaves it
// with "ui_cancel". Every page of the game has its own class; this one
// serves tests that need a page on a state's stack.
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
