// Loading a TinyXML document straight from an open waf archive entry (GUI
// pages, credits, configuration). Line ends are normalised to line feeds.
#pragma once
#include <tinyxml.h>

#include "General/External/waf/wafexp.h"

// Reads the entry from its current position and parses it into doc; true
// when a document was parsed without error. A null entry sets "Failed to open
// file" and keeps the document; an empty entry gives "Error document empty.".
bool waf_load_xml(TiXmlDocument& doc, waf_file* file, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
