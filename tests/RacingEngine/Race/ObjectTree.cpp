// Placed-object trees: tree sources and the scenario of every kind.
#include "tests/RacingEngine/Race/ObjectTree.h"

#include <cstdio>

namespace objkit {

namespace {

// Formats with four decimals in a 32-byte buffer, so 2.5 becomes "2.5000" and -2 becomes
// "-2.0000".
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

// Wraps value in a named element of the given kind: member("int32", "type", "3") gives <int32
// name="type">3</int32>. The value is inserted as written, with no escaping.
std::string member(const char* kind, const char* name, const std::string& value) {
    return std::string("<") + kind + " name=\"" + name + "\">" + value + "</" + kind + ">";
}

}  // namespace

// Items are copied as written, each in its own item element. An empty list gives an array element
// with no items.
std::string arrayXml(const char* name, const char* type, const std::vector<std::string>& values) {
    std::string s = std::string("<array name=\"") + name + "\" type=\"" + type + "\">";
    for (const std::string& v : values) s += "<item>" + v + "</item>";
    return s + "</array>";
}

// Writes the values as integers 0 to n-1. An n of zero or less gives an empty array.
std::string countingFx32Array(const char* name, int n) {
    std::vector<std::string> values;
    for (int i = 0; i < n; ++i) values.push_back(std::to_string(i));
    return arrayXml(name, "fx32", values);
}

// The placement members are written only when the section is 0 or more. A section of -1 still
// writes the type and extra but leaves out section, side and forward distance. The extra source
// goes last, after the placement.
std::string entryXml(const Placed& p) {
    std::string s = "<resource>" + member("int32", "type", std::to_string(p.type));
    if (p.section >= 0)
        s += member("int32", "tracksectionindex", std::to_string(p.section)) +
             member("fx32", "sidedistance", number(p.side)) + member("fx32", "fowarddistance", number(p.forward));
    return s + p.extra + "</resource>";
}

// Each inner list becomes one track, wrapped in trackobject and alltrackobjects, with its entries
// kept in list order. An empty outer list gives an empty trackarray. The trailing newline follows
// the closing tag.
std::string tracksXml(const std::vector<std::vector<Placed>>& tracks) {
    std::string s = "<resource name=\"tracks\"><array name=\"trackarray\" type=\"resource\">";
    for (const std::vector<Placed>& track : tracks) {
        s += "<resource><resource name=\"trackobject\"><array name=\"alltrackobjects\" type=\"resource\">";
        for (const Placed& p : track) s += entryXml(p);
        s += "</array></resource></resource>";
    }
    return s + "</array></resource>\n";
}

// Puts the config resource right after the opening tracks tag, ahead of trackarray, by cutting
// that tag off tracks. The input must start with exactly that tag, as tracksXml output does.
// std::string::substr throws std::out_of_range if tracks is shorter than the tag.
std::string withObjectConfig(const std::string& tracks, const std::string& config) {
    const std::string head = "<resource name=\"tracks\">";
    return head + "<resource name=\"trackobjectconfig\">" + config + "</resource>" + tracks.substr(head.size());
}

std::string treeXml(const std::string& members) {
    return "<?xml version=\"1.0\" ?>\n<resource>\n" + members + "</resource>\n";
}

namespace {

// A trigger box: a named function, world position (1, 0, 1) and a 16-value transform counting 0 to
// 15.
std::string box(const char* function) {
    return std::string("<string name=\"function\">") + function + "</string>" +
           arrayXml("worldpos", "fx32", {"1", "0", "1"}) + countingFx32Array("transform", 16);
}

// Point i goes on section i % sections, so sections 2 with points 3 gives section ids 0, 1, 0.
// Side, forward and height distances count 0, 1, 2.
std::string chain(int sections, int points) {
    std::vector<std::string> ids;
    for (int i = 0; i < points; ++i) ids.push_back(std::to_string(i % sections));
    return arrayXml("sectionid", "int32", ids) + countingFx32Array("sidedistance", points) +
           countingFx32Array("forwarddistance", points) + countingFx32Array("height", points);
}

// A rock area 4.0 by 6.0 dropping four rocks from 6.0 up.
std::string fallingArea() {
    return "<fx32 name=\"width\">4</fx32><fx32 name=\"length\">6</fx32><int32 name=\"fallingobjecttype\">0</int32>"
           "<int32 name=\"maxnum\">4</int32><fx32 name=\"speed\">8</fx32><fx32 name=\"height\">6</fx32>"
           "<fx32 name=\"interval\">0.5</fx32><fx32 name=\"rotateminspeed\">90</fx32>"
           "<fx32 name=\"rotatemaxspeed\">180</fx32>";
}

}  // namespace

// Each type keeps its number as its position in the order, and the skipped ids are never emitted.
// That gives 33 loop entries, with type 37 added again after type 38, so 34 entries in all.
std::vector<Placed> everyKind(int sections) {
    std::vector<Placed> out;
    for (int type = 0; type <= 38; ++type) {
        if ((type >= 11 && type <= 14) || type == 19 || type == 22) continue;
        // For example, with sections 4, type 9 gets section 1 and side (9 % 5) - 2 = 2.0. Sides
        // always lie from -2.0 to 2.0, and each placed kind is put 5.0 forward.
        const int section = type % sections;
        const double side = (type % 5) - 2.0;
        // Chains and boxes pass section -1, so entryXml writes no placement members for them.
        // Their positions come from the extra source.
        if (type == 10 || type == 15 || type == 21 || type == 38) out.push_back({type, -1, 0, 0, chain(sections, 3)});
        else if (type == 37) out.push_back({type, -1, 0, 0, box("CameraFix")});
        else if (type == 25) out.push_back({type, section, side, 5.0, "<int32 name=\"groupid\">1</int32>"});
        else if (type == 17) out.push_back({type, section, side, 5.0, "<fx32 name=\"radius\">0.75</fx32>"});
        else if (type == 8) out.push_back({type, section, side, 5.0, fallingArea()});
        else if (type == 4 || type == 6) out.push_back({type, section, side, 5.0, "<fx32 name=\"speed\">3</fx32>"});
        else if (type == 7 || type == 16)
            out.push_back({type, section, side, 5.0, "<int32 name=\"pathid\">1</int32><fx32 name=\"size\">2.0</fx32>"});
        else if (type == 31) out.push_back({type, section, side, 5.0, "<int32 name=\"wordbuildertype\">1</int32>"});
        else out.push_back({type, section, side, 5.0});
    }
    // A second type-37 box with another function follows type 38. The list therefore ends out of
    // type order.
    out.push_back({37, -1, 0, 0, box("AudioPlaySound")});
    return out;
}

}  // namespace objkit
