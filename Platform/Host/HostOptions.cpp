// Parsing of the desktop host's command line.
#include "Platform/Host/HostOptions.h"

#include "Platform/Host/KeyMap.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Parses text as a whole long within [min, max]. Base 0 lets strtol read decimal, "0x" hex and
// leading-zero octal, so "0x10" gives 16 and "010" gives 8. out is changed only on success, and an
// empty or null text fails.
bool parseLong(const char* text, long min, long max, long& out) {
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 0);
    // Fails on overflow (strtol sets ERANGE), on anything left after the digits ("12a" stops at
    // 'a'), and on a value outside the bounds.
    if (errno != 0 || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

}  // namespace

// The usage text, with the device's key bindings from keyMapText placed inside the --window entry.
std::string hostUsage() {
    return std::string(
               "usage: qzk_host [options] --title DIR\n"
               "Loads the game library, enters it and runs it frame by frame as the device would.\n"
               "  --title DIR        title folder (the game's working directory; must exist)\n"
               "  --library PATH     game library (default: libQuorinZogKart.so next to qzk_host)\n"
               "  --frames N         number of frames to run (default 300), exactly: the game's entry\n"
               "                     (its loading screen) always plays to its end, and when it draws\n"
               "                     more than N frames, those after the N-th are not the run's (not\n"
               "                     counted, saved or shown)\n"
               "  --virtual-clock    fixed 60 Hz virtual clock, repeatable runs (default)\n"
               "  --real-time        real clock, frames paced at 60 Hz\n"
               "  --input FILE       input script; one event per line:\n"
               "                       FRAME button MASK\n"
               "                       FRAME touch STATE X Y\n"
               "                       FRAME suspend | FRAME resume\n"
               "                     events of frame FRAME are delivered before that frame;\n"
               "                     '#' starts a comment\n"
               "  --exit-code N      exit code handed to the game at exit (-128..127, default 0)\n"
               "  --save-frame N     save frame N (0-based, below --frames) as PNG after it is drawn;\n"
               "                     repeatable\n"
               "  --png-prefix P     PNG file name prefix (default \"frame\": frame_00012.png)\n"
               "  --profile-dir DIR  players' data folder (default: TITLE/Profiles); writes left unfinished\n"
               "                     there by a killed run are removed at the start\n"
               "  --mdls-dir DIR     downloaded content folder (default: TITLE/MDLs)\n"
               "  --missing FILE     at exit, write the names the game asked for and did not find, sorted,\n"
               "                     one \"WHAT: NAME\" a line (an empty file when none), and print their count\n"
               "  --audio-log FILE   write the audio service's event log there (\"TIME_US OP ID PATH RESULT\")\n"
               "  --audio-mix FILE   mix everything played into a WAV file (22050 Hz stereo) on the audio\n"
               "                     log's clock, from its time 0; it keeps the first 600 s and says so\n"
               "                     when the run went on longer\n"
               "  --window           show each frame in a window, three times the screen's size, and play\n"
               "                     the sound; 60 Hz frames of the virtual clock paced on the real one.\n"
               "                     Runs until the window is closed or the game leaves (or for\n"
               "                     --frames N). Keys of the device's buttons:\n") +
           keyMapText() +
           "                     the left mouse button touches the screen (down, drag, up)\n"
           "  --record FILE      with --window: write the play's input as an input script, so that\n"
           "                     --input FILE plays the same frames again\n"
           "  --help             this text\n"
           "Every file named is checked before the run. A FILE that is a pipe, a terminal, a FIFO or\n"
           "a character device (also /dev/stdout, /dev/fd/N) is written in place, never waiting: a\n"
           "FIFO that no program reads then takes nothing; a block device (a disk) is refused. One\n"
           "that is the host's own output or error stream (--audio-log /dev/stdout > out.txt) is\n"
           "written into it after the lines printed there; a symbolic link to a file is followed,\n"
           "and the file replaced.\n"
           "Every buffer swap of the game is a frame, also those of its loading screen.\n"
           "The run ends early when the game asks the device to leave it (exit status 0).\n"
           "Exit status: 0 when the run and every write went well; 1 for a bad option; 2 for a title\n"
           "folder, input script or output named that cannot be used; 3 when the game library cannot\n"
           "be loaded; 4 when a file\n"
           "was not written at the end (an output, or the game's own: its save, a learning log, a\n"
           "save it could not read and so left as it was).\n";
}

