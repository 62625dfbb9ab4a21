/*
 * Checks how clicks reach the operations bound to buttons, from a single binding up to buttons
 * loaded from scene JSON. The fixture keeps two objects with recording receivers, so a test reads
 * from their call lists which button fired and how often. Clicks enter the UI system by object
 * path, by screen point or as a pointer press and release, and ClickResult tells why one was
 * refused. On the 1920x1080 test screen one canvas unit is one pixel and y grows upwards, so an
 * element at (x, y) from the canvas centre is hit at (960 + x, 540 + y).
 */
#include "UiTestSupport.h"

#include "engine/core/Time.h"
#include "engine/data/ContentError.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace engine::uitest {
namespace {

class ClickTest : public UiTest {
protected:
    // A button of 200x100 at `position` from the canvas centre that calls Ping on `target`.
    Button* MakeButton(const std::string& name, GameObject* parent, glm::vec2 position,
                       GameObject* target) {
        // The button gets no Image: its own rect is enough to catch a pointer.
        GameObject* o = MakeRect(name, parent, position, {200, 100});
        Button* b = o->AddComponent<Button>();
        // Ping takes no argument, hence the empty one. The binding sits at onClick[0], where a
        // test can replace it.
        b->onClick.push_back(PersistentCall{Ref<GameObject>(target), "Ping", {}});
        return b;
    }
    UiSystem& ui() { return runtime.GetOrCreateSystem<UiSystem>(); }

    // These initialisers run after the UiTest constructor, so the runtime exists and the test
    // types are registered before the first object is created.
    GameObject* target = GameObject::Create("Target");
    Receiver* receiver = target->AddComponent<Receiver>();
    GameObject* other = GameObject::Create("Other");
    Receiver* otherReceiver = other->AddComponent<Receiver>();
};

TEST_F(ClickTest, BindingCallsTheOperationOnEveryComponentThatHasIt) {
    Receiver* second = target->AddComponent<Receiver>();
    target->AddComponent<Bystander>();
    PersistentCall open{Ref<GameObject>(target), "Open", 3};
    // Invoke returns how many components it called: the two Receivers count, the Bystander does
    // not.
    EXPECT_EQ(open.Invoke(), 2);
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Open 3"});
    EXPECT_EQ(second->calls, std::vector<std::string>{"Open 3"});

    PersistentCall say{Ref<GameObject>(target), "Say", std::string("hello")};
    target->SetActive(false);  // bindings reach inactive targets, as direct calls would
    EXPECT_EQ(say.Invoke(), 2);
    EXPECT_EQ(receiver->calls.back(), "Say hello");

    // SetActive acts on the object itself, so it counts once however many components there are.
    // The target was switched off above, so finding it active again proves the call went through.
    PersistentCall show{Ref<GameObject>(target), PersistentCall::kSetActive, true};
    EXPECT_EQ(show.Invoke(), 1);
    EXPECT_TRUE(target->activeSelf());

    // A 2-vector payload reaches vector operations; the fixed argument is for the others.
    PersistentCall moved{Ref<GameObject>(target), "Moved", {}};
    EXPECT_EQ(moved.Invoke(glm::vec2(0.5f, -1.0f)), 2);
    EXPECT_EQ(receiver->vectors, std::vector<glm::vec2>{glm::vec2(0.5f, -1.0f)});

    // The binding refers to its target without keeping it usable: right after Destroy, with no
    // Step in between, it finds nothing to call and returns 0.
    Destroy(target);
    EXPECT_EQ(open.Invoke(), 0);
}

// Every button here targets the same receiver, so the single "Open 7" at the end also proves that
// the refused clicks called nothing.
TEST_F(ClickTest, ClickPathCallsTheBoundOperationWithItsArgumentOrSaysWhyNot) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {800, 600});
    Button* play = MakeButton("Play", panel, {0, 0}, target);
    play->onClick[0] = PersistentCall{Ref<GameObject>(target), "Open", 7};
    Button* locked = MakeButton("Locked", panel, {0, 200}, target);
    locked->isInteractable = false;
    Button* hidden = MakeButton("Hidden", panel, {0, -200}, target);
    // An inactive object and, below, a disabled Button component on an active object both give
    // Inactive.
    hidden->gameObject().SetActive(false);
    Button* off = MakeButton("Off", panel, {300, 0}, target);
    off->SetEnabled(false);
    // This has a RectTransform but no Button, so its path is found and yet cannot be clicked.
    MakeRect("Label", panel, {0, 0}, {10, 10});

    struct Case {
        const char* path;
        ClickResult result;
    };
    const Case cases[] = {
        {"Canvas/Panel/Play", ClickResult::Clicked},
        {"Canvas/Panel/Locked", ClickResult::NotInteractable},
        {"Canvas/Panel/Hidden", ClickResult::Inactive},
        {"Canvas/Panel/Off", ClickResult::Inactive},
        {"Canvas/Panel/Label", ClickResult::NotClickable},
        {"Canvas/Panel/Nope", ClickResult::NotFound},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui().ClickPath(c.path), c.result) << c.path;
    }
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Open 7"});
}

