// The diagnostic routines of the circle and the segment: their traced lines,
// in order, against values worked out by hand from the geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "RacingEngine/Physics/Shapes/Circle.h"
#include "RacingEngine/Physics/Shapes/Segment2D.h"
#include "tests/Support/TestSupport.h"

namespace {

// The messages of the traced lines ("file(line): message"), in order.
std::vector<std::string> messagesOf(const std::string& out) {
    std::vector<std::string> messages;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        size_t at = line.find("): ");
        if (at != std::string::npos) messages.push_back(line.substr(at + 3));
    }
    return messages;
}

// An expected line: its text before the number, the number (in 1/4096 unless
// said otherwise) and how far it may be off from the exact value.
struct Line {
    std::string text;
    double value;
    double tolerance;
};

void expectLines(const std::vector<std::string>& got, const std::vector<Line>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(got[i]);
        ASSERT_EQ(got[i].compare(0, want[i].text.size(), want[i].text), 0) << want[i].text;
        if (want[i].tolerance < 0) {
            EXPECT_EQ(got[i], want[i].text);
            continue;
        }
        double v = std::strtod(got[i].c_str() + want[i].text.size(), nullptr);
        EXPECT_NEAR(v, want[i].value, want[i].tolerance);
    }
}

constexpr double kExact = -1;  // the whole line must match

TEST(ShapeDiagnostics, CircleSweepOfOneMeetingAndOneParallelPair) {
    std::vector<std::string> got = messagesOf(qzk_test::captureStdout([] { Circle::doUnitTest(); }));
    // Radii 1 and 1, centres 10 apart, the first moving 10 towards the
    // second: the rims meet when 8 of the 10 are run, at 0.8 of the interval.
    // The second pair moves side by side and keeps its starting time of -1.
    expectLines(got,
                {{"collided.", 0, kExact}, {"time: ", 0.8 * 4096, 2}, {"no collision.", 0, kExact}, {"time: ", -1, 0}});
}

TEST(ShapeDiagnostics, SegmentDistancesPositionsAndCrossings) {
    std::vector<std::string> got = messagesOf(qzk_test::captureStdout([] { Segment2D::doUnitTest(); }));
    const double root2 = std::sqrt(2.0) * 4096;
    // Segment (0, 0)-(5, 5). (-1, -1) lies behind the start and (6, 6) beyond
    // the end, both sqrt(2) away; (2, 0) projects onto (1, 1), a fifth of the
    // way, sqrt(2) from it. (0, 5)-(5, 0) crosses it at (2.5, 2.5);
    // (-1, 0)-(0, -1) would meet its line at (-0.5, -0.5), before the start.
    expectLines(got, {{"<-1,-1> to it: ", root2, 1},
                      {"time: ", 0, 0},
                      {"<6,6> to it: ", root2, 1},
                      {"time: ", 4096, 0},
                      {"<0,0> to it: ", 0, 0},
                      {"time: ", 0, 0},
                      {"<5,5> to it: ", 0, 1},
                      {"time: ", 4096, 1},
                      {"<2,0> to it: ", root2, 1},
                      {"time: ", 0.2 * 4096, 2},
                      {"<0,5>-<5,0> crosses: ", 1, 0},
                      {"intersection: <", 2.5 * 4096, 2},
                      {"<-1,0>-<0,-1> crosses: ", 0, 0},
                      {"no intersection.", 0, kExact}});
    // Both coordinates of the crossing point.
    ASSERT_EQ(got.size(), 14u);
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(got[11].c_str(), "intersection: <%d,%d>", &x, &y), 2);
    EXPECT_NEAR(x, 2.5 * 4096, 2);
    EXPECT_NEAR(y, 2.5 * 4096, 2);
}

}  // namespace
