/*
 * Exercises the object model: lookup by name, tag and hierarchy, deferred destruction and the
 * references that notice it, messages sent by name, and what survives a scene unload. Most tests
 * build a few objects in the fixture's runtime, change them and step a frame where destruction has
 * to take effect. The receiving component's operations are registered once beforehand, since
 * messages find them by their registered names. The event and random tests at the end need no
 * runtime.
 */
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeBuilder.h"
#include "tests/support/RegisterOnce.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

class Receiver : public Component {
public:
    void Ping() { calls.push_back("Ping"); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    void Update() override { ++updates; }
    std::vector<std::string> calls;
    int updates = 0;
};

class Other : public Component {};

// Counts in statics because the instance is gone by the time the test looks at the numbers.
class SelfDestroyer : public Component {
public:
    void Awake() override {
        ++awakes;
        Destroy(&gameObject());
    }
    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    static inline int awakes = 0, enables = 0, starts = 0, updates = 0;
};

// SendMessage finds an operation by the string given here, not by the C++ method name, so a new
// message needs its own entry.
void RegisterTestTypes() {
    TypeRegistry::Instance()
        .Register<Receiver>("Receiver")
        .Operation("Ping", &Receiver::Ping)
        .Operation("Count", &Receiver::Count);
}

class ObjectModelTest : public ::testing::Test {
protected:
    void SetUp() override { test::RegisterOnce(RegisterTestTypes); }
    Runtime runtime;
};

TEST_F(ObjectModelTest, FindAndFindWithTagSeeActiveObjectsOnly) {
    GameObject* a = GameObject::Create("LevelData");
    a->SetTag("Player");
    EXPECT_EQ(GameObject::Find("LevelData"), a);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("LevelData"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    a->SetActive(true);
    // Lookup has to follow a rename at once: the old name stops matching and the new one starts.
    a->SetName("Renamed");
    EXPECT_EQ(GameObject::Find("LevelData"), nullptr);
    EXPECT_EQ(GameObject::Find("Renamed"), a);

    GameObject* parent = GameObject::Create("Canvas");
    GameObject* child = GameObject::Create("Panel", parent);
    EXPECT_EQ(GameObject::Find("Canvas/Panel"), child);
    // Switching the parent off hides the child from Find but leaves the child's own flag set, so
    // activeInHierarchy and activeSelf differ.
    parent->SetActive(false);
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(ObjectModelTest, GetComponentInChildrenSkipsInactiveUnlessAsked) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", a);
    Receiver* ra = a->AddComponent<Receiver>();
    Receiver* rb = b->AddComponent<Receiver>();
    root->AddComponent<Other>();
    EXPECT_EQ(root->GetComponentInChildren<Receiver>(), ra);
    EXPECT_EQ(root->GetComponentsInChildren<Receiver>().size(), 2u);
    // Switching off "a" hides "b" below it as well, so the search from the root finds neither
    // unless inactive objects are asked for.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Receiver>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Receiver>(true), ra);
    EXPECT_EQ(root->GetComponentsInChildren<Receiver>(true).size(), 2u);
    // The upward search starts at "b", passes the inactive "a" and finds the component on the
    // root, while plain GetComponent looks at its own object only.
    EXPECT_EQ(b->GetComponentInParent<Other>(), root->GetComponent<Other>());
    EXPECT_EQ(rb->GetComponent<Other>(), nullptr);
}

TEST_F(ObjectModelTest, RefsReadEmptyOnceTargetIsDestroyedWithItsChildren) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    Ref<GameObject> parentRef(parent);
    Ref<Receiver> receiverRef(child->AddComponent<Receiver>());
    // Marking the parent takes its children along. Find stops seeing them at once, but the
    // references stay set until the frame ends.
    Destroy(parent);
    EXPECT_TRUE(receiverRef);  // until the end of the frame
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    runtime.Step(0.02);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(receiverRef);
    EXPECT_EQ(runtime.objects().size(), 0u);
}

TEST_F(ObjectModelTest, DestroyingAComponentKeepsItsObject) {
    GameObject* a = GameObject::Create("a");
    Receiver* r = a->AddComponent<Receiver>();
    Ref<Receiver> ref(r);
    runtime.Step(0.02);
    EXPECT_EQ(r->updates, 1);
    Destroy(r);
    runtime.Step(0.02);
    EXPECT_FALSE(ref);
    EXPECT_EQ(a->GetComponent<Receiver>(), nullptr);
    EXPECT_EQ(GameObject::Find("a"), a);
}

TEST_F(ObjectModelTest, DuplicateThatDestroysItselfInAwakeNeverRuns) {
    // Statics outlive a test, so they are cleared in case it runs more than once in a process.
    SelfDestroyer::awakes = SelfDestroyer::enables = SelfDestroyer::starts =
        SelfDestroyer::updates = 0;
    GameObject* a = GameObject::Create("dup");
    a->AddComponent<SelfDestroyer>();
    // The first step lets the destruction take effect; the second would expose a Start or Update
    // that came late.
    runtime.Step(0.02);
    runtime.Step(0.02);
    EXPECT_EQ(SelfDestroyer::awakes, 1);
    EXPECT_EQ(SelfDestroyer::enables, 0);
    EXPECT_EQ(SelfDestroyer::starts, 0);
    EXPECT_EQ(SelfDestroyer::updates, 0);
    EXPECT_EQ(GameObject::Find("dup"), nullptr);
}

TEST_F(ObjectModelTest, SendMessageReachesRegisteredOperationsAndBroadcastReachesChildren) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    Receiver* onRoot = root->AddComponent<Receiver>();
    root->AddComponent<Other>();  // lacks the operation: ignores it
    Receiver* onChild = child->AddComponent<Receiver>();
    onChild->SetEnabled(false);  // disabled components still receive messages

