// Keeps the loading animation looping: at its end it starts it again.
#pragma once
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"

class AnimPlayer : public AnimationPlaybackEventHandler {
public:
    AnimPlayer(AnimatedModel2D* model, int animation) : model(model), animation(animation) {}
    void HandleAnimationCallback(eAnimationPlaybackEvent event, const AnimationTrack& track) override;

    AnimatedModel2D* model;
    int animation;
};
