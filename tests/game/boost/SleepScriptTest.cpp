/*
 * Puts a trap to sleep and wakes it again, checking its shading, its animator and its snore
 * particles at each stage. Build first wakes a shader table and then the trap, so the trap can
 * look up the shading it must return to. The tests then step the runtime frame by frame around the
 * short delay between falling asleep and the animator stopping.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/RenderStaticScript.h"
#include "game/powerups/SleepScript.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace game::test {
namespace {

using engine::ShadingKind;

// A sleeper: a trap's root with two meshes (one deeper, one switched off), a looping animator
// and its snore, woken after the level's shader table.
class Sleep : public GameTestFixture {
protected:
    static constexpr double kFrame = 0.02;

    SleepScript* Build(SleepScript::type shader, bool withAnimator = true) {
        // A level whose table maps each kind onto another, to see which entry is read.
        engine::GameObject* level = engine::GameObject::Create("RenderStatic");
        // Kept inactive until its fields are set, so that the table does not wake with default
        // entries.
        level->SetActive(false);
        RenderStaticScript* table = level->AddComponent<RenderStaticScript>();
        table->ref_normalShader = ShadingKind::RimSpecular;
        table->ref_normalShaderOutline = ShadingKind::Normal;
        table->ref_normalShaderSpecularRim = ShadingKind::Outline;
        level->SetActive(true);

        engine::GameObject* root = engine::GameObject::Create("trap");
        root->SetActive(false);
        engine::GameObject* arm = engine::GameObject::Create("arm", root);
        meshes.push_back(arm->AddComponent<engine::MeshRenderer>());
        engine::GameObject* tip = engine::GameObject::Create("tip", arm);
        meshes.push_back(tip->AddComponent<engine::MeshRenderer>());
        // A switched-off mesh must still be collected and recoloured, or it would show the wrong
        // shading once it is switched on.
        tip->SetActive(false);
        if (withAnimator) {
            anim = root->AddComponent<engine::Animator>();
            // The clip lasts one second, so the normalized time read by the tests equals the
            // seconds played since the state began.
            anim->SetController(engine::AnimatorController::FromJson(
                nlohmann::json::parse(R"({"states": [{"name": "swing", "loop": true, "clip":
                    {"length": 1, "tracks": [{"path": "arm", "rotation": [[0, 0, 0, 0],
                                                                          [1, 0, 0, 90]]}]}}]})"),
                "swing", "swing.json", GLUBBARA_CONTENT_DIR));
        }
        snore = engine::GameObject::Create("snore", root)->AddComponent<engine::ParticleSystem>();
        // Keeps the snore silent at first, so that its playing later can be put down to
        // DisableEnemy.
        snore->playOnAwake = false;
        SleepScript* sleep = root->AddComponent<SleepScript>();
        sleep->currShader = shader;
        sleep->particlesSleep = snore;
        // Without an animator this passes on the null that anim starts with.
        sleep->myAnim = anim;
        root->SetActive(true);
        runtime.Step(kFrame);
        return sleep;
    }

    // The small tolerance keeps rounding in the summed frame times from adding a frame: 0.1 s is
    // five steps of 0.02.
    void Run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) {
            runtime.Step(kFrame);
        }
    }

    // Build only appends here, so a test that builds more than once must empty the list between
    // worlds.
    std::vector<engine::MeshRenderer*> meshes;
    engine::Animator* anim = nullptr;
    engine::ParticleSystem* snore = nullptr;
};

TEST_F(Sleep, SleepGreysFreezesAndSnoresThenWakingRestoresTheLevelsShader) {
    struct Case {
        SleepScript::type shader;
        ShadingKind restored;
    };
    // The expected values follow the crossed table: a normal sleeper gets RimSpecular back, which
    // a script that ignored the table would not give.
    const Case cases[] = {{SleepScript::type::normal, ShadingKind::RimSpecular},
                          {SleepScript::type::outline, ShadingKind::Normal},
                          {SleepScript::type::rim, ShadingKind::Outline}};
    for (const Case& c : cases) {
        SleepScript* sleep = Build(c.shader, true);
        EXPECT_EQ(sleep->myShader, c.restored);
        ASSERT_EQ(sleep->allRend.size(), 2u);

        // Plays the clip to about 0.3 first, so that a restart can be told from a state that
        // merely carried on.
        Run(0.3);
        sleep->DisableEnemy();
        EXPECT_TRUE(sleep->sleep);
        EXPECT_TRUE(snore->isPlaying());
        for (engine::MeshRenderer* mesh : meshes) {
            EXPECT_EQ(mesh->material.shading, ShadingKind::Grey);
        }
        // The state starts over, runs 0.1 s more, and stops there.
        Run(0.06);
        EXPECT_TRUE(anim->enabled());
        // Together with the 0.06 s before, this makes 0.16 s, past the 0.1 s at which the animator
        // stops.
        Run(0.1);
        EXPECT_FALSE(anim->enabled());
        const float frozen = anim->normalizedTime();
        // A clip that had not started over would have stopped at about 0.4.
        EXPECT_LT(frozen, 0.2f);
        Run(0.5);
        EXPECT_FLOAT_EQ(anim->normalizedTime(), frozen);

        sleep->EnableEnemy();
        EXPECT_FALSE(sleep->sleep);
        EXPECT_TRUE(anim->enabled());
        EXPECT_FALSE(snore->isPlaying());
        for (engine::MeshRenderer* mesh : meshes) {
            EXPECT_EQ(mesh->material.shading, c.restored);
        }
        engine::test::EndWorld(runtime);
        // These meshes went with the world; left in the list, they would be read again in the next
        // round.
        meshes.clear();
    }
}

// Two frames, 0.04 s, fall short of the 0.1 s delay, so waking has to call off the pending stop.
// The 0.3 s that follow would reveal one that still fired.
TEST_F(Sleep, AWakeningBeforeTheFreezeLeavesTheAnimatorRunning) {
    SleepScript* sleep = Build(SleepScript::type::normal);
    sleep->DisableEnemy();
    Run(0.04);
    sleep->EnableEnemy();
    Run(0.3);
    EXPECT_TRUE(anim->enabled());
    EXPECT_FALSE(sleep->sleep);
}

TEST_F(Sleep, ASleeperWithoutAnimatorOnlyChangesItsLook) {
    SleepScript* sleep = Build(SleepScript::type::outline, false);
    sleep->DisableEnemy();
    // Runs past the moment of the freeze, which must cope with having no animator to stop.
    Run(0.2);
    EXPECT_TRUE(sleep->sleep);
    EXPECT_EQ(meshes[0]->material.shading, ShadingKind::Grey);
    sleep->EnableEnemy();
    EXPECT_EQ(meshes[0]->material.shading, ShadingKind::Normal);
}

}  // namespace
}  // namespace game::test
