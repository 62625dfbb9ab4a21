#include "engine/core/Application.h"
#include "engine/prefs/PrefsStore.h"
#include "game/progress/GhostCodec.h"
#include "game/progress/GhostRun.h"
#include "game/progress/GhostStore.h"
#include "host/GhostCommand.h"
#include "host/PrefsCommand.h"

#include "tests/host/ScenarioTestSupport.h"

#include <glm/glm.hpp>

#include <optional>

namespace host::test {
namespace {

// The tutorial's bot route finishes by frame 1167; the clock stops a little earlier.
constexpr int kFinishFrames = 1300;
// A stretch of the route where the character runs straight along the bridges.
constexpr int kStopFrame = 900;
constexpr int kStopFrames = 60;
constexpr int kLookFrame = 1000;

glm::vec3 Position(const nlohmann::json& object) {
    const auto& p = object["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

class GhostScenario : public ScenarioTest {
protected:
    void SetUp() override {
        Prepare("level_1", "level_1");
        engine::Application::SetContentPath(GLUBBARA_CONTENT_DIR);
    }

    std::optional<engine::StoredRun> Stored(std::string_view kind) {
        std::unique_ptr<engine::PrefsStore> prefs = engine::PrefsStore::OpenInFolder(
            dataDir, GLUBBARA_CONTENT_DIR, engine::PrefsStore::Access::ReadOnly);
        return prefs->GetRun(1, kind);
    }

    void Store(const game::GhostRun& run, std::string_view kind) {
        std::unique_ptr<engine::PrefsStore> prefs =
            engine::PrefsStore::OpenInFolder(dataDir, GLUBBARA_CONTENT_DIR);
        engine::StoredRun stored{run.level,      std::string(kind),  run.timeMs,
                                 run.recordedAt, run.contentVersion, game::GhostCodec::Encode(run)};
        ASSERT_TRUE(prefs->SetRun(stored));
    }

    game::GhostRun Decoded(const engine::StoredRun& stored) {
        std::string error;
        std::optional<game::GhostRun> run = game::GhostCodec::Decode(stored.data, error);
        EXPECT_TRUE(run) << error;
        return run.value_or(game::GhostRun{});
    }

    // The tutorial's route with the stick let go for a second on the bridges: the same way,
    // a second slower.
    std::string SlowerRoute() {
        std::ifstream in(std::string(GLUBBARA_CONTENT_DIR) + "/input/level_1.json");
        nlohmann::json script = nlohmann::json::parse(in);
        nlohmann::json events = nlohmann::json::array();
        for (nlohmann::json e : script["events"]) {
            if (e["frame"].get<int>() > kStopFrame) {
                e["frame"] = e["frame"].get<int>() + kStopFrames;
            }
            events.push_back(e);
        }
        events.push_back({{"frame", kStopFrame}, {"joystick", nullptr}});
        events.push_back({{"frame", kStopFrame + kStopFrames}, {"joystick", {0, 1}}});
        std::filesystem::path file = dataDir / "slower.json";
        std::ofstream(file) << nlohmann::json{{"events", events}}.dump();
        return file.string();
    }

    bool Racing(const std::string& ghost) {
        return Component("LevelCore/Ghosts/" + ghost, "GhostScript")["state"]["racing"].get<bool>();
    }
};

TEST_F(GhostScenario, TheBestRunIsKeptAndItsGhostRacesASlowerOneAhead) {
    // Every run here starts from a fresh install but for the runs kept, so that the tutorial's
    // first-time explanations come alike.
    AfterFreshInstall(kLookFrame);
    const glm::vec3 firstAtLook = Position(Object("Tirlo"));
    EXPECT_FALSE(Racing("Best"));
    AfterFreshInstall(kFinishFrames);
    const float endTime = Fields("LevelData", "LevelDataScript")["endTime"].get<float>();
    ASSERT_TRUE(Fields("LevelData", "LevelDataScript")["levelFinish"].get<bool>());

    std::optional<engine::StoredRun> best = Stored(game::GhostStore::kBest);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->timeMs, std::lround(endTime * 1000.0f));
    EXPECT_EQ(best->contentVersion, game::GhostStore::ContentVersion(1));
    game::GhostRun run = Decoded(*best);
    // A pose every 50 ms of the clock, and the last one at the finish.
    EXPECT_NEAR(static_cast<double>(run.poses.size()), run.timeMs / 50.0, 2.0);
    EXPECT_EQ(run.poses.back().timeMs, run.timeMs);
    EXPECT_LE(glm::distance(run.poses.back().position, Position(Object("Tirlo"))), 0.5f);

    // The second run stops for a second on the bridges; at the same moment of its clock the
    // ghost is where the first run was, and the character a second behind it.
    const auto freshButTheRun = [&] {
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Store(run, game::GhostStore::kBest);
    };
    freshButTheRun();
    options.inputFile = SlowerRoute();
    After(kLookFrame);
    ASSERT_TRUE(Racing("Best"));
    const glm::vec3 ghost = Position(Object("LevelCore/Ghosts/Best"));
    const glm::vec3 second = Position(Object("Tirlo"));
    EXPECT_LE(glm::distance(ghost, firstAtLook), 0.05f);
    EXPECT_GT(glm::distance(ghost, second), 5.0f);
    EXPECT_GT(ghost.z, second.z) << "the bridges lead north";

    // Finished a second later, it leaves the better run where it was.
    freshButTheRun();
    best = Stored(game::GhostStore::kBest);
    options.inputFile = SlowerRoute();
    After(kFinishFrames + kStopFrames);
    ASSERT_TRUE(Fields("LevelData", "LevelDataScript")["levelFinish"].get<bool>());
    EXPECT_GT(Fields("LevelData", "LevelDataScript")["endTime"].get<float>(), endTime + 0.9f);
    EXPECT_EQ(Stored(game::GhostStore::kBest), best);
}

TEST_F(GhostScenario, AGhostOfOtherContentOrSwitchedOffIsNotRaced) {
    std::filesystem::create_directories(dataDir);
    game::GhostRun run;
    run.level = 1;
    run.timeMs = 20000;
    run.poses = {{0, {0, 1.1f, 0}}, {20000, {0, 1.1f, 200}}};
    run.contentVersion = "level_1:0000000000000000";
    Store(run, game::GhostStore::kBest);
    After(30);
    EXPECT_FALSE(Racing("Best"));

    run.contentVersion = game::GhostStore::ContentVersion(1);
    Store(run, game::GhostStore::kBest);
    After(30);
    EXPECT_TRUE(Racing("Best"));
    EXPECT_TRUE(Object("LevelCore/Ghosts/Best/tirlo")["active"].get<bool>());

    std::ostringstream out, err;
    ASSERT_EQ(RunPrefsSet(options, {"showGhost", "0", "", false}, out, err), 0) << err.str();
    After(30);
    EXPECT_FALSE(Racing("Best"));
    EXPECT_FALSE(Object("LevelCore/Ghosts/Best/tirlo")["active"].get<bool>());
}

TEST_F(GhostScenario, ARunTravelsAsAFileAndReplays) {
    AfterFreshInstall(kFinishFrames);
    const glm::vec3 finish = Position(Object("Tirlo"));
    const std::string file = (dataDir / "runs" / "level_1.ghost").string();
    std::ostringstream out, err;
    ASSERT_EQ(RunGhostExport(options, 1, file, out, err), 0) << err.str();
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The file is the run as the saved state keeps it, byte for byte.
    EXPECT_TRUE(bytes == Stored(game::GhostStore::kBest)->data) << bytes.size() << " bytes";

    // Bad files are refused by name and change nothing.
    const auto write = [this](const std::string& name, const std::string& content) {
        std::string path = (dataDir / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    };
    std::string tampered = bytes;
    tampered[bytes.size() / 3] ^= 0x20;
    const std::pair<std::string, std::string> refused[] = {
        {write("cut.ghost", bytes.substr(0, bytes.size() - 10)), "damaged"},
        {write("edited.ghost", tampered), "damaged"},
        {write("notes.ghost", "my best run"), "not a recorded run"},
        {write("huge.ghost", bytes + std::string(game::GhostCodec::kMaxBytes, 'x')), "too large"},
        {(dataDir / "missing.ghost").string(), "cannot read"},
    };
    for (const auto& [path, says] : refused) {
        std::ostringstream o, e;
        EXPECT_EQ(RunGhostImport(options, path, o, e), 2) << path;
        EXPECT_NE(e.str().find(says), std::string::npos) << e.str();
    }
    EXPECT_FALSE(Stored(game::GhostStore::kImported));

    std::ostringstream o, e;
    ASSERT_EQ(RunGhostImport(options, file, o, e), 0) << e.str();
    EXPECT_NE(o.str().find("level 1"), std::string::npos) << o.str();
    After(30);
    EXPECT_TRUE(Racing("Imported"));

    // The replay plays the stored run to its end, the camera on the ghost.
    std::ostringstream replayOut, replayErr;
    ASSERT_EQ(RunReplayHeadless(options, 1, replayOut, replayErr), 0) << replayErr.str();
    const game::GhostRun run = Decoded(*Stored(game::GhostStore::kBest));
    EXPECT_NE(replayOut.str().find(fmt::format("replay level=1 time={:.2f}", run.timeMs / 1000.0)),
              std::string::npos)
        << replayOut.str();
    std::ifstream dump(options.stateOut);
    state = nlohmann::json::parse(dump);
    EXPECT_TRUE(Component("LevelCore/Ghosts", "GhostRecorderScript")["state"]["replayFinished"]
                    .get<bool>());
    EXPECT_LE(glm::distance(Position(Object("LevelCore/Ghosts/Best")), finish), 0.5f);

    std::ostringstream none, noneErr;
    EXPECT_EQ(RunReplayHeadless(options, 2, none, noneErr), 1);
    EXPECT_NE(noneErr.str().find("no recorded run"), std::string::npos);
}

}  // namespace
}  // namespace host::test
