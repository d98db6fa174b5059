// One answer of an answer set: its word, the key that the set's pattern
// picks out of it, its kind, and the marks of a letter-by-letter hand-out.
#pragma once
#include <string>

class TiXmlElement;

class Answer final {
public:
    Answer() = default;
    explicit Answer(const std::string& text) : mWord(text) {}

    // Reads "ID" and "Content"; with wrongTyped set the kind is 7 for a word
    // of more than one character, else the answer's own "Type". The key comes
    // from the set's pattern. Always true: the document check runs first.
    virtual bool load(const TiXmlElement* element, bool wrongTyped, const std::string& keyPattern);

    const std::string& getWord() const { return mWord; }
    const std::string& getKey() const { return mKey; }
    int getType() const { return mType; }
    int getId() const { return mId; }
    // The next letter as a one-character text; after the last letter the
    // hand-out starts again at the first and the end mark is set. An empty
    // word gives an empty text and the end mark.
    std::string getNextLetter();
    // Position of the letter handed out last (the last position once the
    // end mark is set).
    int getCurLetterIndex() const;
    bool isTheEnd() const { return mEnd; }
    bool isComplete() const { return mComplete; }
    void setComplete(bool b) {
        mComplete = b;
        mNextLetter = 0;
    }
    void reset() {
        mEnd = false;
        mNextLetter = 0;
        mComplete = false;
    }

    // The key of word under a pattern: "a/e" picks the letter the word holds
    // (else the second), "ai/ay" the pair the word holds (else the second),
    // a pattern shorter than 3 is the key itself, an empty one gives none.
    static std::string deriveKey(const std::string& word, const std::string& pattern);

private:
    int mId = 0;
    std::string mWord;
    std::string mKey;
    int mType = 0;
    int mNextLetter = 0;
    bool mEnd = false;
    bool mComplete = false;
};
