// The four client arrays' on/off state, read from GL before the display
// draws and handed back afterwards (GL and the GL state port's record
// alike): the next frame's 3D drawing must find them as it left them.
#pragma once

class HudClientArrays {
public:
    // Reads the four arrays' state from GL.
    void save();
    // Sets each array as saved and records it in the state port.
    void restore() const;

private:
    bool mColor = false;
    bool mNormal = false;
    bool mVertex = false;
    bool mTexCoord = false;
};
