// The element nesting of an XML text, measured before a parser sees it: the
// parser's time and stack grow with the nesting, so a reader refuses a file
// nested far deeper than its own layout ever needs.
#pragma once
#include <string>

// The deepest element nesting of text, skipping comments, declarations,
// CDATA sections and quoted attribute values.
int xmlNestingDepth(const std::string& text);
