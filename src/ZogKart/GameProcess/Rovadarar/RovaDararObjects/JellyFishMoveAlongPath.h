// JellyFishMoveAlongPath: the bonus round's jellyfish. It swims along a
// curved path across the screen, then along another drawn at random, again
// and again; tapped, it swims away and starts a new path once past the side.
#pragma once
#include "ZogKart/GameProcess/Rovadarar/RovaDararObjects/JellyFishInRovaDarar.h"

class JellyFishSwimPath;

class JellyFishMoveAlongPath : public JellyFishInRovaDarar {
public:
    JellyFishMoveAlongPath();
    ~JellyFishMoveAlongPath() override;

    void Update(Fixed dt) override;
    // Passed to the swim path: they take effect when the next path starts.
    void SetDelayTime(Fixed time) override;
    void SetSpeed(Fixed speed) override;
    void StartSwim() override;
    void Swim(Fixed dt) override;
    // A new swim path in place of the current one.
    void Init() override;
    bool IsCurrentFinish() override;
    void ChangeToNext() override;

    // The path's position at the present swim time.
    Math3D::vec2 GetCurPos() const;

    // State view for tests.
    const JellyFishSwimPath* GetSwimPath() const { return mPath; }

private:
    void startPath();

    JellyFishSwimPath* mPath = nullptr;
};
