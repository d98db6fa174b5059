// Looking up the controls a menu template needs on its page: a control that
// is not there (or not of the wanted kind) is traced and comes back null.
#pragma once
#include "General/XGUI/UIDialog.h"

class GameState;

namespace XGUI {

class UIControl;
class UIStatic;

UIControl* FindPageControl(const UIDialog* page, const char* name, const char* screen);
// The label of that name, font 1, or null.
UIStatic* FindContentLabel(const UIDialog* page, const char* name, const char* screen);
// Pops the scene from the owner's stack; nothing without an owner.
void PopMenuScene(GameState* owner);

}  // namespace XGUI
