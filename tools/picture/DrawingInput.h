// Drawing a picture from its readable description, so that a title's picture
// with text on it is made from that text at build time. The description
// language is that of data/sample/art/draw.py (one statement a line, '#'
// starts a comment, colours RRGGBB or RRGGBBAA):
//     picture NAME W H COLOUR      the picture, filled with COLOUR (first, once)
//     gradient TOP BOTTOM          fill top to bottom with a vertical blend
//     rect X Y W H COLOUR          filled rectangle
//     disc CX CY R COLOUR          filled circle
//     ring CX CY R WIDTH COLOUR    circle outline
//     text X Y SCALE COLOUR TEXT   5 x 7 block letters, each pixel SCALE wide
//     ctext Y SCALE COLOUR TEXT    the same, centred across the picture
// Colours are blended "source over" onto what is there.
#pragma once
#include <string>

#include "tools/picture/PictureWriter.h"

namespace qzk_picture {

// Draws the one picture the description file holds. False, with error
// naming the file and line, when the file cannot be read, a statement is
// unknown or malformed, or the file holds no picture or more than one.
bool readDrawing(const std::string& path, Picture& picture, std::string& error);

// The same for description text already read; name stands for the file in
// messages.
bool drawDescription(const std::string& text, const std::string& name, Picture& picture, std::string& error);

}  // namespace qzk_picture
