// The message-name table of the game world: one undefined name for all ids.
#include "ZogKart/GameObjects/GameMessage.h"

const char* GameMessage::getGameMessageName(unsigned) { return "XGM_UnDefine"; }

unsigned GameMessage::getGameMessageFromName(const char*) { return 0; }
