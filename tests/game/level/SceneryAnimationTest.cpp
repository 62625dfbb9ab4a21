/*
 * Tries out small scenery scripts on hand-built objects: a test sets a script's public fields,
 * runs frames of simulated time, then reads the image, animator, renderer or transform it acts on.
 * The trigger tests call BuildLevel before they touch anything. A frame lasts 0.02 s, and waits
 * are chosen to end shortly before or after a delay falls due. The last two tests load shipped
 * content and a JSON scene, where the references the other tests assign directly come from data.
 */
#include "DevicesTestSupport.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/view/MeshRenderer.h"
#include "game/level/AxeScript.h"
#include "game/level/ChangeColorScript.h"
#include "game/level/ChangeMaterialScript.h"
#include "game/level/CopyAnimScript.h"
#include "game/level/DelayAnimatorScript.h"
#include "game/level/EnableSceneScript.h"
#include "game/level/ExtractMeshScript.h"
#include "game/level/LateActivateScript.h"
#include "game/level/LateAnimatorScript.h"
#include "game/level/LoopSpriteScript.h"
#include "game/level/OnTriggerChildScript.h"
#include "game/level/ShakeDecorScript.h"
#include "game/level/ShowShapeScript.h"
#include "game/powerups/SleepScript.h"
#include "tests/support/RegisterOnce.h"

#include <fstream>
#include <utility>
#include <vector>

namespace game::test {
namespace {

// Stands in for whatever a relay's parent does: records each call and its argument.
class RelayProbe : public engine::Component {
public:
    std::vector<int> received;
    void Hear(int value) { received.push_back(value); }
};

void RegisterProbe() {
    // A relay knows its target only as a string, so Hear has to be registered under that name
    // before a touch can reach it. The registry is one shared instance, which is why the test
    // hands this function to RegisterOnce and does not call it directly.
    engine::TypeRegistry::Instance()
        .Register<RelayProbe>("SceneryRelayProbe")
        .Operation("Hear", &RelayProbe::Hear);
}

class SceneryAnimation : public DevicesWorld {
protected:
    // An animator with `states` and the five movement bools a character's animation uses.
    engine::Animator* CharacterAnimator(engine::GameObject* object,
                                        std::initializer_list<const char*> states) {
        // The controller is made of states and parameters alone, with no transitions. Setting a
        // bool therefore cannot move the animator by itself, and a change of state seen by a test
        // has to come from a script that plays it.
        nlohmann::json list = nlohmann::json::array();
        for (const char* name : states) {
            list.push_back({{"name", name}});
        }
        nlohmann::json parameters = nlohmann::json::array();
        for (const char* name : {"walk", "jump", "die", "wall", "slope"}) {
            parameters.push_back({{"name", name}, {"type", "bool"}});
        }
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetController(engine::AnimatorController::FromJson(
            nlohmann::json{{"states", list}, {"parameters", parameters}}, "double", "double.json",
            GLUBBARA_CONTENT_DIR));
        return animator;
    }
};

TEST_F(SceneryAnimation, AFlipBookShowsItsSpritesInTurnEveryDelay) {
    engine::GameObject* holder = engine::GameObject::Create("FlipBook");
    auto* image = holder->AddComponent<engine::Image>();
    auto* book = holder->AddComponent<LoopSpriteScript>();
    book->allSprite = {"coin", "gem", "chest"};
    book->delai = 0.3f;
    book->reference = image;

    // Every change of picture, with the game time it came at.
    std::vector<std::pair<double, std::string>> shown;
    // With a 0.02 s frame a 0.3 s delay is 15 frames, so the fifth picture is due on frame 1 + 4 *
    // 15 = 61. The limit of 80 leaves room for that and still ends the loop if the book stops
    // turning.
    for (int frame = 0; frame < 80 && shown.size() < 5; ++frame) {
        Frames(1);
        if (shown.empty() || shown.back().second != image->sprite) {
            shown.emplace_back(engine::Time::time(), image->sprite);
        }
    }
    ASSERT_EQ(shown.size(), 5u);
    const std::vector<std::string> order{"coin", "gem", "chest", "coin", "gem"};
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].second, order[i]) << "change " << i;
        if (i > 0) {
            EXPECT_NEAR(shown[i].first - shown[i - 1].first, 0.3, 1e-6) << "change " << i;
        }
    }
    // The first picture comes with the first frame, not a delay later.
    EXPECT_NEAR(shown[0].first, kFrame, 1e-9);
}

