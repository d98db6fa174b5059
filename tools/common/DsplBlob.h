// The racing engine's "DSPL" blob around a display-list body (as qzk_dspl
// --body writes it): the 32-byte header (tag, own index, combination kind
// 0, 0, scale, radius, no texture references, command offset 0, 0) and the
// body with its empty material list replaced by the records of an "MTLY"
// material file. Shared by the model and figure writers.
#pragma once
#include <cstdint>
#include <string>

namespace qzk_tool {

// The body with the MTLY file's records (mtly: the file's bytes, named
// what in messages) as its material list; the body itself when mtly is
// empty. Fails (exits) on a malformed file or a body without an empty list.
std::string bodyWithMaterials(const std::string& body, const std::string& mtly, const std::string& what);

// "DSPL", index (16 bits), kind 0 (16 bits), 0, scale, radius (20.12),
// three zero words, then the body.
std::string dsplBlob(uint32_t index, int32_t scale, int32_t radius, const std::string& body);

}  // namespace qzk_tool
