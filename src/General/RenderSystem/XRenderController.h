// Render controllers: wrap the drawing of one object with a timed colour
// effect: beginRender sets the GL colour (and for some effects the texture
// environment) from a key-framed curve at the effect's elapsed time,
// endRender restores white and modulation, update runs the effect out.
#pragma once
#include "General/Math/Fixed.h"

class XRenderController {
public:
    virtual ~XRenderController() = default;
    virtual int beginRender() = 0;
    virtual int endRender() = 0;
    virtual int update(Fixed dt) = 0;
    virtual int setRenderMode(int mode, int restart, Fixed duration) = 0;
};

class XGeneralRenderController : public XRenderController {
public:
    enum Mode {
        MODE_NONE = 0,
        MODE_FLASH = 1,
        MODE_HIGHLIGHT = 2,
        MODE_HIGHLIGHT_FADE = 3,
        MODE_DARKEN = 4,
        MODE_FADE_IN = 5,
        MODE_FADE_IN_EX = 6,
        MODE_FADE_OUT = 7,
        MODE_FADE_OUT_EX = 8,
        MODE_ADD = 9
    };

    int beginRender() override;
    int endRender() override;
    int update(Fixed dt) override;
    int setRenderMode(int mode, int restart, Fixed duration) override;

    int mode() const { return mMode; }
    Fixed elapsed() const { return mElapsed; }
    Fixed remaining() const { return mRemaining; }

private:
    int mMode = MODE_NONE;
    Fixed mRed = Fixed(1), mGreen = Fixed(1), mBlue = Fixed(1), mAlpha = Fixed(1);
    Fixed mElapsed;
    Fixed mRemaining;
};