TEST_F(SceneryAnimation, AFlipBookStartsFromItsIndexAndWrapsOneOutOfRange) {
    struct Case {
        int p;
        const char* first;
    };
    // Out of range means back to the first picture, not a remainder: 7 % 3 is 1 and would show
    // gem, yet coin is expected, as it is for -1. An index within range, 2 here, is kept.
    for (const Case& c : {Case{2, "chest"}, Case{7, "coin"}, Case{-1, "coin"}}) {
        SCOPED_TRACE(c.p);
        engine::GameObject* holder = engine::GameObject::Create("FlipBook");
        auto* image = holder->AddComponent<engine::Image>();
        auto* book = holder->AddComponent<LoopSpriteScript>();
        book->allSprite = {"coin", "gem", "chest"};
        book->reference = image;
        book->p = c.p;
        Frames(1);
        EXPECT_EQ(image->sprite, c.first);
        engine::test::EndWorld(runtime);
    }
}

TEST_F(SceneryAnimation, ADecorShakesWhenThePlayerWalksInAndOut) {
    BuildLevel();
    struct Decor {
        engine::Animator* animator;
        engine::ParticleSystem* leaf;
        ShakeDecorScript* script;
        const char* shake;
    };
    std::vector<Decor> decors;
    // Both strengths stand in one level, with the boxes ten units apart so that they do not
    // overlap. Each animator has both shake states, so picking the wrong one would show up as a
    // wrong state name.
    for (bool strong : {false, true}) {
        engine::GameObject* holder =
            TriggerBox(strong ? "Tree" : "Plant", {strong ? 110.0f : 100.0f, 0, 0}, {1, 2, 1});
        engine::Animator* animator = AnimatorWith(holder, {"idle", "ShakeElement", "StrongShake"});
        auto* leaf =
            engine::GameObject::Create("Leaf", holder)->AddComponent<engine::ParticleSystem>();
        leaf->Stop(true);
        // The script is given the leaf but no animator; it has to come by the one on its own
        // object.
        auto* decor = holder->AddComponent<ShakeDecorScript>();
        decor->strong = strong;
        decor->leaf = leaf;
        decors.push_back({animator, leaf, decor, strong ? "StrongShake" : "ShakeElement"});
    }
    Frames(1);
    for (const Decor& d : decors) {
        SCOPED_TRACE(d.shake);
        // Something other than the player passes by.
        TouchByOther(*d.script);
        Frames(1);
        EXPECT_EQ(d.animator->currentStateName(), "idle");
        EXPECT_FALSE(d.leaf->isPlaying());

        Touch(*d.script);
        Frames(1);
        EXPECT_EQ(d.animator->currentStateName(), d.shake);
        EXPECT_TRUE(d.leaf->isPlaying());

        // Puts both back to rest, since what the entry left behind would otherwise pass for what
        // the exit should cause.
        d.animator->Play("idle");
        d.leaf->Stop(true);
        Frames(1);
        d.script->OnTriggerExit(*mover);
        Frames(1);
        EXPECT_EQ(d.animator->currentStateName(), d.shake);
        EXPECT_TRUE(d.leaf->isPlaying());
    }
}

TEST_F(SceneryAnimation, ARelayCallsItsParentsOperationWithOneWhenThePlayerEnters) {
    engine::test::RegisterOnce(RegisterProbe);
    BuildLevel();
    engine::GameObject* parent = engine::GameObject::Create("Door");
    // Two probes on one parent, because the call has to reach both and not just the first one
    // found.
    auto* first = parent->AddComponent<RelayProbe>();
    auto* second = parent->AddComponent<RelayProbe>();
    engine::GameObject* holder = TriggerBox("Relay", {100, 0, 0}, {1, 2, 1});
    auto* relay = holder->AddComponent<OnTriggerChildScript>();
    relay->parentGo = parent;
    // The name is looked up when a touch comes, which is what lets the test swap in another one
    // further down.
    relay->nameFonction = "Hear";
    Frames(1);

    TouchByOther(*relay);
    EXPECT_TRUE(first->received.empty());
    Touch(*relay);
    EXPECT_EQ(first->received, std::vector<int>{1});
    EXPECT_EQ(second->received, std::vector<int>{1});

    // A parent that is gone, or an operation nobody has, is passed by.
    relay->nameFonction = "Nobody";
    Touch(*relay);
    EXPECT_EQ(first->received.size(), 1u);
    relay->parentGo = nullptr;
    Touch(*relay);
    EXPECT_EQ(first->received.size(), 1u);
}

