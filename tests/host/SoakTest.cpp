#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/LevelDataScript.h"
#include "game/progress/RewardChestScript.h"
#include "game/progress/SavedKeys.h"
#include "host/GameHost.h"
#include "host/desktop/ProcessStats.h"
#include "tests/host/RouteTestSupport.h"
#include "tests/support/GameTestFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count of the bytes handed out and not yet freed (GCC ships no
// header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace host::test {
namespace {

const std::string kContent = GLUBBARA_CONTENT_DIR;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kLevels = 16;
constexpr const char* kMapContent = "MenuCanvas/Sections/MapSection/MenuMap/Map/Content/Level_";
constexpr const char* kPlay =
    "MenuCanvas/Sections/MapSection/MenuMap/LaunchLevel/popUp/window/play";
constexpr const char* kChest = "LevelCore/PanelEnd/RewardChest";

// The bytes the allocator holds for the program: what a leak makes grow. Under AddressSanitizer
// the allocator is its own, so it is asked; otherwise glibc's arena count.
size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// What one level of the soak left behind, read back in the menu it returned to.
struct LevelVisit {
    int level = 0;
    bool finished = false;
    float time = 0.0f;
    size_t heapBytes = 0;
    long residentKb = 0;
};

// The whole game played as a player plays it, in one process: from the boot scene to the menu,
// then each level in turn launched from the map, its main bot route played, its chest opened
// card by card and the menu button pressed, back through the boot scene to the map.
class Soak : public game::test::GameTestFixture {
protected:
    Soak() {
        data = std::filesystem::temp_directory_path() / fmt::format("glubbara-soak-{}", ::getpid());
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        options.contentDir = kContent;
        options.dataDir = data.string();
        options.dt = kFrame;
        options.seed = 1;
        Prepare();
    }
    ~Soak() override { std::filesystem::remove_all(data); }

    // A player who has been through the tutorial and the consent question, with every level
    // open (the boss gates bought), so that the map launches any of them.
    void Prepare() {
        auto store = engine::PrefsStore::OpenInFolder(data, kContent);
        for (int level = 1; level <= kLevels; ++level) {
            store->SetInt(game::SavedKeys::UnlockLevel(level), 1);
            store->SetInt(game::SavedKeys::ForceUnlock(level), 1);
        }
        store->SetInt(game::SavedKeys::kTutoFinish.name, 1);
        store->SetInt(game::SavedKeys::kFirstTuto.name, 2);
        store->SetInt(game::SavedKeys::kPrivacyCheckAccept.name, 1);
        store->SetInt(game::SavedKeys::kRateLater.name, 1);
    }

