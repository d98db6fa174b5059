// Reading the PNG pictures that the game's pictures are made from.
#pragma once
#include <string>

#include "tools/picture/PictureWriter.h"

namespace qzk_picture {

// False, with error set, when the file cannot be read as PNG.
bool readPng(const std::string& path, Picture& picture, std::string& error);

}  // namespace qzk_picture
