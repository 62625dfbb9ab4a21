#pragma once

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

}  // namespace host
