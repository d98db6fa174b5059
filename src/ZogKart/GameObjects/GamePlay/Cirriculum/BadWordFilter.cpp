// The word filter: loading the list and the two checks and the letter
// generator over it.
#include "ZogKart/GameObjects/GamePlay/Cirriculum/BadWordFilter.h"

#include <tinyxml.h>

#include <cstdio>
#include <string>

#include "General/Base/XmlFileText.h"
#include "General/Debug/Assert.h"
#include "RacingEngine/Common/SR_Random.h"

BadWordFilter* BadWordFilter::sBadWordFilter = nullptr;

namespace {
// Draws before the generator stops drawing and picks a letter in order.
constexpr int kMaxLetterDraws = 32;
// The largest word list read: 1 MiB, some fifteen thousand entries; a
// larger one is refused unread.
constexpr uint64_t kLargestList = uint64_t{1} << 20;
}  // namespace

BadWordFilter::~BadWordFilter() { clear(); }

void BadWordFilter::sCreate() {
    QZK_ASSERT(sBadWordFilter == 0);
    sBadWordFilter = new BadWordFilter();
    sBadWordFilter->loadFile(BAD_WORD_FILE);
}

BadWordFilter* BadWordFilter::sInstance() {
    QZK_ASSERT_MSG(sBadWordFilter != nullptr, "sBadWordFilter != __null");
    return sBadWordFilter;
}

void BadWordFilter::sDestroy() {
    delete sBadWordFilter;
    sBadWordFilter = nullptr;
}

void BadWordFilter::clear() {
    for (BadWord* w : mWords) delete w;
    mWords.clear();
}

bool BadWordFilter::loadFile(const char* path) {
    clear();
    TiXmlDocument document;
    Platform::FileSystem::ReadResult read;
    if (!loadXmlFile(document, path, kLargestList, read)) {
        std::printf("[BadWordFilter] Cannot read %s: %s\n", path, read.why.c_str());
        return false;
    }
    return loadDocument(document, path);
}

bool BadWordFilter::loadText(const std::string& text) {
    clear();
    TiXmlDocument document;
    document.Parse(text.c_str());
    if (document.Error()) {
        std::printf("[BadWordFilter] Cannot read the word list: %s\n", document.ErrorDesc());
        return false;
    }
    return loadDocument(document, "the word list");
}

// The first child element whatever its name, then its siblings named "Word".
// A broken entry costs only itself: the entries around it are kept.
bool BadWordFilter::loadDocument(const TiXmlDocument& document, const std::string& source) {
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr) return false;
    int n = 0;
    for (const TiXmlElement* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement(WORD_NODE_NAME))
        loadEntry(*e, source, ++n);
    return true;
}

// An entry whose "length" is not its "Content"'s byte length is kept as it
// reads: the checks compare both, so it never matches. One with no length,
// no content or a length below 1 names no word and is left out (an empty
// word would be found inside every text).
void BadWordFilter::loadEntry(const TiXmlElement& e, const std::string& source, int n) {
    int length = 0;
    const char* content = e.Attribute(WORD_CONTENT);
    const char* why = nullptr;
    if (e.QueryIntAttribute(WORD_LENGTH, &length) != TIXML_SUCCESS) why = "no number \"length\"";
    else if (content == nullptr) why = "no attribute \"Content\"";
    else if (length < 1) why = "\"length\" is below 1";
    if (why != nullptr) {
        std::printf("[BadWordFilter] %s, entry %d: %s; the entry is left out.\n", source.c_str(), n, why);
        return;
    }
    const std::string word(content);
    if (static_cast<size_t>(length) != word.size())
        std::printf(
            "[BadWordFilter] %s, entry %d: \"length\" %d is not the length of \"Content\" (%zu); the entry "
            "never matches.\n",
            source.c_str(), n, length, word.size());
    mWords.push_back(new BadWord{length, word});
}

bool BadWordFilter::isBadWord(const std::string& text, int length) const {
    for (const BadWord* w : mWords)
        if (w->mLength == length && w->mWord == text) return true;
    return false;
}

bool BadWordFilter::isBadWord(const std::string& text) const {
    const size_t n = text.size();
    for (const BadWord* w : mWords) {
        const size_t len = static_cast<size_t>(w->mLength);
        if (len > n) return false;
        if (len == n) {
            if (w->mWord == text) return true;
            continue;
        }
        for (size_t i = 0; i + len <= n; ++i)
            if (text.compare(i, len, w->mWord) == 0) return true;
    }
    return false;
}

bool BadWordFilter::acceptable(char c, char letter, const std::string& head, const std::string& tail) const {
    if (c == letter) return false;
    std::string test = head + c + tail;
    return !isBadWord(test, static_cast<int>(test.size()));
}

char BadWordFilter::generateADifferentLowerCaseLetter(char letter, int letterPosition, int position,
                                                      const std::string& prefix) const {
    std::string head = prefix;
    for (char& ch : head)
        if (static_cast<unsigned char>(ch) <= 96) ch = static_cast<char>(ch + 32);
    std::string tail = letterPosition > position ? std::string(1, letter) : std::string();
    for (int i = 0; i < kMaxLetterDraws; ++i) {
        char c = static_cast<char>('a' + Random::sGetUInt32(26));
        if (acceptable(c, letter, head, tail)) return c;
    }
    for (char c = 'a'; c <= 'z'; ++c)
        if (acceptable(c, letter, head, tail)) return c;
    return letter == 'a' ? 'b' : 'a';
}