    root->SendMessage("Ping");
    // The argument is handed to the operation, and the child gets nothing because SendMessage
    // stays on the object it is called on.
    root->SendMessage("Count", 7);
    root->SendMessage("Missing");
    EXPECT_EQ(onRoot->calls, (std::vector<std::string>{"Ping", "Count 7"}));
    EXPECT_TRUE(onChild->calls.empty());

    // With no argument given, the int parameter arrives as 0. The child hears this although its
    // component is disabled.
    root->BroadcastMessage("Count");
    EXPECT_EQ(onChild->calls, (std::vector<std::string>{"Count 0"}));

    // An inactive object is skipped, unlike a disabled component, so the child's count of calls
    // stays at one.
    child->SetActive(false);
    root->BroadcastMessage("Ping");
    EXPECT_EQ(onChild->calls.size(), 1u);
}

TEST_F(ObjectModelTest, DontDestroyOnLoadSurvivesUnload) {
    GameObject* kept = GameObject::Create("kept");
    GameObject* keptChild = GameObject::Create("keptChild", kept);
    GameObject* gone = GameObject::Create("gone");
    Ref<GameObject> goneRef(gone);
    DontDestroyOnLoad(keptChild);  // applies to its root
    runtime.UnloadSceneObjects();
    // The unload destroys "gone" right away, with no step in between, while marking the child has
    // kept its whole tree.
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(GameObject::Find("kept"), kept);
    EXPECT_EQ(GameObject::Find("keptChild"), keptChild);
}

TEST(EventTest, SubscribersAddedOrRemovedWhileRaisingAreHandledSafely) {
    Event<int> event;
    event.Raise(1);  // empty: nothing happens
    std::vector<int> seen;
    // Captured by reference, so the first handler sees the token that is assigned only after it
    // has subscribed.
    Event<int>::Token second = 0;
    event.Subscribe([&](int v) {
        seen.push_back(v);
        event.Unsubscribe(second);
        event.Subscribe([&](int w) { seen.push_back(100 + w); });
    });
    second = event.Subscribe([&](int v) { seen.push_back(-v); });
    // The first handler logs 1, removes the second before its turn and adds a third, which waits
    // for the next raise. That leaves just {1}.
    event.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    seen.clear();
    // Now the first handler logs 2 and the one added last time logs 102. Removing the same token
    // again does nothing, and the handler added in this raise stays silent.
    event.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 102}));
}

TEST(EventTest, MemberSubscriptionsUnsubscribeByOwnerAndFunction) {
    struct Panel {
        void Close() { ++closed; }
        void Other() { ++others; }
        int closed = 0, others = 0;
    };
    Event<> onEscape;
    Panel a, b;
    onEscape.Subscribe(&a, &Panel::Close);
    onEscape.Subscribe(&a, &Panel::Other);
    onEscape.Subscribe(&b, &Panel::Close);
    // Owner and function must both match, so this leaves the other method of "a" and the same
    // method of "b" subscribed, two of the three.
    onEscape.Unsubscribe(&a, &Panel::Close);
    onEscape.Raise();
    EXPECT_EQ(a.closed, 0);
    EXPECT_EQ(a.others, 1);
    EXPECT_EQ(b.closed, 1);
    EXPECT_EQ(onEscape.count(), 2u);
}

TEST(RandomTest, SeededSequencesRepeatAndRangesHoldTheirBounds) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(Random::Range(0, 100));
    }
    // The same seed has to replay the same twenty numbers from the start.
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Random::Range(0, 100), first[i]);
    }
    std::set<int> values;
    // The int range leaves out its upper bound, giving the five values -2 to 2, while the float
    // range may reach its own. With 2000 draws, missing one of the five is all but impossible, so
    // the set's size is a fair check.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        values.insert(v);
        float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_EQ(values.size(), 5u);
    // An empty int range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace engine
