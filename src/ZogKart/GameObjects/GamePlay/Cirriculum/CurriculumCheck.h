// The check of a whole curriculum document before it is loaded: the data
// classes trust what they read, so a document that would leave an activity
// without questions or answers is refused here, naming its first fault.
#pragma once
#include <string>

class TiXmlDocument;

// True when the document can be loaded; otherwise false with the first fault
// in fault, as in "gadget 2, level 1, sub-level 3, answer set 1: no attribute
// \"Type\"".
bool checkCurriculumDocument(const TiXmlDocument& document, std::string& fault);
