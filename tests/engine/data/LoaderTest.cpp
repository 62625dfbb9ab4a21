/*
 * Loads small scenes and prefabs from a fixture folder and checks the objects that come out of
 * them. Probe has registered fields of many kinds and notes during Awake what it can already see,
 * which shows the order of loading: objects are made, references are resolved, and only then does
 * anything wake. Scene changes are followed through the immediate, the queued and the asynchronous
 * way, with care for what outlives them. Broken content has to be reported precisely and must
 * leave the current scene standing. State dumps and the mapping from locale to language are
 * checked at the end.
 */
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ContentError.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/StateDump.h"
#include "engine/data/TypeBuilder.h"
#include "tests/support/RegisterOnce.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

enum class Focus { Front, Side };
// Names stand in the order of the enumerators, so that Side, with value 1, finds "Side"; a new
// enumerator needs its name at the same place. The specialization sits outside the unnamed
// namespace because it has to be declared in a namespace that encloses the template itself.
template <>
struct EnumNames<Focus> {
    static constexpr std::array<const char*, 2> names{"Front", "Side"};
};

namespace {

class Probe : public Component {
public:
    // Records what is true at this moment, since by the time a test can look, everything has been
    // loaded.
    void Awake() override {
        awakeSawPanel = static_cast<bool>(panel);
        awakeFoundLater = GameObject::Find("Later") != nullptr;
    }
    int count = 0;
    float speed = 0.0f;
    std::string label;
    glm::vec3 offset{0.0f};
    bool flag = false;
    std::vector<int> list;
    Focus kind = Focus::Front;
    Ref<GameObject> panel;
    Ref<Probe> probe;
    Ref<GameObject> none;
    std::vector<Ref<GameObject>> targets;
    // This and the next member are left out of the registration: they are results, not content.
    bool awakeSawPanel = false;
    bool awakeFoundLater = false;
};

// Marks its object during Awake, so the object is exempt before any later scene change can remove
// it.
class Keeper : public Component {
public:
    void Awake() override { DontDestroyOnLoad(&gameObject()); }
};

// The strings are the keys used in the scene files and in the names that errors and dumps report.
// A field missing here counts as unknown to the loader.
void RegisterFixtureTypes() {
    TypeRegistry::Instance()
        .Register<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("offset", &Probe::offset)
        .Field("flag", &Probe::flag)
        .Field("list", &Probe::list)
        .Field("kind", &Probe::kind)
        .Field("panel", &Probe::panel)
        .Field("probe", &Probe::probe)
        .Field("none", &Probe::none)
        .Field("targets", &Probe::targets);
    TypeRegistry::Instance().Register<Keeper>("Keeper");
}

class LoaderTest : public ::testing::Test {
protected:
    // The content path and the quiet flag are set through static calls and so are not tied to the
    // fixture's runtime. Logging is silenced because several tests load broken content on purpose;
    // TearDown turns it back on.
    void SetUp() override {
        test::RegisterOnce(RegisterFixtureTypes);
        Application::SetContentPath(DATA_FIXTURES);
        Log::SetQuiet(true);
    }
    void TearDown() override { Log::SetQuiet(false); }
    Runtime runtime;
};

TEST_F(LoaderTest, SceneFieldsReferencesAndPrefabOverridesLoad) {
    runtime.scenes().LoadNow("first");
    GameObject* level = GameObject::Find("LevelData");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->tag(), "Finish");
    EXPECT_EQ(level->layer(), 8);
    // Forward is +z when unturned, so an x of 1 shows that the rotation was loaded.
    EXPECT_NEAR(level->transform().forward().x, 1.0f, 1e-5f);
    Probe* p = level->GetComponent<Probe>();
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "hello");
    EXPECT_EQ(p->offset, glm::vec3(1, 0, -1));
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->kind, Focus::Side);
    // References are resolved before anything wakes, even to inactive objects.
    EXPECT_TRUE(p->awakeSawPanel);
    ASSERT_TRUE(p->panel);
    EXPECT_EQ(p->panel->path(), "Canvas/Panel_end");
    EXPECT_FALSE(p->panel->activeSelf());
    ASSERT_TRUE(p->probe);
    EXPECT_EQ(p->probe->count, 3);
    // A reference may be left empty; that is not an error.
    EXPECT_FALSE(p->none);

    GameObject* crate = GameObject::Find("Crate_1");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetComponent<Probe>()->count, 42);
    // Looked up with the instance's name, Crate_1, in the path.
    GameObject* lid = GameObject::Find("Crate_1/Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(crate->GetComponent<Probe>()->panel.get(), lid);  // prefab paths are local
    EXPECT_EQ(lid->GetComponent<Probe>()->panel.get(), crate);  // "." is the prefab root
    EXPECT_EQ(lid->GetComponent<Probe>()->label, "lid");
    EXPECT_EQ(lid->transform().position(), glm::vec3(5, 1, 0));
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "first");
}

