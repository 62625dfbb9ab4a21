/*
 * Sets up the process-wide state one game test needs and takes it down again. The constructor
 * saves the application settings, then points the log, paths, preferences, analytics and games
 * services at the fixture's own objects; the destructor ends the world while those are still
 * installed, then detaches them and puts the saved settings back. The helpers step the runtime
 * with key input and read back what a run left in the log, the preferences and the recorded
 * events.
 */
#include "tests/support/GameTestFixture.h"

#include "engine/Register.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/GamesServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/Register.h"
#include "game/core/JoystickSizeScript.h"
#include "game/core/LevelDataScript.h"
#include "game/core/RenderStaticScript.h"
#include "game/core/ShieldPlayerScript.h"
#include "game/i18n/LanguageScript.h"
#include "game/level/SecretAreaTriggerScript.h"
#include "game/menu/NotificationScript.h"
#include "game/menu/PanelManagerScript.h"
#include "game/menu/PanelShopScript.h"
#include "game/menu/SoundsScript.h"
#include "game/progress/BonusSettingsScript.h"
#include "game/progress/ChallengeReferenceScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/MedalReferenceScript.h"
#include "game/progress/MissionsDataScript.h"
#include "game/progress/PanelEndScript.h"
#include "game/progress/SkinsSettingsScript.h"
#include "game/screens/BDScript.h"
#include "game/services/ABScript.h"
#include "game/services/AdsManagerScript.h"
#include "game/services/GooglePlayGamesScript.h"
#include "game/services/MAXManager.h"