TEST_F(SceneryAnimation, LateStartsWaitTheirDelayAfterTheFirstFrame) {
    // The animators: each held back until its delay has passed.
    engine::GameObject* a = engine::GameObject::Create("Late");
    engine::Animator* lateAnim = AnimatorWith(a, {"idle"});
    lateAnim->SetEnabled(false);
    a->AddComponent<LateAnimatorScript>()->offTime = 0.5f;

    engine::GameObject* b = engine::GameObject::Create("Delayed");
    engine::Animator* delayAnim = AnimatorWith(b, {"idle"});
    delayAnim->SetEnabled(false);
    b->AddComponent<DelayAnimatorScript>()->time = 1.0f;

    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    hidden->SetActive(false);
    // The script sits on an object of its own: an inactive object gets no frames, so it could not
    // wait out a delay to wake itself.
    auto* show = engine::GameObject::Create("Shower")->AddComponent<LateActivateScript>();
    show->go = hidden;
    show->time = 0.3f;

    // This frame starts all three waits. Counted from its end, the checks fall at 0.26 s and 0.32
    // s around the 0.3 s activation, at 0.46 s and 0.52 s around the 0.5 s animator, and at 1.04 s
    // for the 1 s one, which is also seen still off at 0.52 s.
    Frames(1);
    Seconds(0.26);
    EXPECT_FALSE(hidden->activeSelf());
    Seconds(0.06);
    EXPECT_TRUE(hidden->activeSelf());
    Seconds(0.14);
    EXPECT_FALSE(lateAnim->enabled());
    Seconds(0.06);
    EXPECT_TRUE(lateAnim->enabled());
    EXPECT_FALSE(delayAnim->enabled());
    Seconds(0.52);
    EXPECT_TRUE(delayAnim->enabled());
}

TEST_F(SceneryAnimation, ADelayedAnimatorStaysStillWhenAsleepAtItsTime) {
    for (bool asleep : {false, true}) {
        SCOPED_TRACE(asleep);
        engine::GameObject* holder = engine::GameObject::Create("Trap");
        engine::Animator* animator = AnimatorWith(holder, {"idle"});
        animator->SetEnabled(false);
        auto* sleep = holder->AddComponent<SleepScript>();
        auto* delay = holder->AddComponent<DelayAnimatorScript>();
        delay->time = 0.4f;
        delay->sleepScript = sleep;
        // The sleep flag is set only after the wait has begun. That it still decides the outcome
        // shows it is read when the 0.4 s are over, not when the script starts.
        Frames(2);
        sleep->sleep = asleep;
        Seconds(0.5);
        EXPECT_EQ(animator->enabled(), !asleep);
        engine::test::EndWorld(runtime);
    }
}

TEST_F(SceneryAnimation, AShownImageIsClearedJustAfterEachShowing) {
    engine::GameObject* holder = engine::GameObject::Create("Flash");
    auto* image = holder->AddComponent<engine::Image>();
    holder->AddComponent<ChangeColorScript>();
    Frames(1);
    EXPECT_EQ(image->color, glm::vec4(0.0f));

    image->color = glm::vec4(1.0f);
    // While the object is inactive the script gets no frame, so the white survives. Activating it
    // does not clear the colour on the spot either: that takes the next frame, and it happens on
    // this second showing as it did on the first.
    holder->SetActive(false);
    Frames(2);
    EXPECT_EQ(image->color, glm::vec4(1.0f));
    holder->SetActive(true);
    EXPECT_EQ(image->color, glm::vec4(1.0f));
    Frames(1);
    EXPECT_EQ(image->color, glm::vec4(0.0f));
}

