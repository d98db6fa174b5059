// The text description of a sprite folder read by qzk_spritegen: its name,
// image layers with their frames (PNG files), animations with key frames,
// key-frame boxes and event texts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace spritegen {

struct KeyFrame {
    int32_t sprite = 0, x = 0, y = 0;
    float start = 0;
    int16_t boxes[4] = {-1, -1, -1, -1};
    uint8_t code = 0, param = 0;
    int32_t event = 0;
};

struct Animation {
    std::string name;
    int32_t mode = 0;
    float length = 1, second = 1;
    std::vector<KeyFrame> keys;
};

struct Layer {
    std::string name;
    std::vector<std::string> frames;  // PNG paths
};

struct Description {
    std::string name;
    bool grid = false;
    std::vector<Layer> layers;
    std::vector<Animation> animations;
    std::vector<int32_t> boxes;  // four values per box
    std::vector<std::string> events;
};

// Reads the description; PNG paths become relative to its folder. Fails the
// tool with the line number on any error.
Description readDescription(const std::string& path);

}  // namespace spritegen
