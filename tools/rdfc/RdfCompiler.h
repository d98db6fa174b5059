// The resource-tree compiler: turns the readable XML source of a resource
// tree into the image "main.rdf" and its relocation list "main.raf".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TiXmlElement;

struct RdfImage {
    std::vector<unsigned char> rdf;
    std::vector<int32_t> relocations;  // offsets of every reference word, ascending
    uint32_t rootOffset = 0;
};

// Compiles the document's root element ("resource"); false with a message
// (naming the source line) in error.
bool compileRdf(const TiXmlElement* root, RdfImage& out, std::string& error);
// The relocation list as stored: count, then the offsets.
std::vector<unsigned char> encodeRaf(const std::vector<int32_t>& relocations, int32_t count);
