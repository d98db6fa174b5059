// The value syntax of GUI page files, shared by every control's Load:
// integers, reals into 20.12, booleans, texts, font names and picture paths.
#pragma once
#include <cstddef>
#include <string>

#include <tinyxml.h>

#include "General/Math/Fixed.h"

namespace XGUI {

// Longest picture paths (without extension) of each use; longer ones are
// refused like a missing picture, never cut short.
inline constexpr size_t kImageButtonPictureMax = 99;
inline constexpr size_t kCoverPictureMax = 127;
inline constexpr size_t kImagePictureMax = 255;

// The attribute as a decimal integer; absent or unreadable gives def.
int UIReadInt(const TiXmlElement* element, const char* name, int def);
// The attribute as a double, narrowed to single precision and rounded half
// away from zero into 20.12; absent or unreadable gives def.
Fixed UIReadReal(const TiXmlElement* element, const char* name, Fixed def);
// Only the exact text "True" is true.
bool UIReadTrue(const TiXmlElement* element, const char* name);
// The attribute's text; null when absent (an empty text counts as absent
// for colours, which callers test with UIHasText).
const char* UIReadText(const TiXmlElement* element, const char* name);
bool UIHasText(const char* text);
// The text of a required text attribute: an absent one is traced (with the
// element's line) and read as empty.
std::string UIReadRequiredText(const TiXmlElement* element, const char* name);

// The archive path of a picture name: names without '/' are looked up
// under "UITexture/"; the extension is cut at the first '.' (cutAtFirst)
// or the last one. False, and out emptied, for no name, an empty name or a
// path longer than maxLength.
bool UIMakePicturePath(const char* name, bool cutAtFirst, size_t maxLength, std::string& out);

}  // namespace XGUI
