// Saves the current GL frame as a PNG file.
#pragma once
#include <string>

// Reads the width x height frame of the current GL context with glReadPixels
// and writes it as an 8-bit RGB picture, top row first; false (with a message
// in error, and no file left) when it cannot be read or written.
bool saveFramePng(const std::string& path, int width, int height, std::string& error);
