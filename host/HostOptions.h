#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace host {

// What every command of the glubbara program shares.
struct HostOptions {
    std::string dataDir;     // empty: the default data folder
    std::string contentDir;  // empty: next to the program or $GLUBBARA_CONTENT_DIR
    std::string language;    // empty: from the environment's locale
    int fps = 0;             // 0: the game's own choice
    std::string scene;       // empty: the boot scene
    int frames = 600;
    double dt = 1.0 / 60.0;
    uint64_t seed = 1;
    std::string inputFile;
    std::string stateOut;
};

// Upper bounds of the numbers a run takes. A frame counts at most 1/3 s of game time anyway; a
// picture's side is kept to what an offscreen buffer of the software renderer can hold.
inline constexpr double kMaxFrameDelta = 60.0;
inline constexpr int kMaxPictureSide = 8192;

// What is wrong with `value` where a number greater than zero and at most `max` is asked (NaN,
// an infinity, zero, a negative, too large), or empty when it will do.
std::string CheckPositive(double value, double max);
// The first bad number of a run (--frames, --dt, --fps), named as on the command line; or empty.
std::string CheckRunNumbers(const HostOptions& options);
// Makes the folder of an output file if it is missing; says why `file` cannot be written as a
// new or replaced file (empty, a folder, a file in the way of its folder), or gives empty. Done
// before a run, so that a typo costs neither the run nor a save.
std::string PrepareOutputFile(const std::string& file);

}  // namespace host
