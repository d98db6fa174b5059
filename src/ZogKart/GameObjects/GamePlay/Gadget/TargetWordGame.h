// What a target-word letter bubble tells its race's word game: the kart that
// burst it, and that it is whole again. The target-word race's manager
// implements it; the bubbles find it through their race
// (GadgetRace::getGadgetManager), so they never depend on the manager.
#pragma once

class Car;
class TargetWordLetterBubble;

class TargetWordGame {
public:
    virtual ~TargetWordGame() = default;
    // A kart burst an idle bubble of the group.
    virtual void ProcessAnswer(Car* car, int groupId, TargetWordLetterBubble* bubble) = 0;
    // A bubble came back: its group shows the due letter again.
    virtual void ResetBubble(TargetWordLetterBubble* bubble) = 0;
};
