// The desktop host's run: loads the game library and drives it as the
// device's application manager does. The same run can drive an application
// made in the calling process, with input added frame by frame from what
// the application shows (a recorder that plays the host's very frames).
#pragma once
#include <vector>

#include <boost/shared_ptr.hpp>

#include "Platform/AppInterface.h"
#include "Platform/Host/HostOptions.h"
#include "Platform/Host/InputScript.h"

// The game library's entry, as the host looks it up.
typedef boost::shared_ptr<CAppInterface> (*HostCreateApp)(void*);

// Input decided before each frame, after the window's events: the events
// added are delivered with the script's of that frame. Returning false ends
// the run before the frame.
class HostFrameInput {
public:
    virtual ~HostFrameInput() = default;
    virtual bool eventsBefore(long frame, std::vector<ScriptEvent>& events) = 0;
};

// Returns the process exit status: 0 on success, 2 for input or an output
// refused before the run, 3 for a game library that cannot be loaded, 4
// when a frame asked for was not drawn or saved, or a file was not written
// at the end (an output of the host, or one of the game's own: the save, a
// learning log).
int runHost(const HostOptions& options);

// Runs the application that create makes as runHost runs the library's: the
// device configured, the options' frames, script and outputs, the Exit.
// Without a window. input may be null; delivered, if not null, receives
// every event handed to the game with the frame before which it came.
int runHostApp(const HostOptions& options, HostCreateApp create, HostFrameInput* input,
               std::vector<ScriptEvent>* delivered);