// A pause menu must answer while game time stands still, so each way of clicking is tried once at
// scale zero: by path, by point, and by press and release with a Step between them.
TEST_F(ClickTest, ClicksWorkAtTimeScaleZero) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeButton("Resume", canvas, {0, 0}, target);
    Time::SetTimeScale(0.0f);
    runtime.Step(0.02);
    EXPECT_EQ(ui().ClickPath("Canvas/Resume"), ClickResult::Clicked);
    EXPECT_EQ(ui().Click({960, 540}), ClickResult::Clicked);
    ui().PointerDown(0, {960, 540});
    runtime.Step(0.02);
    // The release is 5 pixels off the press in both directions but still on the button, which
    // spans (860, 490) to (1060, 590).
    ui().PointerUp(0, {965, 545});
    EXPECT_EQ(receiver->calls.size(), 3u);
}

TEST_F(ClickTest, APointReachesOnlyTheTopmostElement) {
    GameObject* back = MakeCanvas("Back", 0);
    GameObject* front = MakeCanvas("Front", 5);
    // Created first but on the higher canvas: drawn over everything on "Back".
    MakeButton("High", front, {-400, 0}, other);
    // Under spans x 860 to 1060 and Over 910 to 1110, so the click at x = 960 lies on both and
    // sibling order decides.
    MakeButton("Under", back, {0, 0}, other);
    MakeButton("Over", back, {50, 0}, target);  // later sibling: on top of "Under"
    MakeButton("Low", back, {-400, 0}, target);
    // A greyed-out button keeps the press from the one under it.
    MakeButton("Beneath", back, {400, 0}, other);
    Button* grey = MakeButton("Grey", back, {400, 0}, target);
    grey->isInteractable = false;
    // A plain panel drawn over a button hides it from the pointer.
    MakeButton("Veiled", back, {700, 0}, other);
    GameObject* veil = MakeRect("Veil", back, {700, 0}, {200, 1080});
    veil->AddComponent<Image>();
    // A label over a button and an icon inside it let the press through to the button.
    GameObject* label = MakeRect("Label", back, {0, 0}, {100, 100});
    label->AddComponent<Text>()->text = "PLAY";
    // The icon is a child of Grey, so a hit on its Image counts for Grey. The veil's Image has no
    // button above it in the hierarchy, so it blocks the press instead.
    GameObject* icon = MakeRect("Icon", &grey->gameObject(), {0, 0}, {50, 50});
    icon->AddComponent<Image>();

    EXPECT_EQ(ui().Click({960, 540}), ClickResult::Clicked);           // Over
    EXPECT_EQ(ui().Click({560, 540}), ClickResult::Clicked);           // High
    EXPECT_EQ(ui().Click({1360, 540}), ClickResult::NotInteractable);  // Grey, via Icon
    EXPECT_EQ(ui().Click({1660, 540}), ClickResult::Blocked);          // Veil
    EXPECT_EQ(ui().Click({100, 100}), ClickResult::NothingThere);
    // Over accounts for this Ping and High for the other. Under, Beneath and Veiled also call the
    // other receiver, so a press leaking through to one of them would show up as an extra entry.
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Ping"});
    EXPECT_EQ(otherReceiver->calls, std::vector<std::string>{"Ping"});

    // Order 10 now beats Front's 5, and the next click follows it without a Step in between.
    back->GetComponent<Canvas>()->sortingOrder = 10;
    EXPECT_EQ(ui().Click({560, 540}), ClickResult::Clicked);  // now Low
    EXPECT_EQ(receiver->calls.size(), 2u);
}

