/*
 * Checks which addresses may be handed to the desktop's opener, and how they are handed over.
 * Opening is tested for real by pointing PATH at a temporary folder that holds either a small
 * script named xdg-open or nothing at all.
 */
#include "engine/platform/DesktopLinks.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace engine {
namespace {

TEST(DesktopLinksTest, OnlyWebAddressesOnOneLineGoOut) {
    struct Case {
        const char* url;
        bool accepted;
    };
    // A leading dash would read as an option to the opener, and a line break would make one
    // address into two lines.
    const Case cases[] = {
        {"https://glubbara.game/privacy", true},
        {"http://example.org/a?b=1&c=2", true},
        {"-h", false},
        {"--version https://x", false},
        {"file:///etc/passwd", false},
        {"/home/player/.bashrc", false},
        {"https://a.org/\nrm -rf", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopLinks::Acceptable(c.url), c.accepted) << c.url;
    }
}

// The opener gets the address as its one argument, untouched by any shell: a stand-in opener
// on the PATH writes what it was given.
TEST(DesktopLinksTest, TheOpenerGetsTheAddressAsItsOneArgument) {
    test::TempFolder folder;
    const std::filesystem::path opener = folder.Path() / "xdg-open";
    const std::filesystem::path out = folder.Path() / "args";
    {
        std::ofstream script(opener);
        // The script writes the argument count and the first argument to a temporary name and then
        // renames it, so the loop below never sees a half-written file. It calls mv by its full
        // path because PATH holds only this folder.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string()
               << ".tmp'\n/bin/mv '" << out.string() << ".tmp' '" << out.string() << "'\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    test::ScopedEnvironment path("PATH", folder.Path().c_str());

    const std::string url = "https://glubbara.game/a b;$(exit 3)&c='d' *";
    ASSERT_TRUE(DesktopLinks::Open(url));
    // Open does not wait for the script, so this polls for up to two seconds, 200 times 10 ms.
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + url + "\n");
}

TEST(DesktopLinksTest, WithoutAnOpenerOrWithARefusedAddressNothingIsStarted) {
    test::TempFolder empty;
    test::ScopedEnvironment path("PATH", empty.Path().c_str());
    EXPECT_FALSE(DesktopLinks::Open("https://glubbara.game/"));
    EXPECT_FALSE(DesktopLinks::Open("--help"));
}

}  // namespace
}  // namespace engine
