// The items of the opening sequence, played one after the other: a sound,
// a full-screen picture that fades in and out over 4 seconds, and the title
// picture that fades in, waits for the spoken title and fades out.
#pragma once
#include <string>

#include "General/Math/Fixed.h"

class GLTexture;
struct waf_archive;

class SplashItem {
public:
    virtual ~SplashItem() = default;
    // One frame; true while the item is still running.
    virtual bool Update(Fixed dt) = 0;
    virtual void Render() = 0;
};

// Starts its cue and ends at once, so the next item starts the following frame.
class SplashAudio : public SplashItem {
public:
    explicit SplashAudio(const std::string& cue) : mCue(cue) {}
    bool Update(Fixed dt) override;
    void Render() override {}

private:
    std::string mCue;
};

// A picture shown for 4 seconds plus one frame: fading in from black over
// the first second and out over the last. A picture missing from the archive
// draws black for the whole time.
class SplashImage : public SplashItem {
public:
    static constexpr float kShowTime = 4.0f;

    SplashImage(waf_archive* archive, const char* picture);
    ~SplashImage() override;
    SplashImage(const SplashImage&) = delete;
    SplashImage& operator=(const SplashImage&) = delete;

    bool Update(Fixed dt) override;
    void Render() override;
    // The picture's opacity, 0 to 1.
    virtual float CalcBlend();

    GLTexture* GetTexture() const { return mTexture; }
    float GetTime() const { return mTime; }

protected:
    GLTexture* mTexture = nullptr;
    float mTime = 0.0f;
};

// The title picture: 1 s fade-in, the spoken title, 1 s fade-out. The wait
// for the voice is capped so that a cue that never ends (a looping or
// stalled one) cannot hold the sequence.
class SplashTitle : public SplashImage {
public:
    enum Phase { FADE_IN = 0, SPEAKING = 1, FADE_OUT = 2 };
    static constexpr const char* kTitleVoice = "h_BN_QuorinzogsVarnethquill_3";
    static constexpr float kLongestVoiceWait = 30.0f;

    SplashTitle(waf_archive* archive, const char* picture) : SplashImage(archive, picture) {}
    bool Update(Fixed dt) override;
    float CalcBlend() override;

    int GetPhase() const { return mPhase; }
    float GetProgress() const { return mProgress; }

private:
    // progress + dt in 20.12, the progress rounded half away from zero first.
    void advance(Fixed dt);

    float mProgress = 0.0f;
    int mPhase = FADE_IN;
    int mVoiceSequence = 0;
    float mVoiceWait = 0.0f;
};
