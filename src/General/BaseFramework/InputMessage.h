// The record handed to every input handler of the framework. It is the input
// system's own type (the render system's cameras take it too); this header
// keeps the framework's include of it.
#pragma once
#include "General/InputSystem/InputMessage.h"
