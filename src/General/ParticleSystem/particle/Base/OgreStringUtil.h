// String helpers of the particle scripts: trimming, splitting into words
// (quoted or not), prefix and suffix tests, wildcard matching and file-name
// splitting. Case folding is not done: the case-insensitive options compare
// exactly.
#pragma once
#include <cstdint>

#include "General/ParticleSystem/particle/Base/OgrePrerequisites.h"

namespace Ogre {

class StringUtil {
public:
    // Cuts blanks, tabs and carriage returns (not line feeds) at the chosen ends.
    static void trim(String& s, bool left = true, bool right = true);
    // Words between runs of delimiters; at most maxSplits splits (0: no limit).
    static StringVector split(const String& s, const String& delims = "\t\n ", uint32_t maxSplits = 0);
    // Like split, with quote characters (doubleDelims) keeping delimiters inside a word.
    static StringVector tokenise(const String& s, const String& singleDelims = "\t\n ",
                                 const String& doubleDelims = "\"", uint32_t maxSplits = 0);
    static void toLowerCase(String& s);
    static void toUpperCase(String& s);
    static bool startsWith(const String& s, const String& pattern, bool lowerCase = true);
    static bool endsWith(const String& s, const String& pattern, bool lowerCase = true);
    // Backslashes become "/", and the path ends in "/".
    static String standardisePath(const String& path);
    static void splitFilename(const String& qualified, String& outBase, String& outPath);
    static void splitFullFilename(const String& qualified, String& outBase, String& outExt, String& outPath);
    static void splitBaseFilename(const String& name, String& outBase, String& outExt);
    // Wildcard match: "*" stands for any run of characters.
    static bool match(const String& s, const String& pattern, bool caseSensitive = true);
    static String replaceAll(const String& source, const String& what, const String& with);

    static const String BLANK;
};

}  // namespace Ogre
