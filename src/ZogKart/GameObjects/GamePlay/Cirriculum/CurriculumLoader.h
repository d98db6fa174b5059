// Reading the curriculum file into one curriculum per gadget: the document
// is checked whole first and loaded only when it passes.
#pragma once
#include <string>
#include <vector>

class Curriculum;
class TiXmlDocument;

// Loads the regular file (of at most 8 MiB); true with the curricula
// appended to out, or false with out untouched and the reason in fault.
bool loadCurriculumFile(const char* path, std::vector<Curriculum*>& out, std::string& fault);
// The same for a parsed document. Question ids start again at 1.
bool loadCurriculumDocument(const TiXmlDocument& document, std::vector<Curriculum*>& out, std::string& fault);
