// The text of an XML file as the parser is handed it by the readers that
// must not let a damaged file take the parser past its buffer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/FileSystem.h"

// The text the parser is handed for the bytes of an XML file (from a file,
// an archive entry or a fuzzer): line ends made "\n" (as the parser's own
// file reader makes them), the text ended at the first zero byte (where the
// parser ends it), then zero bytes after the end. The parser steps over a
// UTF-8 sequence by the length its lead byte gives without looking at the
// bytes skipped, so a text ending inside one would otherwise take it past
// the terminator.
std::string xmlParserText(const char* bytes, size_t size);

// Reads the regular file at path, of at most most bytes (the reader's
// bound), into text, made as xmlParserText makes it. False with read saying
// how it ended when it cannot be read (nothing there, refused: "it is a
// FIFO, not a regular file", "it is 9000000 bytes, more than the 1048576 it
// can hold", or the system's failure).
bool readXmlFileText(const char* path, uint64_t most, std::string& text, Platform::FileSystem::ReadResult& read);

class TiXmlDocument;
// The parser's own LoadFile over that text: false with the document's error
// set (TIXML_ERROR_OPENING_FILE when the file cannot be read, read then as
// readXmlFileText leaves it; otherwise the file is Refused, why being the
// parser's description), the document named after the file as LoadFile
// names it.
bool loadXmlFile(TiXmlDocument& doc, const char* path, uint64_t most, Platform::FileSystem::ReadResult& read);
