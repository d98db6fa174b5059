// Text conversion of the particle scripts' values.
#include "General/ParticleSystem/particle/Base/OgreStringConverter.h"

#include <locale.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "General/ParticleSystem/particle/Base/OgreStringUtil.h"

namespace Ogre {
namespace {

// The C locale, so that a decimal point is always ".".
locale_t cLocale() {
    // Created once, on first use, and kept for the program's life. strtoll_l and strtod_l then
    // read "1.5" the same way under any global locale.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

// "%f" of the value followed by one blank.
void appendFixed(String& out, double value) {
    char buffer[400];
    // Always six decimals: 0.5 gives "0.500000 ". 400 characters hold the longest fixed double. On
    // failure only the blank is appended.
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (r.ec == std::errc()) out.append(buffer, r.ptr);
    out += ' ';
}

// The fx32 value has 12 fraction bits: 6144 gives 1.5.
float fxToFloat(fx32 v) { return static_cast<float>(v) / 4096.0f; }

int32_t saturatedInt(long long v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// One colour channel: below 0 is 0, from 1.0 up is 255, else the fx32 value >> 4.
uint8_t colourByte(const String& word) {
    const fx32 f = StringConverter::parseReal(word);
    if (f < 0) return 0;
    if (f >= 4096) return 255;
    // "0.5" gives 2048, and 2048 >> 4 is 128. "0.999" gives 4092, and 4092 >> 4 is 255, the same
    // as "1".
    return static_cast<uint8_t>(f >> 4);
}

}  // namespace

// Precision, width and fill are ignored. The float is widened to double, so 0.1f prints as
// "0.100000 ".
String StringConverter::toString(float value, unsigned short, unsigned short, char) {
    String out;
    appendFixed(out, value);
    return out;
}

String StringConverter::toString(int value, unsigned short, char) { return std::to_string(value) + ' '; }

String StringConverter::toString(long value, unsigned short, char) {
    // The value is cut to 32 bits before printing.
    return std::to_string(static_cast<int32_t>(value)) + ' ';
}

String StringConverter::toString(unsigned long value, unsigned short, char) {
    // The value is printed through int32, so 4294967295 gives "-1 ".
    return std::to_string(static_cast<int32_t>(static_cast<uint32_t>(value))) + ' ';
}

// Unlike the number forms, these words have no trailing blank.
String StringConverter::toString(bool value, bool yesNo) {
    if (yesNo) return value ? "yes" : "no";
    return value ? "true" : "false";
}

String StringConverter::toString(const Vector2Fx& v) {
    String out;
    appendFixed(out, fxToFloat(v.x));
    appendFixed(out, fxToFloat(v.y));
    return out;
}

String StringConverter::toString(const Vector3Fx& v) {
    String out;
    appendFixed(out, fxToFloat(v.x));
    appendFixed(out, fxToFloat(v.y));
    appendFixed(out, fxToFloat(v.z));
    return out;
}

String StringConverter::toString(const QuaternionFx& q) {
    String out;
    // Printed in the order w, x, y, z.
    for (fx32 c : {q.w, q.x, q.y, q.z}) appendFixed(out, fxToFloat(c));
    return out;
}

String StringConverter::toString(const Matrix33Fx& m) {
    String out;
    for (int i = 0; i < 9; ++i) appendFixed(out, fxToFloat(m[i]));
    return out;
}

String StringConverter::toString(const Matrix44Fx& m) {
    String out;
    for (unsigned int row = 0; row < 4; ++row) {
        // Printed row by row.
        for (int col = 0; col < 4; ++col) appendFixed(out, fxToFloat(m[row][col]));
    }
    return out;
}

String StringConverter::toString(const Color& c) {
    String out;
    // Each channel is printed as a fraction of 255: 128 gives "0.501961 ".
    for (uint8_t channel : {c.r, c.g, c.b, c.a}) appendFixed(out, static_cast<float>(channel) / 255.0f);
    return out;
}

// Words are joined by single blanks, with no trailing blank.
String StringConverter::toString(const StringVector& words) {
    String out;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) out += ' ';
        out += words[i];
    }
    return out;
}

int StringConverter::parseInt(const String& text) {
    // Base 10 only. Leading blanks are skipped and reading stops at the first non-digit: "12abc"
    // gives 12, "abc" gives 0 and "3000000000" gives 2147483647.
    return saturatedInt(strtoll_l(text.c_str(), nullptr, 10, cLocale()));
}

// parseLong gives only the 32-bit range of parseInt.
long StringConverter::parseLong(const String& text) { return parseInt(text); }

unsigned int StringConverter::parseUnsignedInt(const String& text) {
    // "-1" gives 4294967295, but "4294967295" saturates in parseInt and gives 2147483647.
    return static_cast<unsigned int>(static_cast<uint32_t>(parseInt(text)));
}

unsigned long StringConverter::parseUnsignedLong(const String& text) { return parseUnsignedInt(text); }

fx32 StringConverter::parseReal(const String& text) {
    // Text strtod cannot read gives 0.0.
    const double x = strtod_l(text.c_str(), nullptr, cLocale());
    if (std::isnan(x)) return 0;
    const double m = x * 4096.0;
    // "0.0001220703125" gives 0.5, which rounds to 1; the negative text gives -0.5, which rounds
    // to -1.
    const double rounded = x > 0 ? std::trunc(m + 0.5) : std::trunc(m - 0.5);
    // "1e6" gives 4096000000, which saturates to INT32_MAX; "inf" does the same.
    if (rounded >= 2147483647.0) return INT32_MAX;
    if (rounded <= -2147483648.0) return INT32_MIN;
    return static_cast<fx32>(rounded);
}

bool StringConverter::parseBool(const String& text) {
    return StringUtil::startsWith(text, "true") || StringUtil::startsWith(text, "yes") ||
           StringUtil::startsWith(text, "1");
}

// "-1" and ".5" are not numbers by this test, but "7x" is.
bool StringConverter::isNumber(const String& text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; }

StringVector StringConverter::parseStringVector(const String& text) { return StringUtil::split(text); }

Vector2Fx StringConverter::parseVector2(const String& text) {
    const StringVector w = StringUtil::split(text);
    // Any other word count gives the zero vector rather than a partial one.
    if (w.size() != 2) return Vector2Fx::ZERO;
    return Vector2Fx(parseReal(w[0]), parseReal(w[1]));
}

Vector3Fx StringConverter::parseVector3(const String& text) {
    const StringVector w = StringUtil::split(text);
    if (w.size() != 3) return Vector3Fx::ZERO;
    return Vector3Fx(parseReal(w[0]), parseReal(w[1]), parseReal(w[2]));
}

QuaternionFx StringConverter::parseQuaternion(const String& text) {
    const StringVector w = StringUtil::split(text);
    if (w.size() != 4) return QuaternionFx::Identity;
    return QuaternionFx(parseReal(w[0]), parseReal(w[1]), parseReal(w[2]), parseReal(w[3]));
}

Matrix33Fx StringConverter::parseMatrix3(const String& text) {
    const StringVector w = StringUtil::split(text);
    if (w.size() != 9) return Matrix33Fx::IDENTITY;
    Matrix33Fx m;
    // Word i goes to row i / 3 and column i % 3, so word 5 goes to row 1, column 2.
    for (int i = 0; i < 9; ++i) m.m[i / 3][i % 3] = parseReal(w[i]);
    return m;
}

Matrix44Fx StringConverter::parseMatrix4(const String& text) {
    const StringVector w = StringUtil::split(text);
    if (w.size() != 16) return Matrix44Fx::IDENTITY;
    Matrix44Fx m;
    for (int i = 0; i < 16; ++i) m.m[i / 4][i % 4] = parseReal(w[i]);
    return m;
}

Color StringConverter::parseColourValue(const String& text) {
    const StringVector w = StringUtil::split(text);
    // Any other count gives black; three words give alpha 255.
    if (w.size() != 3 && w.size() != 4) return Color::Black;
    const uint8_t alpha = w.size() == 4 ? colourByte(w[3]) : 255;
    return Color(colourByte(w[0]), colourByte(w[1]), colourByte(w[2]), alpha);
}

}  // namespace Ogre