TEST_F(SceneryAnimation, AModelSwitchesLooksAndSteelWinsOverVisible) {
    engine::Material seen;
    seen.color = {1, 1, 1, 1};
    engine::Material unseen;
    unseen.color = {1, 1, 1, 0};
    engine::Material metal;
    metal.color = {0.5f, 0.5f, 0.6f, 1};
    metal.shading = engine::ShadingKind::RimSpecular;

    // The steps are one continuous run on a single script, so each starts from the flags and
    // material the one before it left. Moving or removing a step changes what the later ones
    // should expect.
    struct Step {
        void (ChangeMaterialScript::*call)();
        const char* name;
        const engine::Material* expected;
        bool visible;
        bool steel;
    };
    // Steel and visible are separate flags. In steel, Visible shows metal but leaves the visible
    // flag as it was, while Invisible takes the metal off and keeps steel true. That is why the
    // eleventh row ends at unseen: the Visible in the tenth did not raise the flag, so RemoveSteel
    // finds it false.
    const std::vector<Step> steps{
        {&ChangeMaterialScript::Visible, "Visible while seen", &seen, true, false},
        {&ChangeMaterialScript::Invisible, "Invisible", &unseen, false, false},
        {&ChangeMaterialScript::Invisible, "Invisible again", &unseen, false, false},
        {&ChangeMaterialScript::Steel, "Steel while unseen", &metal, false, true},
        {&ChangeMaterialScript::RemoveSteel, "RemoveSteel while unseen", &unseen, false, false},
        {&ChangeMaterialScript::Visible, "Visible", &seen, true, false},
        {&ChangeMaterialScript::Steel, "Steel", &metal, true, true},
        {&ChangeMaterialScript::Visible, "Visible in steel", &metal, true, true},
        {&ChangeMaterialScript::Invisible, "Invisible in steel", &unseen, false, true},
        {&ChangeMaterialScript::Visible, "Visible in steel, unseen", &metal, false, true},
        {&ChangeMaterialScript::RemoveSteel, "RemoveSteel", &unseen, false, false},
        {&ChangeMaterialScript::RemoveSteel, "RemoveSteel again", &unseen, false, false},
    };
    engine::GameObject* holder = engine::GameObject::Create("Model");
    auto* renderer = holder->AddComponent<engine::MeshRenderer>();
    renderer->material = seen;
    auto* looks = holder->AddComponent<ChangeMaterialScript>();
    looks->myRenderer = renderer;
    // The order matters, as the script picks by position: seen, unseen, steel.
    looks->allMaterials = {seen, unseen, metal};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        (looks->*step.call)();
        EXPECT_EQ(renderer->material, *step.expected);
        EXPECT_EQ(looks->visible, step.visible);
        EXPECT_EQ(looks->steel, step.steel);
    }

    // A scene that gives fewer materials leaves the look as it is.
    looks->allMaterials = {seen};
    // With one material left and the model unseen, the entries that Steel and RemoveSteel would
    // pick are not there. Both calls have to leave the renderer alone, so it keeps the material
    // from the last step.
    looks->Steel();
    looks->RemoveSteel();
    EXPECT_EQ(renderer->material, unseen);
}

TEST_F(SceneryAnimation, ADoubleTakesOverTheFirstNewBoolOfTheOneItFollows) {
    struct Case {
        std::vector<const char*> followed;
        std::vector<const char*> own;
        const char* state;  // after the frame
        const char* set;    // the only bool set on the double, or null when it did nothing
    };
    // The first bool that is true on the leader and not yet on the double is taken, and the
    // double's others are cleared. In the third row walk is already shared, so die is next, and
    // walk and jump go false. Wall shows the walk state; slope leaves the double in idle. With
    // nothing new, as in the last two rows, the double is not touched: jump stays true though the
    // leader does not have it.
    const std::vector<Case> cases{
        {{"walk"}, {}, "walk", "walk"},
        {{"jump", "die"}, {}, "jump", "jump"},
        {{"walk", "die"}, {"walk", "jump"}, "die", "die"},
        {{"wall"}, {"jump"}, "walk", "wall"},
        {{"slope"}, {"walk"}, "idle", "slope"},
        {{"walk"}, {"walk"}, "idle", nullptr},
        {{}, {"jump"}, "idle", nullptr},
    };
    const std::vector<const char*> bools{"walk", "jump", "die", "wall", "slope"};
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        engine::GameObject* leader = engine::GameObject::Create("Leader");
        engine::Animator* followed = CharacterAnimator(leader, {"idle"});
        engine::GameObject* shadow = engine::GameObject::Create("Double");
        engine::Animator* own = CharacterAnimator(shadow, {"idle", "walk", "jump", "die"});
        auto* copy = shadow->AddComponent<CopyAnimScript>();
        copy->followAnim = followed;
        for (const char* name : c.followed) {
            followed->SetBool(name, true);
        }
        for (const char* name : c.own) {
            own->SetBool(name, true);
        }
        Frames(1);
        EXPECT_EQ(own->currentStateName(), c.state);
        if (c.set) {
            for (const char* name : bools) {
                // Compared as text through string_view; == on two plain char pointers would
                // compare addresses.
                EXPECT_EQ(own->GetBool(name), std::string_view(name) == c.set) << name;
            }
        } else {
            for (const char* name : c.own) {
                EXPECT_TRUE(own->GetBool(name)) << name;
            }
        }
        engine::test::EndWorld(runtime);
    }
}