TEST_F(LoaderTest, AwakeFindsObjectsThatComeLaterInTheScene) {
    runtime.scenes().LoadNow("overrides");
    EXPECT_TRUE(GameObject::Find("First")->GetComponent<Probe>()->awakeFoundLater);
}

TEST_F(LoaderTest, OverriddenReferenceListsResolveToTheOverride) {
    // The prefab's own list is replaced by the instance's: its pending references must go.
    runtime.scenes().LoadNow("overrides");
    Probe* p = GameObject::Find("Listed")->GetComponent<Probe>();
    // The empty third entry keeps its place in the list, so the positions match those in the file.
    ASSERT_EQ(p->targets.size(), 3u);
    EXPECT_EQ(p->targets[0].get(), GameObject::Find("Later"));
    EXPECT_EQ(p->targets[1].get(), GameObject::Find("First"));
    EXPECT_FALSE(p->targets[2]);
}

TEST_F(LoaderTest, ContentErrorsNameFileObjectAndField) {
    struct Case {
        std::string scene;
        std::string objectPath;
        std::string field;
        std::string fragment;
    };
    // The last two faults arise before any object exists, so there is no object path or field to
    // name.
    const Case cases[] = {
        {"unknown_type", "A/B", "components", "unknown component type 'Nope'"},
        {"unknown_field", "A", "cuont", "unknown field 'cuont'"},
        {"wrong_type", "A", "count", "expected an integer"},
        {"unresolved", "A/B", "panel", "unresolved reference 'Canvas/Missing'"},
        {"malformed", "", "", "malformed JSON"},
        {"missing", "", "", "file not found"},
    };
    for (const Case& c : cases) {
        try {
            // The loader is called directly so that its exception reaches the test. The scene
            // manager keeps it from the caller, as the next test shows.
            SceneLoader(DATA_FIXTURES).LoadScene(c.scene);
            ADD_FAILURE() << c.scene << " loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(e.file().find(c.scene + ".json"), std::string::npos) << e.what();
            EXPECT_EQ(e.objectPath(), c.objectPath) << e.what();
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST_F(LoaderTest, BrokenSceneLeavesTheCurrentOneInPlace) {
    runtime.scenes().LoadNow("first");
    SceneManager::LoadScene("unknown_field");
    // The request is acted on in this step. The load fails, nothing is thrown out of Step, and the
    // first scene is still whole afterwards.
    runtime.Step(0.02);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "first");
    EXPECT_NE(GameObject::Find("LevelData"), nullptr);
}

TEST_F(LoaderTest, LoadSceneTakesEffectAtEndOfFrameAndKeepsDontDestroyOnLoad) {
    std::vector<std::string> loaded;
    // Subscribed ahead of the first load, so that both loads are noted.
    SceneManager::sceneLoaded().Subscribe([&](const std::string& name) { loaded.push_back(name); });
    runtime.scenes().LoadNow("first");
    // A Ref turns false when its object is destroyed, whereas a raw pointer could not be tested
    // after the scene change.
    Ref<GameObject> level(GameObject::Find("LevelData"));
    // Given as a build index, and only queued: until the frame is stepped, the old scene stays
    // active and its objects live.
    SceneManager::LoadScene(1);
    EXPECT_TRUE(level);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "first");
    runtime.Step(0.02);
    EXPECT_FALSE(level);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "second");
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 1);
    EXPECT_NE(GameObject::Find("Second"), nullptr);
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"first", "second"}));
}

