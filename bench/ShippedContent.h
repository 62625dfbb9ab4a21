#pragma once

#include <memory>

namespace engine {
class PrefsStore;
}

namespace bench {

// What a benchmark needs to load the shipped scenes: the content folder and its physics layers,
// every engine and game type, a saved state in memory and a quiet log; undone when destroyed.
// Made before the world it serves.
class ShippedContent {
public:
    ShippedContent();
    ~ShippedContent();
    ShippedContent(const ShippedContent&) = delete;
    ShippedContent& operator=(const ShippedContent&) = delete;

private:
    std::unique_ptr<engine::PrefsStore> prefs_;
};

}  // namespace bench
