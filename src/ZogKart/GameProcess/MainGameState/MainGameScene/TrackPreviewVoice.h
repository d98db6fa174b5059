// The track preview's spoken lines, the text settings "TrackPreviewVoice" of
// the misc archive: one block of cue names a track, in track order. Lines
// end at a line feed (a last line without one counts too); an empty line
// ends the current block (several in a row end it once, making no empty
// block); a line starting with '#' is a comment that neither ends nor starts
// a block; any other line is a cue name taken as it stands, a carriage
// return or blank at its end included, appended to the current block or to
// a new one.
#pragma once
#include <string>
#include <vector>

struct waf_archive;

namespace TrackPreviewVoice {

using Blocks = std::vector<std::vector<std::string>>;

// Appends the blocks of text to blocks.
void parse(const std::string& text, Blocks& blocks);
// Reads the member "TrackPreviewVoice" of archive and appends its blocks;
// false, with a trace naming the member, when the archive lacks it or it
// cannot be read.
bool load(waf_archive* archive, Blocks& blocks);

}  // namespace TrackPreviewVoice
