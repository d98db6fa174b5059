// What the sample title shows over and after a race, read back from frames
// the desktop host saved: the checks the host runs of single races and the
// end-to-end plays share (colours from data/sample/art).
#pragma once
#include <string>

#include "tests/Support/PngPictures.h"

namespace racepictures {

// Whether each channel is within by of the colour's.
bool near(const qzk_test::Rgba& p, int r, int g, int b, int by = 12);
// The pixels of the box (inclusive) near the colour.
int countNear(const qzk_test::PngPicture& shot, int x0, int y0, int x1, int y1, int r, int g, int b, int by);
// The pixels of the box (inclusive) that are white or yellow text.
int textPixels(const qzk_test::PngPicture& shot, int x0, int y0, int x1, int y1);
// The place (0 for first) the result table's call names, -1 for another cue.
int placeOfCall(const std::string& cue);
// The result table's call of the place (0 for first).
std::string placeCall(int place);

// The result page: the place's disc, the focused OK, the time lines (the
// jellyfish page's one race time, the others' a line for each lap).
void expectResultPage(const qzk_test::PngPicture& page, int place, bool jellyfish);
// The result table: the jellyfish table's fish counts, a row's strip away
// from the player's and the player's bubble in the row of its place.
void expectResultTable(const qzk_test::PngPicture& table, int place, bool jellyfish);
// The race-end options: the focused new-track button above race again.
void expectRaceEndOptions(const qzk_test::PngPicture& options);
// The jellyfish race's display: each kart's portrait down the left side,
// one of the drivers' rows, its bottle beside it.
void expectJellyfishDisplay(const qzk_test::PngPicture& race);

}  // namespace racepictures
