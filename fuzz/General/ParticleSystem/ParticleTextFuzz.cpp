// Fuzzes the particle scripts' text handling: the value converters, word
// splitting, quoting and wildcard matching on the input, and the line
// readers of the memory, file-stream and file-handle streams over it. The
// first byte picks the readers' line length and the split limit.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "General/ParticleSystem/particle/Base/OgreDataStream.h"
#include "General/ParticleSystem/particle/Base/OgreStringConverter.h"
#include "General/ParticleSystem/particle/Base/OgreStringUtil.h"
#include "fuzz/Support/ScratchFolder.h"

using namespace Ogre;

namespace {

// Holds the scratch file's name: scratchPath fills in the template, mkstemp swaps its XXXXXX for a
// real name, and the write, both readers and the exit handler all reuse that same name.
char sFile[128];

void removeFile() { unlink(sFile); }

bool makeFile() {
    if (!qzk_fuzz::scratchPath(sFile, sizeof sFile, "qzk-particlefuzz-XXXXXX")) return false;
    // The descriptor is closed at once because each run reopens the file by name. The exit handler
    // is registered only after a file really exists.
    const int fd = mkstemp(sFile);
    if (fd < 0) return false;
    close(fd);
    std::atexit(removeFile);
    return true;
}

// Runs every converter and splitter on the same text and discards the results; only the calls are
// exercised.
void convert(const String& text, uint32_t splits) {
    StringConverter::parseReal(text);
    StringConverter::parseInt(text);
    StringConverter::parseBool(text);
    StringConverter::toString(StringConverter::parseVector3(text));
    StringConverter::toString(StringConverter::parseVector2(text));
    StringConverter::toString(StringConverter::parseQuaternion(text));
    StringConverter::toString(StringConverter::parseMatrix3(text));
    StringConverter::toString(StringConverter::parseMatrix4(text));
    StringConverter::toString(StringConverter::parseColourValue(text));
    StringUtil::split(text, "\t\n ", splits);
    StringUtil::tokenise(text, " \t", "\"'", splits);
    // Splits the input into two halves for the match call. For example, 7 bytes give a 3-byte
    // first half and a 4-byte second half.
    const size_t half = text.size() / 2;
    StringUtil::match(text.substr(0, half), text.substr(half));
    String base, ext, path;
    StringUtil::splitFullFilename(text, base, ext, path);
    // The copy is needed because trim changes its argument in place and text is const.
    String trimmed = text;
    StringUtil::trim(trimmed);
}

// Every line, by both line readers, until the stream ends.
void readLines(DataStream& s, uint32_t maxCount) {
    char buf[256];
    // The guard caps each pass at 4096 lines, so a stream whose eof never turns true cannot loop
    // forever. The seek(0) after each pass lets the next reader start at the top.
    for (int guard = 0; !s.eof() && guard < 4096; ++guard) s.getLine(true);
    s.seek(0);
    for (int guard = 0; !s.eof() && guard < 4096; ++guard) s.readLine(buf, maxCount, "\n");
    s.seek(0);
    s.skipLine("\n;");
    s.getAsString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = makeFile();
    if (size == 0 || !ready) return 0;
    // The first byte sets both values: maxCount is 0 to 199, always within buf's 256 bytes, and
    // splits is 0 to 3. For example, 203 gives maxCount 3 and splits 3.
    const uint32_t maxCount = data[0] % 200;
    const uint32_t splits = data[0] % 4;
    // The text is every byte after the first. The size check above guarantees that at least the
    // first byte exists.
    const String text(reinterpret_cast<const char*>(data + 1), size - 1);
    convert(text, splits);

    // The const_cast exists only because the constructor takes a non-const pointer to the text's
    // bytes.
    MemoryDataStream memory(const_cast<char*>(text.data()), static_cast<uint32_t>(text.size()), false, true);
    readLines(memory, maxCount);

    // Mode "wb" truncates the file, so it holds exactly this run's text.
    FILE* out = fopen(sFile, "wb");
    if (out == nullptr) return 0;
    fwrite(text.data(), 1, text.size(), out);
    fclose(out);
    FileStreamDataStream file("fuzz", new std::ifstream(sFile, std::ios::binary), true);
    // A maxCount of 0 is raised to 1 for this stream only. The other two streams get the value
    // unchanged.
    readLines(file, maxCount > 0 ? maxCount : 1);
    FileHandleDataStream handle("fuzz", fopen(sFile, "rb"));
    readLines(handle, maxCount);
    return 0;
}
