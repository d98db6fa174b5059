// Saves the current GL frame as a PNG file.
#pragma once
#include <string>

// Reads the width x height frame with glReadPixels and writes it top row
// first; false (with a message in error) when it cannot be written.
bool saveFramePng(const std::string& path, int width, int height, std::string& error);