// A scene's physics steps fall on the same frames whatever ran before it: a level played after
// the menu moves as it does on its own, so that a recorded run replays the same.
TEST_F(LoaderTest, ALoadedSceneStartsItsFixedStepsAfresh) {
    // The frames, of the next 12 at 1/60 s, on which a fixed step of 0.02 s runs.
    auto stepFrames = [](Runtime& r) {
        std::vector<int> frames;
        for (int frame = 0; frame < 12; ++frame) {
            const double before = r.clock().fixedAccumulator;
            r.Step(1.0 / 60.0);
            // A frame adds 1/60 s to the accumulator and a fixed step takes 0.02 s out, so growth
            // by less than a whole frame means that a step ran. The 1e-9 absorbs rounding.
            if (r.clock().fixedAccumulator < before + 1.0 / 60.0 - 1e-9) {
                frames.push_back(frame);
            }
        }
        return frames;
    };
    std::vector<int> alone;
    {
        // Lives only in this block, so it is gone before the fixture's own runtime is stepped.
        Runtime fresh;
        fresh.scenes().LoadNow("second");
        alone = stepFrames(fresh);
    }
    // 12 frames make 0.2 s, which is 10 steps. Starting from zero, the first frame holds only
    // 0.0167 s and runs none; the second reaches 0.0333 s and runs one.
    EXPECT_EQ(alone.size(), 10u);

    runtime.scenes().LoadNow("first");
    for (int frame = 0; frame < 7; ++frame) {
        runtime.Step(1.0 / 60.0);
    }
    // 7 frames make about 0.1167 s: five steps, with 0.0167 s left over. Carried into the next
    // scene, that remainder would bring its first step a frame earlier, so this guards the test
    // against proving nothing.
    ASSERT_GT(runtime.clock().fixedAccumulator, 0.0);
    runtime.scenes().LoadNow("second");
    EXPECT_EQ(stepFrames(runtime), alone);
}

TEST_F(LoaderTest, AsyncLoadReportsProgressOverSeveralFrames) {
    runtime.scenes().LoadNow("first");
    auto operation = SceneManager::LoadSceneAsync("second");
    std::vector<float> progress;
    // The limit of 10 frames makes a load that never finishes fail below instead of hanging the
    // test.
    for (int i = 0; i < 10 && !operation->isDone(); ++i) {
        runtime.Step(0.02);
        progress.push_back(operation->progress());
    }
    ASSERT_TRUE(operation->isDone());
    EXPECT_GE(progress.size(), 3u);
    // Progress must rise on every frame, not merely never fall.
    for (size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GT(progress[i], progress[i - 1]);
    }
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "second");
}

TEST_F(LoaderTest, InstantiatedPrefabWakesAtOnceAtItsPose) {
    // In glm the quaternion's w comes first, so this is no rotation at all.
    GameObject* crate = Instantiate("Crate", {0, 3, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crate->activeInHierarchy());
    EXPECT_TRUE(crate->GetComponent<Probe>()->awakeSawPanel);
    // The lid sits one unit above the crate, so a crate at height 3 puts it at 4.
    EXPECT_EQ(crate->transform().Find("Lid")->position(), glm::vec3(0, 4, 0));
    // An unknown prefab gives null, not an exception, so callers have to check the result.
    EXPECT_EQ(Instantiate("NoSuchPrefab"), nullptr);
}

TEST_F(LoaderTest, StateDumpListsObjectsAndFieldsAndDigestIsStable) {
    runtime.scenes().LoadNow("first");
    nlohmann::json state = StateDump::Capture(runtime);
    EXPECT_EQ(state["scene"], "first");
    bool found = false;
    for (const auto& o : state["objects"]) {
        if (o["path"] == "LevelData") {
            found = true;
            EXPECT_EQ(o["components"][0]["type"], "Probe");
            // A reference is written as the path of its target and an enum by its name, so a dump
            // does not depend on addresses or numeric values.
            EXPECT_EQ(o["components"][0]["fields"]["panel"], "Canvas/Panel_end");
            EXPECT_EQ(o["components"][0]["fields"]["kind"], "Side");
        }
    }
    EXPECT_TRUE(found);
    uint64_t digest = StateDump::Digest(state);
    // A second capture of the unchanged runtime must give the same digest, or two runs could not
    // be compared by it.
    EXPECT_EQ(digest, StateDump::Digest(StateDump::Capture(runtime)));
    GameObject::Find("LevelData")->GetComponent<Probe>()->count = 8;
    EXPECT_NE(digest, StateDump::Digest(StateDump::Capture(runtime)));
}

TEST(ApplicationTest, LanguageFromLocale) {
    // The language code decides in most rows, whatever encoding or modifier follows it. Chinese
    // also needs the region, to choose between its two scripts; the plain "C" locale counts as
    // English, and a code that is not known gives "Unknown".
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR.UTF-8", "French"},
        {"de_DE", "German"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"fi_FI", "Finnish"},
        {"C", "English"},
        {"C.UTF-8", "English"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"xx_YY", "Unknown"},
        {"he_IL.UTF-8", "Hebrew"},
        {"tr_TR@euro", "Turkish"},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(Application::LanguageFromLocale(locale), language) << locale;
    }
}

}  // namespace
}  // namespace engine
