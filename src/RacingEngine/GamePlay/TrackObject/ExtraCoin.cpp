// ExtraCoin: placement, group and hiding.
#include "RacingEngine/GamePlay/TrackObject/ExtraCoin.h"

#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/GamePlay/TrackObject/ExtraCoinMan.h"

// Every group is searched, so a coin that never joined one leaves nothing behind either.
ExtraCoin::~ExtraCoin() { ExtraCoinMan::theMan()->detachCoin(this); }

Boolean ExtraCoin::init(const SResource* entry, TextureManager* textures) {
    if (!Coin::init(entry, textures)) return False;
    mGroupId = entry->getInt32(MemberName("groupid"));
    // The group keeps only the pointer; the destructor's detach is what takes it out again.
    ExtraCoinMan::theMan()->attachCoin(this, mGroupId);
    return True;
}

void ExtraCoin::reset() {
    Coin::reset();
    // Set after Coin::reset(), overriding whatever state that left, so a reset coin waits for its
    // box to open.
    mState = Hidden;
}