namespace game::test {

// The game's class-wide state: the long-lived services' places, the level being played, the
// shield, the language tables, the shadings a level picked. A test that left any of it set would
// change the next one.
void ResetClassWideState() {
    ABScript::instance = {};
    AdsManagerScript::exist = false;
    AdsManagerScript::startTime = 0;
    MAXManager::Instance = {};
    ABScript::exist = false;
    BDScript::isPlaying = false;
    BonusSettingsScript::exist = false;
    ChallengeReferenceScript::exist = false;
    GameSettingsScript::exist = false;
    GameSettingsScript::OnValueChange.Clear();
    GooglePlayGamesScript::exist = false;
    GooglePlayGamesScript::OnValueChange.Clear();
    MedalReferenceScript::exist = false;
    MissionsDataScript::exist = false;
    PanelEndScript::medalRef = 1;
    SkinsSettingsScript::exist = false;
    SoundsScript::instance = {};
    SkinsSettingsScript::OnValueChange.Clear();
    PanelManagerScript::ResetForTests();
    PanelShopScript::promoOn = false;
    LanguageScript::ResetForTests();
    LevelDataScript::idlevel = 0;
    ShieldPlayerScript::active = false;
    SecretAreaTriggerScript::nbrSecretDiscover = 0;
    // These four can be reassigned while a level runs, so each gets its own kind back rather than
    // a shared default.
    RenderStaticScript::SHADER_GREY = engine::ShadingKind::Grey;
    RenderStaticScript::SHADER_NORMAL = engine::ShadingKind::Normal;
    RenderStaticScript::SHADER_NORMAL_OUTLINE = engine::ShadingKind::Outline;
    RenderStaticScript::SHADER_RIM_SPECULAR = engine::ShadingKind::RimSpecular;
    // The reminder scheduler's place.
    NotificationScript::exist = false;
}

GameTestFixture::GameTestFixture()
    : savedLanguage_(engine::Application::systemLanguage()),
      savedContent_(engine::Application::contentPath()),
      savedDataPath_(engine::Application::persistentDataPath()),
      savedWidth_(engine::Application::screenWidth()),
      savedHeight_(engine::Application::screenHeight()),
      savedDpi_(engine::Application::dpi()),
      savedAndroid_(JoystickSizeScript::androidPlatform) {
    // Both registrations run for every fixture built, so they must bear being repeated within one
    // process.
    engine::RegisterEngineTypes();
    RegisterGameTypes();

    engine::Log::SetQuiet(true);
    // The listener holds this fixture's address, so it must be removed before the fixture is gone.
    // Each line is copied into a string because the view need not outlive the call.
    engine::Log::SetListener(
        [this](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    engine::Application::SetContentPath(GLUBBARA_CONTENT_DIR);
    engine::Application::SetPersistentDataPath(dataFolder.Path().string());
    // The game's own store, sealed with the game's key, in a folder nobody else uses.
    store = engine::PrefsStore::OpenInFolder(dataFolder.Path(), GLUBBARA_CONTENT_DIR);
    // Only a raw pointer is handed over; the fixture keeps ownership, and the destructor clears
    // the pointer before the member is destroyed.
    engine::PrefsStore::SetCurrent(store.get());
    engine::Analytics::SetEvents(&analytics);
    engine::Analytics::SetDesign(&analytics);
    gamesService.SignInNow();
    engine::GamesServices::Set(&gamesService);
    engine::PhysicsLayers::Reset();
    engine::Random::InitState(kSeed);
    // Run here as well as in the destructor, because code that ran before this fixture may have
    // left these values set.
    ResetClassWideState();
}

GameTestFixture::~GameTestFixture() {
    // The world first: its components' OnDisable and OnDestroy still see the services above.
    engine::test::EndWorld(runtime);
    // Has to follow the end of the world, since the components' last callbacks can still write to
    // these statics.
    ResetClassWideState();
    JoystickSizeScript::androidPlatform = savedAndroid_;
    engine::PhysicsLayers::Reset();
    // The constructor installs no clocks; clearing them here undoes what a test may have set, as
    // restoring the screen and language does below.
    engine::Clocks::SetDevice(nullptr);
    engine::Clocks::SetTrusted(nullptr);
    engine::Analytics::SetEvents(nullptr);
    engine::Analytics::SetDesign(nullptr);
    engine::GamesServices::Set(nullptr);
    engine::PrefsStore::SetCurrent(nullptr);
    engine::Application::ClearQuit();
    engine::Application::SetScreen(savedWidth_, savedHeight_, savedDpi_);
    engine::Application::SetPersistentDataPath(savedDataPath_);
    engine::Application::SetContentPath(savedContent_);
    engine::Application::SetSystemLanguage(savedLanguage_);
    // Detached last, so that lines logged during the teardown above still reach the fixture while
    // its members exist.
    engine::Log::SetListener(nullptr);
    engine::Log::SetQuiet(false);
}

// Reads achievements back from the preferences: one counts as unlocked when the value stored under
// its id is 1. Names come out in table order, not in the order of unlocking, and an achievement
// absent from the table is never reported.
std::vector<std::string> GameTestFixture::UnlockedAchievements() {
    using A = GooglePlayGamesScript::achievements;
    static constexpr std::pair<A, const char*> kNames[] = {
        {A::first_medal, "first_medal"}, {A::medal_10, "medal_10"},
        {A::medal_100, "medal_100"},     {A::stars_3, "stars_3"},
        {A::stars_50, "stars_50"},       {A::stars_100, "stars_100"},
        {A::first_world, "first_world"}, {A::second_world, "second_world"},
        {A::third_world, "third_world"}, {A::gold_coin_retained, "gold_coin_retained"}};
    std::vector<std::string> unlocked;
    for (const auto& [achievement, name] : kNames) {
        const std::string& id = GooglePlayGamesScript::AchievementId(achievement);
        // An achievement without an id has no key to look up, so it is passed over.
        if (!id.empty() && engine::PlayerPrefs::GetInt(id, 0) == 1) {
            unlocked.emplace_back(name);
        }
    }
    return unlocked;
}

// Press and release are queued in separate steps, so the game sees the key held for one frame. A
// call therefore advances the game by twice dt: 0.04 s for a dt of 0.02.
void GameTestFixture::PressKey(engine::KeyCode key, double dt) {
    auto& input = runtime.GetOrCreateSystem<engine::InputSystem>();
    input.QueueKey(key, true);
    runtime.Step(dt);
    input.QueueKey(key, false);
    runtime.Step(dt);
}

bool GameTestFixture::Logged(std::string_view fragment) const {
    for (const std::string& line : logLines) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Counts whole-line matches, where Logged accepts a fragment: after "a b", "a b" and "a b c",
// LogCount("a b") gives 2, while Logged("b c") is true.
int GameTestFixture::LogCount(std::string_view line) const {
    int count = 0;
    for (const std::string& l : logLines) {
        count += l == line ? 1 : 0;
    }
    return count;
}

// Keeps the order of sending and any repeats; an empty prefix matches every path.
std::vector<std::string> GameTestFixture::DesignEvents(std::string_view prefix) const {
    std::vector<std::string> paths;
    for (const auto& event : analytics.DesignEvents()) {
        if (event.path.starts_with(prefix)) {
            paths.push_back(event.path);
        }
    }
    return paths;
}

}  // namespace game::test
