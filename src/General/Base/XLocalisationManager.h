// Numbered texts of one language, loaded from a plain text file whose lines
// read ID<digits> <text>, ended by a carriage return and a line feed.
#pragma once

class XLocalisationManager {
public:
    static constexpr int kTextCount = 1024;
    static constexpr int kLanguageCount = 5;

    XLocalisationManager();
    virtual ~XLocalisationManager();
    XLocalisationManager(const XLocalisationManager&) = delete;
    XLocalisationManager& operator=(const XLocalisationManager&) = delete;

    // Loads language 0 (English) to 4 (Italiano); a missing file is traced
    // and leaves no texts.
    void loadLangage(int language);
    // The text of id (starting at the blank after the digits), or null.
    const char* getText(int id) const;

    // The language file of a language number, or null outside 0 to 4.
    static const char* languageFile(int language);

private:
    void release();
    void parse(char* data, long length);

    const char* texts[kTextCount];
    char* buffer;
};
