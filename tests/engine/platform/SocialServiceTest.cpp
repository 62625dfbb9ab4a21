/*
 * Drives LocalSocialService through an activation that comes too early, then initialisation and
 * counted activations, reading its record file back to confirm what was written. A second test
 * checks that SocialService answers with no service set. Initialisation has to come before an
 * activation counts.
 */
#include "engine/core/Log.h"
#include "engine/platform/LocalSocialService.h"
#include "engine/platform/SocialService.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

int Lines(const std::filesystem::path& file, const std::string& word) {
    std::ifstream in(file);
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        // The space before the word is part of the match, so a line holding the word alone adds
        // nothing.
        count += line.ends_with(" " + word) ? 1 : 0;
    }
    return count;
}

TEST(LocalSocialServiceTest, RecordsEachActivationOnlyOnceInitialised) {
    test::TempFolder folder;
    LocalSocialService social(folder.Path());
    std::vector<std::string> logged;
    Log::SetQuiet(true);
    Log::SetListener([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    social.ActivateApp();  // too early: ignored, and said
    // The listener holds a reference to the local `logged`, so it is removed before that vector
    // goes away.
    Log::SetListener(nullptr);
    Log::SetQuiet(false);
    EXPECT_EQ(social.activations(), 0);
    EXPECT_EQ(logged,
              std::vector<std::string>{"social: activation before initialisation; ignored"});

    bool completed = false;
    social.Init([&] { completed = true; }, nullptr);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(social.IsInitialized());
    social.ActivateApp();
    social.ActivateApp();
    EXPECT_EQ(social.activations(), 2);
    EXPECT_EQ(Lines(social.file(), "activate"), 2);
}

TEST(SocialServiceTest, WithoutAServiceInitialisationEndsUninitialised) {
    // Current() must still be usable after this: Init calls back, yet the service stays
    // uninitialised.
    SocialService::SetCurrent(nullptr);
    bool completed = false;
    SocialService::Current().Init([&] { completed = true; }, nullptr);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(SocialService::Current().IsInitialized());
}

}  // namespace
}  // namespace engine
