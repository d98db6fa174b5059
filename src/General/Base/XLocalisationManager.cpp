// Language files: the whole file is kept in one buffer and every recognised
// line's text points into it, its carriage return replaced by a terminator.
#include "General/Base/XLocalisationManager.h"

#include <new>

#include "General/Base/File.h"
#include "General/Debug/Trace.h"

namespace {
const char* const kLanguageFiles[XLocalisationManager::kLanguageCount] = {
    "Data/Languages/English.txt", "Data/Languages/Francais.txt", "Data/Languages/Espanol.txt",
    "Data/Languages/Deutsch.txt", "Data/Languages/Italiano.txt",
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

XLocalisationManager::XLocalisationManager() : texts(), buffer(nullptr) {}

XLocalisationManager::~XLocalisationManager() { release(); }

const char* XLocalisationManager::languageFile(int language) {
    if (language < 0 || language >= kLanguageCount) return nullptr;
    return kLanguageFiles[language];
}

const char* XLocalisationManager::getText(int id) const {
    if (id < 0 || id >= kTextCount) return nullptr;
    return texts[id];
}

void XLocalisationManager::release() {
    delete[] buffer;
    buffer = nullptr;
    for (const char*& t : texts) t = nullptr;
}

void XLocalisationManager::loadLangage(int language) {
    release();
    const char* path = languageFile(language);
    File file;
    if (path == nullptr || !file.open(path, "rb")) {
        TRACE("cLocalisationManager::LoadLangage Error langage file not found (%d)\n", language);
        return;
    }
    const int32_t size = file.getFileSize();
    if (size < 0) return;
    buffer = new (std::nothrow) char[static_cast<unsigned>(size) + 1];
    if (buffer == nullptr) return;
    const unsigned got = size > 0 ? file.read(buffer, 1, static_cast<unsigned>(size)) : 0;
    buffer[got] = '\0';  // ends a last line that has no carriage return
    parse(buffer, static_cast<long>(got));
}

// Walks the lines. A line "ID<digits> <text>" with a value below the table
// size defines that text; any other line is skipped. The digit value stops
// growing once it passes the table size, so a long run of digits cannot wrap
// to a valid (or negative) index. A carriage return ends the line; a line
// feed after it is skipped only when it is there.
void XLocalisationManager::parse(char* data, long length) {
    long pos = 0;
    while (pos < length) {
        const long start = pos;
        if (pos + 2 < length && data[pos] == 'I' && data[pos + 1] == 'D' && isDigit(data[pos + 2])) {
            long p = pos + 2;
            int value = 0;
            for (; p < length && isDigit(data[p]); ++p)
                if (value < kTextCount) value = value * 10 + (data[p] - '0');
            if (p < length && data[p] == ' ' && value < kTextCount) texts[value] = data + p;
        }
        long cr = start;
        while (cr < length && data[cr] != '\r') ++cr;
        if (cr >= length) break;
        data[cr] = '\0';
        pos = cr + 1;
        if (pos < length && data[pos] == '\n') ++pos;
    }
}