// Reads argv[1..argc-1] in order, and a later value of an option replaces an earlier one; only
// --save-frame adds up. The checks that join options run after the loop, so the order the options
// are given in does not matter for them. On the first error it returns false, and o may already
// hold some of the values.
bool parseHostOptions(int argc, char** argv, HostOptions& o, std::string& error) {
    bool framesGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The value is simply the next argument, even one that starts with "--": "--title
        // --frames" sets the title to "--frames".
        const char* value = (i + 1 < argc) ? argv[i + 1] : nullptr;
        auto needValue = [&]() {
            if (value == nullptr) {
                error = "option " + a + " needs a value";
                return false;
            }
            // Advancing i here consumes the value, so the loop does not read it again as an
            // option.
            ++i;
            return true;
        };
        // Shared by the three numeric options below; parseLong writes to it only on success.
        long n = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--virtual-clock" || a == "--real-time") {
            // The two clock options cancel each other, and the last one given wins.
            o.realTime = a == "--real-time";
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--title" || a == "--library" || a == "--input" || a == "--png-prefix" ||
                   a == "--profile-dir" || a == "--mdls-dir" || a == "--record" || a == "--missing" ||
                   a == "--audio-log" || a == "--audio-mix") {
            if (!needValue()) return false;
            // An empty name would fall back on a default inside the title
            // folder (or switch the output off) without a word.
            if (*value == '\0' && a != "--png-prefix") {
                error = "option " + a + " needs a name, not an empty one";
                return false;
            }
            // The earlier test of the option name limits a to these ten names, so the final branch
            // is reached only for --mdls-dir.
            std::string& dst = a == "--title"         ? o.titleDir
                               : a == "--library"     ? o.library
                               : a == "--input"       ? o.inputScript
                               : a == "--record"      ? o.recordScript
                               : a == "--png-prefix"  ? o.pngPrefix
                               : a == "--profile-dir" ? o.profileDir
                               : a == "--missing"     ? o.missingReport
                               : a == "--audio-log"   ? o.audioLog
                               : a == "--audio-mix"   ? o.audioMix
                                                      : o.mdlsDir;
            dst = value;
        } else if (a == "--frames") {
            if (!needValue()) return false;
            // Zero frames is accepted here, but any --save-frame is refused further down.
            if (!parseLong(value, 0, 100000000L, n)) {
                error = std::string("bad frame count: ") + value;
                return false;
            }
            o.frames = n;
            framesGiven = true;
        } else if (a == "--exit-code") {
            if (!needValue()) return false;
            // The range matches the signed 8-bit exit code that runApp later hands to the game
            // through static_cast<int8_t>.
            if (!parseLong(value, -128, 127, n)) {
                error = std::string("bad exit code (-128..127): ") + value;
                return false;
            }
            o.exitCode = static_cast<int>(n);
        } else if (a == "--save-frame") {
            if (!needValue()) return false;
            if (!parseLong(value, 0, 100000000L, n)) {
                error = std::string("bad frame number: ") + value;
                return false;
            }
            // A set keeps the frame numbers sorted and merges duplicates, so "--save-frame 5
            // --save-frame 5" saves frame 5 only once.
            o.saveFrames.insert(n);
        } else {
            error = "unknown option: " + a;
            return false;
        }
    }
    // --help is the only way to run without a title folder.
    if (!o.help && o.titleDir.empty()) {
        error = "no title folder given (--title DIR)";
        return false;
    }
    if (o.window) {
        // With --window, the clock has to be the virtual one, which the window steps one whole
        // frame at a time.
        if (o.realTime) {
            error = "--window steps the virtual clock by whole frames; it cannot be used with --real-time";
            return false;
        }
        // When --frames is not given, the run has no frame limit of its own and ends when the
        // window is closed or the game leaves. A --frames value that is given stays as it is.
        if (!framesGiven) o.frames = kFramesUntilClosed;
    } else if (!o.recordScript.empty()) {
        error = "--record records a play in the window; it needs --window";
        return false;
    }
    // rbegin is the largest frame to save, since the set is sorted. With --frames 300 --save-frame
    // 300 the message is "frame 300 is never drawn: only 300 frames run (0 to 299)".
    if (!o.help && !o.saveFrames.empty() && *o.saveFrames.rbegin() >= o.frames) {
        error = "frame " + std::to_string(*o.saveFrames.rbegin()) + " is never drawn: only " +
                std::to_string(o.frames) + " frames run (0 to " + std::to_string(o.frames - 1) + ")";
        // With no frames at all, this message replaces the range message, which would otherwise
        // read "0 to -1".
        if (o.frames == 0) error = "no frame is drawn with --frames 0, so none can be saved";
        return false;
    }
    return true;
}
