// Out-of-line members of the application interface, so that its type
// information lives once, in the platform library.
#include "Platform/AppInterface.h"

CAppInterface::CAppInterface() : mFlag(false) {}
CAppInterface::~CAppInterface() = default;
