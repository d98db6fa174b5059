// One line of the developer state's text menus: a text drawn in font 1 at
// its place, white while selected and grey otherwise, carrying the command
// that choosing it runs (0 for titles, separators and captions).
#pragma once
#include <cstdint>
#include <string>

class DeveloperMenuItem {
public:
    static constexpr int kFont = 1;
    static constexpr int32_t kLeft = 10;

    DeveloperMenuItem(const std::string& text, int32_t command, bool allowAccess);
    virtual ~DeveloperMenuItem();
    DeveloperMenuItem(const DeveloperMenuItem&) = delete;
    DeveloperMenuItem& operator=(const DeveloperMenuItem&) = delete;

    virtual void Render();
    // The line's height in pixels: font 1's.
    virtual int GetHeight();
    // Keys other than up, down and A reach the selected item; a plain line
    // ignores them.
    virtual void ProcessKey(int key);

    // Deletes the item; null is ignored.
    static void Cleanse(DeveloperMenuItem* item);

    void SetActive(bool active);
    bool IsActive() const { return mActive; }
    bool AllowAccess() const { return mAllowAccess; }
    void SetPosition(int32_t x, int32_t y) {
        mX = x;
        mY = y;
    }
    int32_t GetX() const { return mX; }
    int32_t GetY() const { return mY; }
    int32_t GetCommand() const { return mCommand; }
    const std::string& GetText() const { return mText; }
    uint8_t GetBrightness() const { return mBrightness; }

protected:
    std::string mText;
    int32_t mX = kLeft;
    int32_t mY = 0;
    int32_t mCommand = 0;
    bool mAllowAccess = false;
    bool mActive = false;
    uint8_t mBrightness = 255;
};
