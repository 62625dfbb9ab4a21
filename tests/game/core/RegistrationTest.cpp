#include "engine/Register.h"
#include "engine/data/TypeRegistry.h"
#include "game/Register.h"
#include "game/level/Register.h"
#include "tests/support/GameTestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace game {
namespace {

using RegistrationTest = test::GameTestFixture;

// The fixture has already called both entry points; the host, the benches and every other
// fixture call them again, and a folder's own function must not be called a second time.
TEST_F(RegistrationTest, EntryPointsRegisterEveryFolderOnceAndMayBeCalledAgain) {
    EXPECT_NO_THROW(engine::RegisterEngineTypes());
    EXPECT_NO_THROW(RegisterGameTypes());

    const auto& registry = engine::TypeRegistry::Instance();
    for (const char* name : {"BoxCollider", "Animator", "AudioSource", "Text", "TouchJoystick",
                             "Camera", "AdsManagerScript", "LanguageScript", "MissionsLevelScript",
                             "GliderScript", "PanelRezScript", "BoxScript", "LevelDataScript",
                             "PlayerController", "CameraFollowScript"}) {
        EXPECT_TRUE(registry.Has(name)) << name;
    }

    try {
        RegisterLevelTypes();
        ADD_FAILURE() << "a folder registered twice without a word";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("'BoxScript'"));
    }
}

}  // namespace
}  // namespace game
