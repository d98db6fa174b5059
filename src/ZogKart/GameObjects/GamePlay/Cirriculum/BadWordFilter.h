// The list of words that must never appear on screen by chance: whether a
// text is, or contains, a listed word, and random letters that complete none.
#pragma once
#include <string>
#include <vector>

struct BadWord {
    int mLength = 0;
    std::string mWord;
};

class BadWordFilter {
public:
    static constexpr const char* BAD_WORD_FILE = "Data/Curriculum/BadWordList.xml";
    static constexpr const char* WORD_NODE_NAME = "Word";
    static constexpr const char* WORD_LENGTH = "length";
    static constexpr const char* WORD_CONTENT = "Content";

    virtual ~BadWordFilter();

    // Creates the filter and loads BAD_WORD_FILE; asserts there is none yet.
    static void sCreate();
    // Asserts that the filter exists.
    static BadWordFilter* sInstance();
    static void sDestroy();
    static BadWordFilter* sBadWordFilter;

    // Empties the list and loads the file's entries; a file that does not
    // load leaves the list empty and answers False. A broken entry is named
    // and costs only itself.
    bool loadFile(const char* path);
    bool Initialize(const char* path) { return loadFile(path); }
    // The same over a document's text (what the file would hold).
    bool loadText(const std::string& text);

    // An entry of that length equal to the text.
    bool isBadWord(const std::string& text, int length) const;
    // The text is an entry or holds an entry, as far as the entries are in
    // ascending length: the search stops at the first entry longer than it.
    bool isBadWord(const std::string& text) const;
    // A random lower-case letter other than letter that forms no entry with
    // the placed letters (the prefix, lowered) and, when letterPosition lies
    // beyond position, the letter after it.
    char generateADifferentLowerCaseLetter(char letter, int letterPosition, int position, const std::string& prefix) const;

    const std::vector<BadWord*>& words() const { return mWords; }

private:
    bool loadDocument(const class TiXmlDocument& document, const std::string& source);
    void loadEntry(const class TiXmlElement& entry, const std::string& source, int n);
    void clear();
    bool acceptable(char c, char letter, const std::string& head, const std::string& tail) const;

    std::vector<BadWord*> mWords;
};