    // Steps until `done` holds, at most `seconds` of game time; false when it never did.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (int frames = static_cast<int>(seconds / kFrame); frames > 0; --frames) {
            runtime().Step(kFrame);
            if (done()) {
                return true;
            }
        }
        return false;
    }
    void Steps(double seconds) {
        StepUntil([] { return false; }, seconds);
    }
    bool InScene(const std::string& scene) { return runtime().scenes().activeScene() == scene; }
    bool Click(const std::string& path) {
        return runtime().GetOrCreateSystem<engine::UiSystem>().ClickPath(path) ==
               engine::ClickResult::Clicked;
    }
    // Clicks `path` as soon as it takes the click, within `seconds`.
    bool ClickWhenThere(const std::string& path, double seconds) {
        return StepUntil([&] { return Click(path); }, seconds);
    }

    // The level's main route from its first frame on, as the route test plays it from a fresh
    // save: the same seed, and the power-ups' first-time explanations not yet seen.
    void StartRoute(int level) {
        const std::string file = fmt::format("{}/input/level_{}.json", kContent, level);
        engine::InputScript route = engine::InputScript::Load(file);
        engine::InputScript shifted;
        const uint64_t start = runtime().clock().frameCount;
        for (engine::InputScript::Action action : route.actions()) {
            action.frame += start;
            shifted.Add(action);
        }
        routeEnd = start + static_cast<uint64_t>(FramesOf(file));
        engine::Random::InitState(1);
        for (const auto* key :
             {&game::SavedKeys::kFirstTimePlaneur, &game::SavedKeys::kFirstTimeTnt,
              &game::SavedKeys::kFirstTimeNitro, &game::SavedKeys::kTutolevel2}) {
            engine::PlayerPrefs::SetInt(key->name, key->defaultValue);
        }
        runtime().GetOrCreateSystem<engine::InputSystem>().SetScript(std::move(shifted));
    }

    // Plays one level from the map and comes back to it; failures name the level and the step.
    LevelVisit Visit(int level) {
        LevelVisit visit;
        visit.level = level;
        const std::string scene = fmt::format("level_{}", level);
        if (!ClickWhenThere(kMapContent + std::to_string(level), 5.0) ||
            !ClickWhenThere(kPlay, 5.0)) {
            ADD_FAILURE() << scene << ": the map did not launch it";
            return visit;
        }
        if (!StepUntil([&] { return InScene(scene); }, 10.0)) {
            ADD_FAILURE() << scene << ": never loaded";
            return visit;
        }
        StartRoute(level);
        StepUntil([&] { return runtime().clock().frameCount >= routeEnd; }, 600.0);
        if (auto* data = FindComponent<game::LevelDataScript>("LevelData")) {
            visit.finished = data->levelFinish;
            visit.time = data->endTime;
        }
        EXPECT_TRUE(visit.finished) << scene << ": its route did not finish it";

        // The chest: opened, every card shown, then the recap and its menu button.
        runtime().GetOrCreateSystem<engine::InputSystem>().SetScript({});
        if (!ClickWhenThere(std::string(kChest) + "/tap_chest", 10.0)) {
            ADD_FAILURE() << scene << ": no chest to open";
            return visit;
        }
        const bool recap = StepUntil(
            [&] {
                auto* chest = FindComponent<game::RewardChestScript>(kChest);
                if (!chest || chest->nbrReward < 0) {
                    return true;
                }
                Click(std::string(kChest) + "/overlay/tap");
                return false;
            },
            20.0);
        EXPECT_TRUE(recap) << scene << ": the chest never reached its recap";
        if (!ClickWhenThere(std::string(kChest) + "/overlay/exits/menu", 30.0) ||
            !StepUntil([&] { return InScene("menu"); }, 20.0)) {
            ADD_FAILURE() << scene << ": did not come back to the menu";
            return visit;
        }
        // The map settled, any level's leftovers gone.
        Steps(1.0);
        visit.heapBytes = LiveHeapBytes();
        visit.residentKb = ProcessStats::Read().residentKb;
        return visit;
    }

    template <typename T>
    static T* FindComponent(const std::string& path) {
        engine::GameObject* object = engine::UiSystem::FindByPath(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    engine::Runtime& runtime() { return *runtime_; }

    std::filesystem::path data;
    HostOptions options;
    engine::Runtime* runtime_ = nullptr;
    uint64_t routeEnd = 0;
};

TEST_F(Soak, EveryLevelBackToBackThroughTheMenuWithoutGrowingTheHeap) {
    GameHost host(options, HostUse::Play);
    engine::Runtime runtime;
    runtime_ = &runtime;
    engine::Random::InitState(options.seed);
    runtime.scenes().LoadNow(runtime.scenes().buildList().front());
    ASSERT_TRUE(StepUntil([&] { return InScene("menu"); }, 20.0)) << "the boot scene stayed";
    Steps(1.0);

    // The game's levels, in the order of their numbers.
    std::vector<int> levels;
    for (int level = 1; level <= kLevels; ++level) {
        if (runtime.scenes().BuildIndexOf(fmt::format("level_{}", level)) >= 0) {
            levels.push_back(level);
        }
    }
    ASSERT_EQ(levels.size(), static_cast<size_t>(kLevels)) << "the build lists every level";
    // Two laps: the first fills the caches of everything drawn and heard, so that the second
    // shows any memory a level keeps after it is left.
    std::vector<LevelVisit> laps[2];
    for (auto& visits : laps) {
        for (int level : levels) {
            if (HasFailure()) {
                return;
            }
            visits.push_back(Visit(level));
            const LevelVisit& v = visits.back();
            std::printf("soak lap %d level %2d: %s %6.2f s, heap %8.1f kB, resident %7ld kB\n",
                        &visits == &laps[0] ? 1 : 2, v.level,
                        v.finished ? "finished in" : "not finished", v.time, v.heapBytes / 1024.0,
                        v.residentKb);
        }
    }
    // What may grow from lap to lap: the few events each level sends, kept for the state dump.
    constexpr size_t kPerLevel = 16 * 1024;
    const size_t first = laps[0].back().heapBytes;
    const size_t second = laps[1].back().heapBytes;
    EXPECT_LE(second, first + kPerLevel * levels.size())
        << fmt::format("the heap grew from {} kB after the first lap to {} kB after the second",
                       first / 1024, second / 1024);
}

}  // namespace
}  // namespace host::test