TEST_F(SceneryAnimation, ExtractedMeshesMoveUnderTheTargetWhereTheyStand) {
    // A renderer sits at three depths: on the model, on its child, and on a grandchild under a
    // joint that has none. Only the last two may move; the joint, having no mesh, stays with the
    // model.
    engine::GameObject* model = engine::GameObject::Create("Model");
    model->transform().SetPosition({5, 0, 0});
    model->AddComponent<engine::MeshRenderer>();
    engine::GameObject* arm = engine::GameObject::Create("Arm", model);
    arm->transform().SetLocalPosition({1, 0, 0});
    arm->AddComponent<engine::MeshRenderer>();
    engine::GameObject* joint = engine::GameObject::Create("Joint", model);
    engine::GameObject* hand = engine::GameObject::Create("Hand", joint);
    hand->transform().SetLocalPosition({0, 2, 0});
    hand->AddComponent<engine::MeshRenderer>();
    // Hidden parts count as well: if the search skipped inactive objects, allItem would hold one
    // entry.
    hand->SetActive(false);
    engine::GameObject* target = engine::GameObject::Create("Debris");
    auto* extract = model->AddComponent<ExtractMeshScript>();
    extract->target = target;
    Frames(1);

    extract->ExtractMesh();
    ASSERT_EQ(extract->allItem.size(), 2u);
    EXPECT_EQ(arm->transform().parent(), &target->transform());
    EXPECT_EQ(hand->transform().parent(), &target->transform());
    EXPECT_EQ(model->transform().parent(), nullptr);
    EXPECT_EQ(joint->transform().parent(), &model->transform());
    // World positions survive the change of parent. The arm stood at 5 + 1 = 6 on x, and the hand
    // at (5, 2, 0) through a joint with no offset. Keeping the local offsets instead would put the
    // arm at 1 on x under a target at the origin.
    EXPECT_EQ(arm->transform().position(), glm::vec3(6, 0, 0));
    EXPECT_EQ(hand->transform().position(), glm::vec3(5, 2, 0));
}

TEST_F(SceneryAnimation, TheShippedPlantShakesAndTheFlipBookTurns) {
    BuildLevel();
    engine::GameObject* plant =
        engine::Instantiate("ShakingPlant", {100, 0, 0}, glm::quat(1, 0, 0, 0));
    engine::GameObject* book = engine::Instantiate("FlipBook");
    ASSERT_NE(plant, nullptr);
    ASSERT_NE(book, nullptr);
    auto* decor = plant->GetComponent<ShakeDecorScript>();
    ASSERT_NE(decor, nullptr);
    ASSERT_TRUE(decor->leaf);
    ASSERT_TRUE(decor->myAnimator);
    auto* image = book->GetComponent<engine::Image>();
    Frames(1);
    EXPECT_EQ(image->sprite, "coin");

    Touch(*decor);
    Frames(1);
    EXPECT_EQ(decor->myAnimator->currentStateName(), "ShakeElement");
    EXPECT_TRUE(decor->leaf->isPlaying());
    // The book's turns are due 0.3 s and 0.6 s after its first frame. The frame spent on the touch
    // puts these two checks at 0.32 s and 0.62 s, one frame past each turn.
    Seconds(0.3);
    EXPECT_EQ(image->sprite, "gem");
    Seconds(0.3);
    EXPECT_EQ(image->sprite, "chest");
    // The sway ends back at rest.
    Seconds(1.0);
    EXPECT_EQ(decor->myAnimator->currentStateName(), "idle");
    // Whatever was logged along the way becomes a failure with its text, so a complaint about the
    // shipped content cannot pass unnoticed.
    for (const std::string& line : logLines) {
        ADD_FAILURE() << line;
    }
}

