// The developer state's text menu: a title, a separator and the menu's own
// lines, drawn in plain text on a cleared screen. Up and down move between
// the lines that may be chosen (no wrap), A runs the chosen line's command
// and any other key goes to the chosen line. Menu is the concrete menu: it
// adds its lines in OnEnterScene() and runs commands in OnCommand().
#pragma once
#include <GLES/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "General/Base/ScreenSize.h"
#include "General/BaseFramework/IScene.h"
#include "ZogKart/GameProcess/ArtViewerState/DeveloperMenuItem.h"

template <class Menu>
class DeveloperMenu : public IScene {
public:
    static constexpr int32_t kFirstLine = 10;
    static constexpr uint32_t kUp = 1, kDown = 2, kA = 16, kB = 32;

    explicit DeveloperMenu(const std::string& title) : mTitle(title) {}
    ~DeveloperMenu() override { clearItems(); }
    DeveloperMenu(const DeveloperMenu&) = delete;
    DeveloperMenu& operator=(const DeveloperMenu&) = delete;

    // Builds the lines; the parameters are not read.
    void EnterScene(RDataStreamShell&) override {
        clearItems();
        mNextLine = kFirstLine;
        AddItem(new DeveloperMenuItem(mTitle, 0, false));
        AddItem(new DeveloperMenuItem(std::string(50, '-'), 0, false));
        static_cast<Menu*>(this)->OnEnterScene();
        for (size_t i = 0; i < mItems.size(); ++i) {
            if (!mItems[i]->AllowAccess()) continue;
            mSelectedItem = static_cast<int32_t>(i);
            mItems[i]->SetActive(true);
            break;
        }
    }
    // Deletes the lines; the selection stays until the next entry.
    void ExitScene() override { clearItems(); }
    bool Update(Fixed) override { return true; }

    void Render() override {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrthof(0.0f, static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight), 0.0f, -1.0f, 1.0f);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4ub(255, 255, 255, 255);
        for (DeveloperMenuItem* item : mItems) item->Render();
        glDisable(GL_BLEND);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }

    // Key-down messages only; touches and other messages are ignored.
    bool InputMsgHandler(const InputMessage& msg) override {
        if (msg.type != IMT_KEY_DOWN) return false;
        DeveloperMenuItem* selected = GetSelectedItem();
        switch (msg.keys) {
            case kUp: select(-1); break;
            case kDown: select(+1); break;
            case kA:
                if (selected != nullptr) static_cast<Menu*>(this)->OnCommand(selected->GetCommand(), selected);
                break;
            default:
                if (selected != nullptr) selected->ProcessKey(static_cast<int>(msg.keys));
                break;
        }
        return true;
    }

    DeveloperMenuItem* GetSelectedItem() const {
        return mSelectedItem >= 0 && mSelectedItem < static_cast<int32_t>(mItems.size()) ? mItems[mSelectedItem]
                                                                                         : nullptr;
    }
    const std::vector<DeveloperMenuItem*>& GetItems() const { return mItems; }
    int32_t GetSelectedIndex() const { return mSelectedItem; }
    const std::string& GetTitle() const { return mTitle; }

protected:
    // Places the item on the next line and appends it.
    void AddItem(DeveloperMenuItem* item) {
        item->SetPosition(DeveloperMenuItem::kLeft, mNextLine);
        mNextLine += item->GetHeight();
        mItems.push_back(item);
    }

    std::vector<DeveloperMenuItem*> mItems;
    int32_t mSelectedItem = 0;
    std::string mTitle;
    int32_t mNextLine = kFirstLine;

private:
    // The nearest line in that direction that may be chosen; the selection
    // stays when there is none. Then only the selected line is active.
    void select(int step) {
        for (int32_t i = mSelectedItem + step; i >= 0 && i < static_cast<int32_t>(mItems.size()); i += step) {
            if (!mItems[i]->AllowAccess()) continue;
            mSelectedItem = i;
            break;
        }
        for (DeveloperMenuItem* item : mItems) item->SetActive(false);
        if (DeveloperMenuItem* selected = GetSelectedItem()) selected->SetActive(true);
    }

    void clearItems() {
        for (DeveloperMenuItem* item : mItems) DeveloperMenuItem::Cleanse(item);
        mItems.clear();
    }
};
