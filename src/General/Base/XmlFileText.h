// The text of an XML file as the parser is handed it by the readers that
// must not let a damaged file take the parser past its buffer.
#pragma once
#include <string>

// Reads the file at path into text: line ends made "\n" (as the parser's own
// file reader makes them), then zero bytes after the end. The parser steps
// over a UTF-8 sequence by the length its lead byte gives without looking
// at the bytes skipped, so a file ending inside one would otherwise take it
// past the terminator. False when the file cannot be read.
bool readXmlFileText(const char* path, std::string& text);

class TiXmlDocument;
// The parser's own LoadFile over that text: false with the document's error
// set (TIXML_ERROR_OPENING_FILE when the file cannot be read), the document
// named after the file as LoadFile names it.
bool loadXmlFile(TiXmlDocument& doc, const char* path);
