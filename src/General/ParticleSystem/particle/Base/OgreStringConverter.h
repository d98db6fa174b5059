// Text to value and back for the particle scripts: fx32 numbers, vectors,
// quaternions, matrices and colours. Parsing and printing use the C
// conventions whatever locale the program runs in; every printed form ends
// in one blank, so that values can be joined.
#pragma once
#include <cstdint>

#include "General/Math/FxTypes.h"
#include "General/ParticleSystem/particle/Base/OgrePrerequisites.h"
#include "RacingEngine/Common/Color.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/Matrix44Fx.h"
#include "RacingEngine/Common/QuaternionFx.h"
#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/Common/Vector3Fx.h"

namespace Ogre {

class StringConverter {
public:
    static String toString(float value, unsigned short precision = 6, unsigned short width = 0, char fill = ' ');
    static String toString(int value, unsigned short width = 0, char fill = ' ');
    static String toString(long value, unsigned short width = 0, char fill = ' ');
    static String toString(unsigned long value, unsigned short width = 0, char fill = ' ');
    static String toString(bool value, bool yesNo = false);
    static String toString(const Vector2Fx& v);
    static String toString(const Vector3Fx& v);
    static String toString(const QuaternionFx& q);
    static String toString(const Matrix33Fx& m);
    static String toString(const Matrix44Fx& m);
    static String toString(const Color& c);
    static String toString(const StringVector& words);

    // The C library's atoi, saturated to the 32-bit range.
    static int parseInt(const String& text);
    static long parseLong(const String& text);
    // The bits of parseInt: "-1" gives 4294967295.
    static unsigned int parseUnsignedInt(const String& text);
    static unsigned long parseUnsignedLong(const String& text);
    // The decimal text times 4096, rounded half away from zero; beyond the
    // fx32 range it saturates, and "nan" or unreadable text gives 0.
    static fx32 parseReal(const String& text);
    // True when the text begins with "true", "yes" or "1".
    static bool parseBool(const String& text);
    // True when the text begins with a digit.
    static bool isNumber(const String& text);
    static StringVector parseStringVector(const String& text);
    static Vector2Fx parseVector2(const String& text);
    static Vector3Fx parseVector3(const String& text);
    static QuaternionFx parseQuaternion(const String& text);
    static Matrix33Fx parseMatrix3(const String& text);
    static Matrix44Fx parseMatrix4(const String& text);
    // Three or four reals (red, green, blue, alpha) from 0 to 1.
    static Color parseColourValue(const String& text);
};

}  // namespace Ogre
