/*
 * Checks when trigger enter and exit events are sent, to whom and in what order. Listen attaches a
 * TriggerLog to an object, and its handlers append one line per event to the fixture's shared
 * list, which each test compares as a whole, so a repeated or misplaced event fails it too.
 * Overlaps are brought about by movers, kinematic and dynamic bodies, and a trigger on a moving
 * parent. Switching off or destroying a partner must end an overlap silently.
 */
#include "PhysicsTestSupport.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {
namespace {

// Logs "<own object>.Enter(<other object>)" and "....Exit(...)" into a shared list.
class TriggerLog : public Component {
public:
    // Points to a list owned elsewhere and must be set before the first event arrives, since both
    // handlers write through it without a check. Listen does this right after adding the
    // component.
    std::vector<std::string>* log = nullptr;
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        log->push_back(name() + ".Enter(" + other.name() + ")");
        // Runs after the line is logged, so the event is on record even when the callback switches
        // an object off.
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerExit(Collider& other) override {
        log->push_back(name() + ".Exit(" + other.name() + ")");
    }
};

class TriggerTest : public PhysicsTest {
protected:
    TriggerLog* Listen(GameObject* o) {
        auto* l = o->AddComponent<TriggerLog>();
        l->log = &log;
        return l;
    }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// The zone spans x = 2.5 to 3.5 and the mover walks 3 * 0.02 = 0.06 per frame. After 35 frames it
// is near 2.1, where the capsule's width already reaches the zone; after 80 it is near 4.8 and
// clear of it.
TEST_F(TriggerTest, MoverWalkingThroughATriggerEntersAndExitsOnceEach) {
    Floor();
    GameObject* zone = Trigger("Zone", {3, 1, 0}, {1, 2, 4});
    CharacterController* mover = Mover({0, 0, 0});
    Listen(zone);
    Listen(&mover->gameObject());
    auto* driver = mover->gameObject().AddComponent<Driver>();
    driver->onUpdate = [&] { mover->SimpleMove({3, 0, 0}); };
    Frames(35);  // inside
    EXPECT_EQ(log, (Log{"Zone.Enter(Mover)", "Mover.Enter(Zone)"}));
    Frames(45);
    EXPECT_EQ(log, (Log{"Zone.Enter(Mover)", "Mover.Enter(Zone)", "Zone.Exit(Mover)",
                        "Mover.Exit(Zone)"}));
    EXPECT_GT(mover->transform().position().x, 4.5f);
}

TEST_F(TriggerTest, DisabledComponentsHearTriggersToo) {
    GameObject* zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    // Only the listening component is disabled. Its object and the zone's collider stay active, so
    // the event must still reach it.
    Listen(zone)->SetEnabled(false);
    CharacterController* mover = Mover({5, 0, 0});
    Frames(1);
    mover->transform().SetPosition({0, 0, 0});
    // Setting the position alone is not enough here: the empty Move runs the mover's trigger
    // update, and the log is read without another frame.
    mover->Move({0, 0, 0});
    EXPECT_EQ(log, (Log{"Zone.Enter(Mover)"}));
}

TEST_F(TriggerTest, StaticCollidersInAStaticTriggerFireNothing) {
    // Neither object has a Rigidbody or a character controller, so although they overlap fully
    // there is no moving party to report.
    Trigger("Zone", {0, 0, 0}, {4, 4, 4});
    Box("Rock", {0, 0, 0}, {1, 1, 1});
    Listen(GameObject::Find("Zone"));
    Frames(5);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, KinematicBodyMovedIntoAndOutOfATrigger) {
    GameObject* zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject* cart = Box("Cart", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
    auto* rb = cart->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    Listen(zone);
    Listen(cart);
    Frames(2);
    rb->MovePosition({0, 0, 0});
    // MovePosition waits for the next step, so nothing may have been sent yet.
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(cart->transform().position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(log, (Log{"Zone.Enter(Cart)", "Cart.Enter(Zone)"}));
    // Three more frames inside must add no second Enter; the full comparison below would show it.
    Frames(3);
    rb->MovePosition({0, 3, 0});
    Frames(1);
    EXPECT_EQ(log,
              (Log{"Zone.Enter(Cart)", "Cart.Enter(Zone)", "Zone.Exit(Cart)", "Cart.Exit(Zone)"}));
}

TEST_F(TriggerTest, MovePositionThroughATriggerFiresItOnTheWay) {
    GameObject* zone = Trigger("Zone", {0, 0, 0}, {0.5f, 4, 4});
    GameObject* bolt = Box("Bolt", {-5, 0, 0}, {0.2f, 0.2f, 0.2f});
    bolt->AddComponent<Rigidbody>()->isKinematic = true;
    Listen(zone);
    Frames(1);
    // The bolt goes from x = -5 to x = 5 in one step, past a zone only 0.5 wide. It touches the
    // zone at neither end, so testing the end points alone would miss it; the path between has to
    // be looked at.
    bolt->GetComponent<Rigidbody>()->MovePosition({5, 0, 0});
    Frames(1);
    EXPECT_EQ(log, (Log{"Zone.Enter(Bolt)", "Zone.Exit(Bolt)"}));
    Frames(3);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerTest, DynamicBodyFallingIntoATrigger) {
    Floor();
    // The pit reaches from the floor to y = 1, so the ball comes to rest inside it at its radius
    // of 0.25, with no Exit.
    GameObject* pit = Trigger("Pit", {0, 0.5f, 0}, {3, 1, 3});
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0, 3, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.25f;
    ball->AddComponent<Rigidbody>();
    Listen(pit);
    Frames(100);
    EXPECT_EQ(log, (Log{"Pit.Enter(Ball)"}));
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.05f);
    // Kicked up and out of the pit.
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 8, 0});
    Frames(20);
    EXPECT_EQ(log, (Log{"Pit.Enter(Ball)", "Pit.Exit(Ball)"}));
}

TEST_F(TriggerTest, TriggerOnAMovingPlatformReachesAStandingMover) {
    Floor();
    GameObject* platform = GameObject::Create("Platform");
    platform->transform().SetPosition({-5, 0, 0});
    Trigger("Blade", {-5, 1, 0}, {1, 2, 1}, platform);
    CharacterController* mover = Mover({0, 0, 0});
    Listen(&mover->gameObject());
    auto* push = platform->AddComponent<Driver>();
    // At 5 units a second the blade's centre goes from x = -5 to -0.5 in 45 frames, overlapping
    // the mover at 0, and to 3.5 after 85. The mover itself never calls Move, so the trigger's own
    // motion has to produce the events.
    push->onUpdate = [&] { platform->transform().Translate({5 * Time::deltaTime(), 0, 0}); };
    Frames(45);
    EXPECT_EQ(log, (Log{"Mover.Enter(Blade)"}));
    Frames(40);
    EXPECT_EQ(log, (Log{"Mover.Enter(Blade)", "Mover.Exit(Blade)"}));
}

TEST_F(TriggerTest, DisablingOrDeactivatingInsideATriggerSendsNoExit) {
    GameObject* zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject* cart = Box("Cart", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    cart->AddComponent<Rigidbody>()->isKinematic = true;
    Listen(zone);
    Frames(2);
    ASSERT_EQ(log, (Log{"Zone.Enter(Cart)"}));

    cart->GetComponent<BoxCollider>()->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(log.size(), 1u);
    // Switching off made the world forget the pair without an Exit, so coming back counts as a new
    // overlap and sends a second Enter.
    cart->GetComponent<BoxCollider>()->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(log, (Log{"Zone.Enter(Cart)", "Zone.Enter(Cart)"}));

    cart->SetActive(false);
    Frames(2);
    EXPECT_EQ(log.size(), 2u);
    // The zone goes off before the cart comes back. In the other order the cart would enter it
    // again.
    zone->SetActive(false);
    cart->SetActive(true);
    Frames(2);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerTest, AnEnterHandlerMayDeactivateTheOtherObject) {
    GameObject* zone = Trigger("Coin", {0, 0, 0}, {1, 1, 1});
    CharacterController* mover = Mover({5, 0, 0});
    Listen(&mover->gameObject());
    // The coin's own handler switches the coin off in the middle of delivery, before the mover's
    // side of the same event is sent.
    Listen(zone)->onEnter = [zone](Collider&) { zone->SetActive(false); };
    Frames(1);
    mover->transform().SetPosition({0, 0, 0});
    mover->Move({0, 0, 0});
    // Picked up: the coin heard it, its partner did not, and nothing exits later.
    EXPECT_EQ(log, (Log{"Coin.Enter(Mover)"}));
    Frames(3);
    mover->transform().SetPosition({5, 0, 0});
    mover->Move({0, 0, 0});
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TriggerTest, TriggerLayersThatDoNotCollideFireNothing) {
    GameObject* zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    zone->SetLayer(12);
    GameObject* cart = Box("Cart", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    cart->AddComponent<Rigidbody>()->isKinematic = true;
    cart->SetLayer(13);
    PhysicsLayers::IgnoreLayerCollision(12, 13);
    Listen(zone);
    Frames(3);
    EXPECT_TRUE(log.empty());
    // The layers collide again while both objects stand still in place. The overlap must be
    // noticed now, though nothing has moved.
    PhysicsLayers::IgnoreLayerCollision(12, 13, false);
    Frames(1);
    EXPECT_EQ(log, (Log{"Zone.Enter(Cart)"}));
}

TEST_F(TriggerTest, DestroyedPartnerSendsNothingAfterwards) {
    GameObject* zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject* cart = Box("Cart", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    cart->AddComponent<Rigidbody>()->isKinematic = true;
    Listen(zone);
    Frames(1);
    Destroy(cart);
    Frames(3);
    EXPECT_EQ(log, (Log{"Zone.Enter(Cart)"}));
}

TEST_F(TriggerTest, BodyRestingInOneTriggerHearsNoExitWhileTheMoverWalksElsewhere) {
    Floor();
    GameObject* pad = Trigger("Pad", {-6, 0.5f, 0}, {3, 1, 3});
    GameObject* crate = Box("Crate", {-6, 1.5f, 0}, {0.5f, 0.5f, 0.5f});
    crate->AddComponent<Rigidbody>();
    Trigger("Gate", {3, 1, 0}, {1, 2, 4});
    CharacterController* mover = Mover({0, 0, 0});
    Listen(pad);
    Listen(crate);
    Listen(GameObject::Find("Gate"));
    Frames(150);  // landed on the pad and long at rest
    ASSERT_EQ(log, (Log{"Pad.Enter(Crate)", "Crate.Enter(Pad)"}));
    EXPECT_NEAR(crate->transform().position().y, 0.25f, 0.05f);
    // The point of the setup: a sleeping body still counts as inside, and the mover's activity
    // elsewhere must not make its overlap look ended.
    EXPECT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());

    // Into the gate, about in it for a while, then out and away.
    auto* driver = mover->gameObject().AddComponent<Driver>();
    driver->onUpdate = [&] { mover->SimpleMove({3, 0, 0}); };
    Frames(35);
    int frame = 0;
    // Ten frames one way and ten back at 2 units a second give a swing of 0.4 in z, far within the
    // gate's reach of 2 to either side. The counter lives outside the lambda so that it carries
    // over between frames; 40 frames are two whole swings.
    driver->onUpdate = [&] { mover->SimpleMove({0, 0, frame++ % 20 < 10 ? 2.0f : -2.0f}); };
    Frames(40);
    driver->onUpdate = [&] { mover->SimpleMove({3, 0, 0}); };
    Frames(45);
    EXPECT_GT(mover->transform().position().x, 4.5f);
    EXPECT_EQ(log, (Log{"Pad.Enter(Crate)", "Crate.Enter(Pad)", "Gate.Enter(Mover)",
                        "Gate.Exit(Mover)"}));
}

}  // namespace
}  // namespace engine::testing
