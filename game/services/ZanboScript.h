#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Routine;
}

namespace game {

// Looks for the key file a partner build leaves in the app's data folder and logs what it
// finds; it sets no state.
class ZanboScript : public engine::Component {
public:
    static constexpr double kReadTimeout = 5.0;

    // Reads "/zanbokey" through the web request on a file address, then logs its text or
    // "Can't read".
    void CheckFile();
    // Logs whether "/zanbokey.txt" can be opened for reading.
    void LoadEncodedFile();

private:
    engine::Routine ReadKey(std::string url);
};

}  // namespace game
