#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

// Every sound the game ships loads into a clip that is heard: no typo silences one.
TEST(ContentSoundsTest, EverySoundInContentLoads) {
    test::LogCapture log;
    AudioClipLibrary library;
    library.SetFolder(std::string(GLUBBARA_CONTENT_DIR) + "/sounds");
    int checked = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(GLUBBARA_CONTENT_DIR) + "/sounds")) {
        std::string name = entry.path().stem().string();
        auto clip = library.Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.05) << name;
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

}  // namespace
}  // namespace engine