TEST_F(ClickTest, ANestedCanvasThatSortsApartCoversWhatItsParentDrawsAfterIt) {
    // A pop-up inside a section that sits 300 units right, and a bar drawn after the section
    // over the pop-up's button.
    GameObject* menu = MakeCanvas("Menu");
    GameObject* section = MakeRect("Section", menu, {300, 0}, {800, 600});
    GameObject* popUp = MakeRect("PopUp", section, {0, 0}, {800, 600});
    Canvas* nested = popUp->AddComponent<Canvas>();
    // The order has no effect until overrideSorting is set. Until then the pop-up draws in its
    // place within Menu, and Bar, a later sibling of Section, covers it.
    nested->sortingOrder = 1;
    Button* close = MakeButton("Close", popUp, {0, 0}, target);
    GameObject* bar = MakeRect("Bar", menu, {300, 0}, {400, 200});
    bar->AddComponent<Image>();
    // The section's 300 units put Close at 960 + 300 = 1260, inside Bar, which spans x 1060 to
    // 1460.
    const glm::vec2 onClose{1260, 540};

    EXPECT_EQ(ui().Click(onClose), ClickResult::Blocked);
    nested->overrideSorting = true;
    // In its own turn, still where its section puts it.
    EXPECT_EQ(ui().Click(onClose), ClickResult::Clicked);
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Ping"});
    std::vector<GameObject*> order;
    // The draw order runs from back to front, so its last entry is the topmost element.
    ui().CollectDrawOrder(order);
    EXPECT_EQ(order.back(), &close->gameObject());

    // It sorts among the root canvases: one of a higher order covers it.
    GameObject* front = MakeCanvas("Front", 2);
    MakeRect("Veil", front, {0, 0}, {1920, 1080})->AddComponent<Image>();
    EXPECT_EQ(ui().Click(onClose), ClickResult::Blocked);
    front->SetActive(false);
    // Hidden with its parents: an inactive section or a switched-off parent canvas.
    bar->SetActive(false);
    section->SetActive(false);
    EXPECT_EQ(ui().Click(onClose), ClickResult::NothingThere);
    // The section comes back first, so that the disabled parent canvas alone accounts for the next
    // miss.
    section->SetActive(true);
    menu->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(ui().Click(onClose), ClickResult::NothingThere);
    EXPECT_EQ(receiver->calls.size(), 1u);
}

// A spans y 490 to 590 and B 790 to 890. Pointer 0 goes from A to B and clicks neither; pointer 1
// moves 40 right and 20 up, stays on A and gives the one call.
TEST_F(ClickTest, APressOnlyClicksWhenReleasedOverTheSameButton) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeButton("A", canvas, {0, 0}, target);
    MakeButton("B", canvas, {0, 300}, other);
    ui().PointerDown(0, {960, 540});
    ui().PointerMove(0, {960, 700});
    ui().PointerUp(0, {960, 840});  // released on B
    ui().PointerDown(1, {960, 540});
    ui().PointerUp(1, {1000, 560});
    EXPECT_EQ(receiver->calls.size(), 1u);
    EXPECT_TRUE(otherReceiver->calls.empty());
}

class SceneBindingTest : public ClickTest {
protected:
    // Loads a small scene with `bindings` pasted in as the value of onClick, so it must be a JSON
    // array. The caller owns the returned objects until it hands them to the runtime.
    std::vector<std::unique_ptr<GameObject>> Load(const std::string& bindings) {
        std::string json = R"({"objects": [
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Panel", "components": [{"type": "UiTestReceiver"}]},
            {"name": "Button", "components": [
              {"type": "RectTransform"},
              {"type": "Button", "fields": {"onClick": )" +
                           bindings + R"(}}]}]}]})";
        // Scene files are cached by path: every load gets its own file.
        static int serial = 0;
        // The process id keeps test processes running side by side apart, and the serial keeps
        // loads within one process apart.
        path = std::filesystem::temp_directory_path() /
               ("glubbara_ui_binding_" + std::to_string(::getpid()) + "_" +
                std::to_string(serial++) + ".json");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the loader reads it.
        std::ofstream(path) << json;
        // Removes the file after the return expression has been evaluated, and also when loading
        // throws, as the bad bindings make it do.
        struct Remover {
            std::filesystem::path file;
            ~Remover() { std::filesystem::remove(file); }
        } remover{path};
        return SceneLoader(GLUBBARA_CONTENT_DIR).LoadSceneFile(path.string());
    }
    std::filesystem::path path;
};

TEST_F(SceneBindingTest, ScenesBindClicksByPathWithAnArgument) {
    auto staged = Load(R"([{"target": "Canvas/Panel", "operation": "Open", "int": 3},
                           {"target": "Canvas/Panel", "operation": "Say", "string": "hi"}])");
    // The loaded objects must be adopted before the button can be clicked or the panel found by
    // path.
    runtime.Adopt(std::move(staged));
    EXPECT_EQ(ui().ClickPath("Canvas/Button"), ClickResult::Clicked);
    auto* panel = GameObject::Find("Canvas/Panel")->GetComponent<Receiver>();
    // Both bindings of the one button run, in the order the scene lists them.
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"Open 3", "Say hi"}));
}

// The error must come from loading itself, before any click. The fourth case gives two arguments
// to one binding, and the fifth names a target that is not in the scene.
TEST_F(SceneBindingTest, BadBindingsAreContentErrors) {
    const char* bad[] = {
        R"([{"target": "Canvas/Panel", "operation": "Close"}])",           // no such operation
        R"([{"target": "Canvas/Panel", "operation": "Open", "num": 3}])",  // unknown key
        R"([{"target": "Canvas/Panel"}])",                                 // no operation
        R"([{"target": "Canvas/Panel", "operation": "Open", "int": 1, "string": "x"}])",
        R"([{"target": "Canvas/Nowhere", "operation": "Open"}])",
    };
    for (const char* bindings : bad) {
        EXPECT_THROW(Load(bindings), ContentError) << bindings;
    }
}

}  // namespace
}  // namespace engine::uitest