TEST_F(SceneryAnimation, ASceneWiresEveryPieceByName) {
    const auto path = dataFolder.Path() / "scenery.json";
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before the loader opens it. In the fields a reference is just an object name: the field's
    // type decides whether Model means the object, its MeshRenderer or its SleepScript.
    std::ofstream(path) << R"({
      "name": "scenery",
      "objects": [
        {"name": "Tirlo", "components": [{"type": "Animator"}]},
        {"name": "Model", "components": [
          {"type": "MeshRenderer"},
          {"type": "SleepScript"},
          {"type": "ChangeMaterialScript", "fields": {
            "myRenderer": "Model", "visible": false, "steel": true,
            "allMaterials": [{"color": [1, 0, 0, 1]}, {"color": [0, 1, 0, 0]},
                             {"shading": "RimSpecular"}]}},
          {"type": "ExtractMeshScript", "fields": {"target": "Debris"}},
          {"type": "DelayAnimatorScript", "fields": {"time": 2.5, "sleepScript": "Model"}},
          {"type": "LateAnimatorScript", "fields": {"offTime": 1.5}},
          {"type": "CopyAnimScript", "fields": {"followAnim": "Tirlo"}},
          {"type": "AxeScript"}, {"type": "ShowShapeScript"}, {"type": "EnableSceneScript"}]},
        {"name": "Relay", "components": [
          {"type": "OnTriggerChildScript", "fields": {"parentGo": "Model", "nameFonction": "Steel"}},
          {"type": "LateActivateScript", "fields": {"go": "Debris", "time": 0.75}},
          {"type": "Image"}, {"type": "ChangeColorScript"}]},
        {"name": "Debris"}
      ]
    })";
    runtime.Adopt(engine::SceneLoader(GLUBBARA_CONTENT_DIR).LoadSceneFile(path.string()));
    engine::GameObject* model = engine::GameObject::Find("Model");
    engine::GameObject* relayObject = engine::GameObject::Find("Relay");
    engine::GameObject* debris = engine::GameObject::Find("Debris");
    ASSERT_NE(model, nullptr);
    ASSERT_NE(relayObject, nullptr);

    auto* looks = model->GetComponent<ChangeMaterialScript>();
    ASSERT_NE(looks, nullptr);
    EXPECT_EQ(looks->myRenderer.get(), model->GetComponent<engine::MeshRenderer>());
    ASSERT_EQ(looks->allMaterials.size(), 3u);
    EXPECT_EQ(looks->allMaterials[2].shading, engine::ShadingKind::RimSpecular);
    EXPECT_FALSE(looks->visible);
    EXPECT_TRUE(looks->steel);
    EXPECT_EQ(model->GetComponent<ExtractMeshScript>()->target.get(), debris);
    auto* delay = model->GetComponent<DelayAnimatorScript>();
    EXPECT_EQ(delay->time, 2.5f);
    EXPECT_EQ(delay->sleepScript.get(), model->GetComponent<SleepScript>());
    EXPECT_EQ(model->GetComponent<LateAnimatorScript>()->offTime, 1.5f);
    EXPECT_EQ(model->GetComponent<CopyAnimScript>()->followAnim.get(),
              engine::GameObject::Find("Tirlo")->GetComponent<engine::Animator>());
    EXPECT_NE(model->GetComponent<AxeScript>(), nullptr);
    EXPECT_NE(model->GetComponent<EnableSceneScript>(), nullptr);
    // The scene gives no player field, so the script has to find Tirlo by itself.
    EXPECT_EQ(model->GetComponent<ShowShapeScript>()->player.get(),
              engine::GameObject::Find("Tirlo"));

    auto* relay = relayObject->GetComponent<OnTriggerChildScript>();
    EXPECT_EQ(relay->parentGo.get(), model);
    // The relay's message reaches the model's operation by its registered name.
    looks->steel = false;
    // Steel was loaded as true and has just been lowered, so that the call's effect can be seen.
    // The argument 1 goes along although Steel takes none, and that must not keep the call from
    // arriving.
    model->SendMessage(relay->nameFonction, 1);
    EXPECT_TRUE(looks->steel);
    EXPECT_EQ(looks->myRenderer->material.shading, engine::ShadingKind::RimSpecular);
    auto* late = relayObject->GetComponent<LateActivateScript>();
    EXPECT_EQ(late->go.get(), debris);
    EXPECT_EQ(late->time, 0.75f);
    EXPECT_NE(relayObject->GetComponent<ChangeColorScript>()->myImage.get(), nullptr);
}

}  // namespace
}  // namespace game::test
