/*
 * Checks two things the other tests rest on: type registration may be repeated through the entry
 * points but not through a folder's own function, and a fixture leaves no state behind. The second
 * test makes a fixture by hand, changes statics, preferences, collision layers and the screen, and
 * lets it go out of scope. It then compares the world with the values saved beforehand and with
 * what a second fixture finds.
 */
#include "engine/Register.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Register.h"
#include "game/core/JoystickSizeScript.h"
#include "game/core/LevelDataScript.h"
#include "game/core/RenderStaticScript.h"
#include "game/core/ShieldPlayerScript.h"
#include "game/i18n/LanguageScript.h"
#include "game/level/Register.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/MedalReferenceScript.h"
#include "game/progress/PanelEndScript.h"
#include "game/services/ABScript.h"
#include "tests/support/GameTestFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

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

    // The level types are already registered at this point, so a direct call must throw, and
    // reaching the line after it is the failure. The message has to name the type that clashed.
    try {
        RegisterLevelTypes();
        ADD_FAILURE() << "a folder registered twice without a word";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("'BoxScript'"));
    }
}

// One test's fixture, made and ended by hand as GoogleTest does around each test.
class OneTest : public test::GameTestFixture {
public:
    // GoogleTest leaves this pure virtual, so an empty body is needed to create the fixture
    // directly.
    void TestBody() override {}
    using GameTestFixture::dataFolder;
    using GameTestFixture::store;
};

std::vector<int> Draws() {
    // A braced list is evaluated left to right, so the three draws keep their order. The wide
    // range makes an accidental match of two sequences very unlikely.
    return {engine::Random::Range(0, 1 << 30), engine::Random::Range(0, 1 << 30),
            engine::Random::Range(0, 1 << 30)};
}

// Whatever a test leaves set, the next one starts from the same world.
TEST(GameTestFixtureTest, WhatATestLeavesSetDoesNotReachTheNext) {
    // Both values are read before a fixture exists, so the test needs no fixed expectation for
    // them.
    const bool android = JoystickSizeScript::androidPlatform;
    const int width = engine::Application::screenWidth();
    std::filesystem::path firstFolder;
    std::vector<int> firstDraws;
    {
        OneTest first;
        firstFolder = first.dataFolder.Path();
        firstDraws = Draws();
        engine::PlayerPrefs::SetInt("mygold", 900);
        ABScript::exist = true;
        GameSettingsScript::exist = true;
        // This handler must be gone when the event is raised below; if it were still subscribed,
        // it would fail the test.
        GameSettingsScript::OnValueChange.Subscribe([] { ADD_FAILURE() << "a stale handler"; });
        MedalReferenceScript::exist = true;
        PanelEndScript::medalRef = 3;
        LanguageScript::chinese = true;
        LanguageScript::language = "French";
        LevelDataScript::idlevel = 9;
        ShieldPlayerScript::active = true;
        RenderStaticScript::SHADER_GREY = engine::ShadingKind::Normal;
        // Inverting the flag, and adding 7 to the width below, makes sure the values really differ
        // from the saved ones.
        JoystickSizeScript::androidPlatform = !android;
        engine::PhysicsLayers::IgnoreLayerCollision(15, 15);
        engine::Application::SetScreen(width + 7, 10, 1.0f);
    }

    // No second fixture exists yet, so these three checks show that ending the first one cleans
    // up, without help from the next one's start.
    EXPECT_FALSE(std::filesystem::exists(firstFolder));
    EXPECT_EQ(JoystickSizeScript::androidPlatform, android);
    EXPECT_EQ(engine::Application::screenWidth(), width);

    OneTest second;
    EXPECT_NE(second.dataFolder.Path(), firstFolder);
    EXPECT_TRUE(second.store->List().empty());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("mygold"), 0);
    // Equal draws mean the generator starts from the same state for both fixtures, although the
    // first had already used it.
    EXPECT_EQ(Draws(), firstDraws);
    EXPECT_FALSE(ABScript::exist);
    EXPECT_FALSE(GameSettingsScript::exist);
    GameSettingsScript::OnValueChange.Raise();
    EXPECT_FALSE(MedalReferenceScript::exist);
    // The starting value here is 1, so clearing the field to zero would not be a correct reset.
    EXPECT_EQ(PanelEndScript::medalRef, 1);
    EXPECT_FALSE(LanguageScript::chinese);
    EXPECT_TRUE(LanguageScript::language.empty());
    EXPECT_EQ(LevelDataScript::idlevel, 0);
    EXPECT_FALSE(ShieldPlayerScript::active);
    EXPECT_EQ(RenderStaticScript::SHADER_GREY, engine::ShadingKind::Grey);
    EXPECT_TRUE(engine::PhysicsLayers::Collides(15, 15));
}

}  // namespace
}  // namespace game
