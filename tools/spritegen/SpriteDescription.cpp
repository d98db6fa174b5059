// Parsing qzk_spritegen's text description, one statement per line.
#include "SpriteDescription.h"

#include <filesystem>
#include <sstream>

#include "tools/common/ToolIO.h"

namespace spritegen {

namespace {

// Formats errors as "path:line: what" and ends the tool.
[[noreturn]] void lineError(const std::string& path, int line, const std::string& what) {
    qzk_tool::fail(path + ":" + std::to_string(line) + ": " + what);
}

}  // namespace

Description readDescription(const std::string& path) {
    std::string text;
    if (!qzk_tool::readFile(path, text)) qzk_tool::fail("cannot read " + path);
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    Description d;
    std::istringstream lines(text);
    std::string raw;
    for (int number = 1; std::getline(lines, raw); ++number) {
        // Drops the carriage return of CRLF lines so the last word on the line does not carry it.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream in(raw);
        std::string word;
        // Skips blank lines and lines whose first word starts with '#'.
        if (!(in >> word) || word[0] == '#') continue;
        auto need = [&](bool ok, const char* what) {
            if (!ok) lineError(path, number, what);
        };
        if (word == "name") {
            need(static_cast<bool>(in >> d.name), "name wants a word");
        } else if (word == "form") {
            std::string form;
            need(static_cast<bool>(in >> form) && (form == "grid" || form == "packed"), "form is grid or packed");
            d.grid = form == "grid";
        } else if (word == "layer") {
            Layer layer;
            // A missing name or "-" gives an unnamed layer. Fifteen characters plus a terminator
            // fit the 16-byte layer name field of the .anim file.
            if (!(in >> layer.name) || layer.name == "-") layer.name.clear();
            need(layer.name.size() <= 15, "a layer name holds at most 15 characters");
            need(d.layers.size() < 10, "at most 10 layers");
            d.layers.push_back(layer);
        } else if (word == "frame") {
            std::string file;
            need(!d.layers.empty(), "frame before any layer");
            need(static_cast<bool>(in >> file), "frame wants a PNG file");
            // A frame attaches to the most recent layer. Its path is taken relative to the
            // description's folder.
            d.layers.back().frames.push_back((folder / file).string());
        } else if (word == "animation") {
            Animation a;
            need(static_cast<bool>(in >> a.name >> a.mode >> a.length >> a.second), "animation NAME MODE LENGTH SECOND");
            need(a.name.size() <= 15, "an animation name holds at most 15 characters");
            d.animations.push_back(a);
        } else if (word == "key") {
            need(!d.animations.empty(), "key before any animation");
            KeyFrame k;
            need(static_cast<bool>(in >> k.sprite >> k.x >> k.y >> k.start), "key SPRITE X Y START [BOXES CODE PARAM EVENT]");
            int box = 0, code = 0, param = 0;
            // The optional fields are read in order: up to four box indices, then code, param and
            // event. Once one is missing the stream stays failed, so none after it are read and
            // the defaults remain (boxes -1, the rest 0). code and param keep only their low 8
            // bits.
            for (int i = 0; i < 4 && in >> box; ++i) k.boxes[i] = static_cast<int16_t>(box);
            if (in >> code) k.code = static_cast<uint8_t>(code);
            if (in >> param) k.param = static_cast<uint8_t>(param);
            in >> k.event;
            d.animations.back().keys.push_back(k);
        } else if (word == "box") {
            int32_t v[4];
            need(static_cast<bool>(in >> v[0] >> v[1] >> v[2] >> v[3]), "box X0 Y0 X1 Y1");
            d.boxes.insert(d.boxes.end(), v, v + 4);
        } else if (word == "event") {
            std::string rest;
            // The rest of the line after leading whitespace, spaces included, becomes one event
            // text.
            std::getline(in >> std::ws, rest);
            d.events.push_back(rest);
        } else {
            lineError(path, number, "unknown statement " + word);
        }
    }
    // These checks run after the whole file is read, so their messages carry no line number.
    // Thirty-one characters plus a terminator fit the 32-byte sprite name field.
    if (d.name.empty()) qzk_tool::fail(path + ": no name statement");
    if (d.name.size() > 31) qzk_tool::fail(path + ": a sprite name holds at most 31 characters");
    if (d.animations.size() > 100) qzk_tool::fail(path + ": at most 100 animations");
    for (const Animation& a : d.animations)
        if (a.keys.size() > 255) qzk_tool::fail(path + ": at most 255 key frames per animation");
    return d;
}

}  // namespace spritegen
