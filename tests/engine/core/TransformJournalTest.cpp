// The change journal that lets each system re-read only what moved, and the cached world
// matrices that go with it.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformJournal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Holds two readers of the same journal, so that a test can let one read on while the other waits.
class TransformJournalTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, so the runtime exists before either
    // reader is opened. The destructor body closes both readers before the runtime goes.
    TransformJournalTest() : first(TransformJournal::Open()), second(TransformJournal::Open()) {}
    ~TransformJournalTest() override {
        TransformJournal::Close(first);
        TransformJournal::Close(second);
    }

    // Gives only what this call added, as the list starts empty each time. The flag passed out
    // through complete is false when the reader has missed changes and the list cannot be relied
    // on to name everything that moved; a caller that does not care leaves it null.
    static std::vector<Transform*> Read(TransformJournal::Reader reader, bool* complete = nullptr) {
        std::vector<Transform*> out;
        bool whole = TransformJournal::Read(reader, out);
        if (complete) {
            *complete = whole;
        }
        return out;
    }
    // Matches by address, so two transforms with equal poses are still told apart.
    static bool Holds(const std::vector<Transform*>& list, const Transform& t) {
        return std::find(list.begin(), list.end(), &t) != list.end();
    }

    Runtime runtime;
    TransformJournal::Reader first;
    TransformJournal::Reader second;
};

TEST_F(TransformJournalTest, EachReaderSeesEveryChangeOnceAtItsOwnPace) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // Brings both readers up to date, so that anything journalled while the objects were made
    // cannot blur the checks below.
    Read(first);
    Read(second);

    a->transform().SetLocalPosition({1, 0, 0});
    auto seen = Read(first);
    EXPECT_TRUE(Holds(seen, a->transform()));
    EXPECT_FALSE(Holds(seen, b->transform()));
    // Set again after the first reader read it: that reader sees it anew; the second, which
    // has not read yet, sees it however often it was set.
    a->transform().SetLocalPosition({2, 0, 0});
    b->SetLayer(5);
    seen = Read(first);
    EXPECT_TRUE(Holds(seen, a->transform()));
    EXPECT_TRUE(Holds(seen, b->transform())) << "a new layer is journalled like a move";
    EXPECT_TRUE(Read(first).empty());
    seen = Read(second);
    EXPECT_TRUE(Holds(seen, a->transform()));
    EXPECT_TRUE(Holds(seen, b->transform()));
    EXPECT_TRUE(Read(second).empty());
}

TEST_F(TransformJournalTest, ADestroyedTransformIsNeverHandedOut) {
    GameObject* doomed = GameObject::Create("Doomed");
    GameObject* kept = GameObject::Create("Kept");
    Read(first);
    Read(second);
    doomed->transform().SetLocalPosition({1, 0, 0});
    // The first reader has now seen one change of the doomed transform and will have a second one
    // waiting; the second reader has read neither.
    Read(first);
    doomed->transform().SetLocalPosition({2, 0, 0});
    kept->transform().SetLocalPosition({1, 0, 0});
    // Taken beforehand, as the object cannot be asked for its transform once it is destroyed.
    Transform* gone = &doomed->transform();
    runtime.Destroy(*doomed);
    // Carries out the destruction now instead of waiting for a frame to do it.
    runtime.FlushDestroyed();
    for (TransformJournal::Reader reader : {first, second}) {
        auto seen = Read(reader);
        EXPECT_FALSE(Holds(seen, *gone));
        // The change beside the dropped one must still arrive.
        EXPECT_TRUE(Holds(seen, kept->transform()));
    }
}

TEST_F(TransformJournalTest, MoreChangesThanItHoldsTellReadersToReReadEverything) {
    std::vector<GameObject*> objects;
    // Ten more objects than the journal has room for, each moved once below, so the changes
    // outnumber the capacity without any transform being counted twice.
    for (size_t i = 0; i < TransformJournal::kCapacity + 10; ++i) {
        objects.push_back(GameObject::Create("O"));
    }
    Read(first);
    Read(second);
    for (GameObject* o : objects) {
        o->transform().SetLocalPosition({1, 0, 0});
        // The first reader keeps up; the second falls behind.
        Read(first);
    }
    bool complete = false;
    Read(first, &complete);
    EXPECT_TRUE(complete);
    // The flag is true from the read above, so only this read can have turned it false.
    Read(second, &complete);
    EXPECT_FALSE(complete);
    objects.front()->transform().SetLocalPosition({2, 0, 0});
    auto seen = Read(second, &complete);
    EXPECT_TRUE(complete) << "once told, the reader is back in step";
    EXPECT_TRUE(Holds(seen, objects.front()->transform()));
}

TEST_F(TransformJournalTest, CachedWorldMatricesFollowParentsAndReParenting) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    GameObject* grandchild = GameObject::Create("Grandchild", child);
    grandchild->transform().SetLocalPosition({0, 0, 1});
    EXPECT_EQ(grandchild->transform().position(), glm::vec3(0, 0, 1));
    // The stamp stays the same as long as the world matrix does, which lets a caller tell by one
    // comparison whether its copy is out of date.
    uint64_t stamp = grandchild->transform().worldStamp();
    EXPECT_EQ(grandchild->transform().worldStamp(), stamp) << "unchanged, not worked out anew";

    parent->transform().SetLocalPosition({5, 0, 0});
    // Only the topmost object was moved, so the change has to pass through child to reach the
    // grandchild: (5, 0, 0) + (0, 0, 1).
    EXPECT_EQ(grandchild->transform().position(), glm::vec3(5, 0, 1));
    EXPECT_NE(grandchild->transform().worldStamp(), stamp);

    // Moved to a parent elsewhere with its local pose: the cached matrix must not linger.
    GameObject* other = GameObject::Create("Other");
    other->transform().SetLocalPosition({0, 7, 0});
    child->transform().SetParent(&other->transform(), false);
    EXPECT_EQ(grandchild->transform().position(), glm::vec3(0, 7, 1));
    // A parent set while the child's matrix is already stale still reaches it.
    other->transform().SetLocalScale({2, 2, 2});
    other->transform().SetLocalPosition({0, 1, 0});
    // The local offset (0, 0, 1) is doubled to (0, 0, 2) by the new scale and then moved by (0, 1,
    // 0).
    EXPECT_EQ(grandchild->transform().position(), glm::vec3(0, 1, 2));
}

}  // namespace
}  // namespace engine
