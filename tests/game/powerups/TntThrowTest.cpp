/*
 * Follows a TNT through being taken, carried, thrown and made free to take again. Touch on the
 * TNT's script starts the carrying: the TNT becomes a child of the hold point, its body turns
 * kinematic and its solid ball is switched off. FireProjectile undoes all three and launches it
 * along the character's facing. The holder has room for one TNT at a time, and each test checks
 * both sides of that link, the holder's and the TNT's.
 */
#include "tests/game/powerups/PowerupsTestSupport.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/ProjectilScript.h"
#include "game/powerups/PlayerProjectileScript.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// The character with its TNT holder and a hold point ahead of it, and loose TNTs on the floor.
class TntThrow : public PowerupsWorld {
protected:
    // Bundles the parts the tests look at. The pointers do not own anything, so copies refer to
    // the same TNT and are good only while its object lives.
    struct Tnt {
        ProjectilScript* script = nullptr;
        engine::Rigidbody* body = nullptr;
        engine::SphereCollider* ball = nullptr;
        engine::GameObject* object() const { return &script->gameObject(); }
        glm::vec3 position() const { return script->transform().position(); }
    };

    // The hold point is a child of the character, one unit ahead in its local space, so it swings
    // round as the character turns.
    void SetUp() override {
        BuildLevel();
        holder = player->gameObject().AddComponent<PlayerProjectileScript>();
        hold = engine::GameObject::Create("hold_point", &player->gameObject());
        hold->transform().SetLocalPosition({0, 0.5f, 1.0f});
        holder->posProjectile = hold;
    }

    // The touch volume, one unit wide, reaches beyond the solid ball of 0.6 across. Colliders and
    // body are added before the script, so they are there when it starts.
    Tnt AddTnt(const std::string& name, const glm::vec3& position) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition(position);
        Tnt tnt;
        tnt.ball = object->AddComponent<engine::SphereCollider>();
        tnt.ball->radius = 0.3f;
        auto* volume = object->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->size = glm::vec3(1.0f);
        tnt.body = object->AddComponent<engine::Rigidbody>();
        tnt.script = object->AddComponent<ProjectilScript>();
        return tnt;
    }

    PlayerProjectileScript* holder = nullptr;
    engine::GameObject* hold = nullptr;
};

TEST_F(TntThrow, ThrowingWithNothingInHandDoesNothing) {
    Tnt lying = AddTnt("Tnt", {20, 0.3f, 20});
    // Lets the TNT come to rest first, so that settling is not mistaken for a throw.
    Frames(10);
    glm::vec3 before = lying.position();
    holder->FireProjectile();
    Frames(10);
    EXPECT_FALSE(holder->projectileOn);
    EXPECT_FALSE(lying.script->taken);
    EXPECT_NEAR(glm::distance(lying.position(), before), 0.0f, 1e-3f);
}

TEST_F(TntThrow, ACarriedTntRidesTheHoldPointAndFliesOutAlongTheFacing) {
    Tnt tnt = AddTnt("Tnt", {20, 0.3f, 20});
    Frames(2);
    Touch(*tnt.script);
    ASSERT_TRUE(holder->projectileOn);
    EXPECT_TRUE(tnt.script->taken);
    EXPECT_EQ(tnt.object()->parent(), hold);
    EXPECT_TRUE(tnt.body->isKinematic);
    EXPECT_FALSE(tnt.ball->enabled());

    // Turned towards +x, it is carried there.
    Hold({1, 0}, 10);
    player->On_JoystickMoveEnd();
    Frames(2);
    glm::vec3 body = position();
    // Facing +x turns the hold point's local offset of one ahead into one along x and none along
    // z.
    EXPECT_NEAR(tnt.position().x, body.x + 1.0f, 1e-3f);
    EXPECT_NEAR(tnt.position().z, body.z, 1e-3f);

    holder->FireProjectile();
    EXPECT_FALSE(holder->projectileOn);
    EXPECT_EQ(tnt.object()->parent(), nullptr);
    EXPECT_FALSE(tnt.body->isKinematic);
    EXPECT_TRUE(tnt.ball->enabled());
    Frames(1);
    EXPECT_GT(tnt.body->velocity().x, 20.0f);
    EXPECT_GT(tnt.body->velocity().y, 0.0f);
    EXPECT_NEAR(tnt.body->velocity().z, 0.0f, 1e-3f);
    Frames(7);
    // Eight frames are 0.16 s. At more than 20 units a second from one unit ahead, that makes at
    // least 1 + 3.2 = 4.2, clear of the 3 asked for.
    EXPECT_GT(tnt.position().x, body.x + 3.0f);
    // Out of reach for a moment, then free to be taken again.
    EXPECT_TRUE(tnt.script->taken);
    // The TNT still counts as taken after 8 frames and is free after 13, so the block ends between
    // 0.16 and 0.26 s after the throw.
    Frames(5);
    EXPECT_FALSE(tnt.script->taken);
}

// A refused TNT has to be left wholly untouched: no parent, body still dynamic, ball still solid.
// A half-made take would leave it frozen on the floor.
TEST_F(TntThrow, ASecondTakeWhileCarryingIsIgnored) {
    Tnt first = AddTnt("First", {20, 0.3f, 20});
    Tnt second = AddTnt("Second", {24, 0.3f, 20});
    Frames(2);
    Touch(*first.script);
    Touch(*second.script);
    EXPECT_EQ(holder->myPro.get(), first.object());
    EXPECT_FALSE(second.script->taken);
    EXPECT_EQ(second.object()->parent(), nullptr);
    EXPECT_FALSE(second.body->isKinematic);
    EXPECT_TRUE(second.ball->enabled());

    holder->FireProjectile();
    // No frame passes after the throw, so the holder must be free again as soon as FireProjectile
    // returns.
    Touch(*second.script);
    EXPECT_TRUE(second.script->taken);
    EXPECT_EQ(holder->myPro.get(), second.object());
    EXPECT_EQ(first.object()->parent(), nullptr);
}

}  // namespace
}  // namespace game::test
