// ScreenArrays: the client-array state of the power-ups' screen drawing
// (the scepter's icon, the lightning strike), set with GL calls made
// whatever the GL state port last recorded (other drawing switches arrays
// with direct GL calls the port never sees), and the record brought in
// line. The array buffer is unbound so that the client arrays are read.
#pragma once

namespace ScreenArrays {

void set(bool vertex, bool texCoord, bool color, bool normal);

}  // namespace ScreenArrays
