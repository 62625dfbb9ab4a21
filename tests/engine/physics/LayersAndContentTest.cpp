/*
 * Checks the table of layer names and colliding pairs, and that colliders described in a scene
 * file behave as their fields say. Layer tests load JSON directly or from a content folder, then
 * query names, masks and pairs through static functions. That table is shared by the whole
 * process, so the base fixture resets it around each test. The scene test writes a file, loads it
 * into staged objects, hands them to the runtime and then probes them with rays and moves.
 */
#include "PhysicsTestSupport.h"
#include "engine/data/ContentError.h"
#include "tests/support/TestSupport.h"

#include "engine/data/SceneLoader.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace engine::testing {
namespace {

class LayersTest : public PhysicsTest {};

TEST_F(LayersTest, DefaultsNameTheEngineLayersAndCollideEverything) {
    EXPECT_EQ(PhysicsLayers::LayerToName(0), "Default");
    EXPECT_EQ(PhysicsLayers::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(PhysicsLayers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(PhysicsLayers::NameToLayer("Nope"), -1);
    EXPECT_EQ(PhysicsLayers::LayerToName(40), "");
    EXPECT_TRUE(PhysicsLayers::Collides(15, 15));
    // Layer numbers run from 0 to 31, so 32 is out of range and collides with nothing instead of
    // shifting a bit too far.
    EXPECT_FALSE(PhysicsLayers::Collides(0, 32));
    EXPECT_EQ(Physics::kDefaultRaycastLayers & (1u << 2), 0u);
}

TEST_F(LayersTest, ContentNamesLayersAndListsPairsThatDoNotCollide) {
    // Pairs may name layers or give their numbers, and both forms occur here. A layer may also be
    // paired with itself.
    PhysicsLayers::Load(nlohmann::json::parse(R"({
        "layers": {"8": "Wall", "15": "Crab", "18": "Crate"},
        "ignore": [["Crab", "Crab"], [15, 18]]})"));
    EXPECT_EQ(PhysicsLayers::NameToLayer("Crab"), 15);
    // The unknown name adds no bit and raises no error, which leaves 256 + 262144.
    EXPECT_EQ(PhysicsLayers::GetMask({"Wall", "Crate", "Unknown"}), (1u << 8) | (1u << 18));
    EXPECT_FALSE(PhysicsLayers::Collides(15, 15));
    // The file lists this pair as 15, 18. Asking in the opposite order shows that the relation is
    // symmetric.
    EXPECT_FALSE(PhysicsLayers::Collides(18, 15));
    EXPECT_TRUE(PhysicsLayers::Collides(8, 15));
    EXPECT_EQ(PhysicsLayers::CollisionMask(15) & (1u << 18), 0u);
    // Loading again starts from the defaults.
    PhysicsLayers::Load(nlohmann::json::object());
    EXPECT_TRUE(PhysicsLayers::Collides(15, 15));
    EXPECT_EQ(PhysicsLayers::NameToLayer("Crab"), -1);
}

TEST_F(LayersTest, MalformedContentIsAContentError) {
    // In turn: a layer number out of range, a key that is not a number, a name that is not a
    // string, an undeclared name in a pair, a pair with one member, and a root that is not an
    // object.
    for (const char* text :
         {R"({"layers": {"40": "Far"}})", R"({"layers": {"x": "Bad"}})", R"({"layers": {"3": 7}})",
          R"({"ignore": [["Nowhere", 1]]})", R"({"ignore": [[1]]})", R"([1, 2])"}) {
        EXPECT_THROW(PhysicsLayers::Load(nlohmann::json::parse(text)), ContentError) << text;
    }
}

TEST_F(LayersTest, AFaultyConfigFileIsAContentErrorNamingIt) {
    // The process id keeps test processes running at the same time from sharing a folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("glubbara-layers-" + std::to_string(::getpid()));
    const std::string file = (root / "config/physics.json").string();
    // The two large integers catch narrowing to 32 bits: 4294967297 is 2^32 + 1 and would wrap to
    // layer 1, and 4294967304 is 2^32 + 8 and would wrap to layer 8. The 1e400 is too large for a
    // double, so it fails while the JSON is parsed.
    const struct {
        const char* text;  // null: a folder in place of the file
        const char* words;
    } cases[] = {
        {R"({"ignore": [[1e400, 1]]})", "1e400"},
        {R"({"ignore": [[4294967297, 1]]})", "not a layer: 4294967297"},
        {R"({"layers": {"4294967304": "Wraps"}})", "bad layer entry"},
        {nullptr, "is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        // Clears what the previous case left, since a folder and a file cannot share the same
        // path.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "config");
        if (c.text) {
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before it is loaded.
            std::ofstream(file) << c.text;
        } else {
            std::filesystem::create_directories(file);
        }
        try {
            PhysicsLayers::LoadContent(root.string());
            // Reached when loading did not throw, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), file);
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(root);
}

TEST_F(LayersTest, TheGamesConfigurationLoads) {
    PhysicsLayers::LoadContent(GLUBBARA_CONTENT_DIR);
    EXPECT_EQ(PhysicsLayers::LayerToName(2), "Ignore Raycast");
    EXPECT_GE(PhysicsLayers::NameToLayer("Crab"), 0);
    // A folder without the configuration is no error. The load still starts again from the
    // defaults, so the name from the previous load is gone.
    PhysicsLayers::LoadContent("/nonexistent");
    EXPECT_EQ(PhysicsLayers::NameToLayer("Crab"), -1);
}

TEST_F(LayersTest, SceneFieldsBuildWorkingColliders) {
    engine::test::TempFolder temp;
    const auto& dir = temp.Path();
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "pit.json") << R"({"objects": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
        {"name": "Zone", "layer": 4, "position": [0, 1, 5], "components": [
            {"type": "BoxCollider", "fields": {"size": [2, 2, 2], "isTrigger": true}}]},
        {"name": "Ramp", "position": [-5, 0, 0], "components": [
            {"type": "MeshCollider", "fields": {"vertices": [[-1, 0, -1], [1, 2, -1], [1, 2, 1], [-1, 0, 1]],
              "triangles": [0, 2, 1, 0, 3, 2]}}]},
        {"name": "Post", "position": [3, 0, 0], "components": [
            {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 3, "center": [0, 1.5, 0]}}]},
        {"name": "Tirlo", "position": [0, 2, 0], "components": [
            {"type": "CharacterController", "fields": {"radius": 0.4, "stepOffset": 0.2,
              "slopeLimit": 50, "center": [0, 1, 0]}},
            {"type": "Rigidbody", "fields": {"isKinematic": true, "mass": 3}}]}]})";
    SceneLoader loader(dir.string());
    std::vector<std::unique_ptr<GameObject>> staged;
    // Turns a content error into a failure that shows the loader's message.
    try {
        staged = loader.LoadSceneFile((dir / "scenes" / "pit.json").string());
    } catch (const ContentError& e) {
        FAIL() << e.what();
    }
    // The loaded objects are owned by the staged list until this call passes them to the runtime,
    // and the lookups by name below come after it.
    runtime.Adopt(std::move(staged));
    auto* mover = GameObject::Find("Tirlo")->GetComponent<CharacterController>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->radius, 0.4f);
    EXPECT_FLOAT_EQ(mover->slopeLimit, 50.0f);
    EXPECT_TRUE(GameObject::Find("Tirlo")->GetComponent<Rigidbody>()->isKinematic);
    // At y = 1 the ray passes beneath the mover, whose capsule reaches from 2 to 4, and meets the
    // zone. The default ray settings therefore report triggers.
    auto zone = Physics::Raycast({0, 1, 0}, {0, 0, 1});
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->gameObject->name(), "Zone");
    EXPECT_TRUE(zone->collider->isTrigger);
    auto ramp = Physics::Raycast({-5, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(ramp);
    EXPECT_EQ(ramp->gameObject->name(), "Ramp");
    // The ramp rises from 0 to 2 over local x from -1 to 1, so its height is 1 at the middle,
    // where the ray comes down.
    EXPECT_NEAR(ramp->point.y, 1.0f, 1e-3f);
    auto post = Physics::Raycast({0, 2.5f, 0}, {1, 0, 0});
    ASSERT_TRUE(post);
    // The post's axis is at x = 3 and its radius is 0.3, so its near side is 2.7 away. The ray
    // starts inside the mover's own capsule, which must not count as the hit.
    EXPECT_NEAR(post->distance, 2.7f, 1e-3f);
    // The mover's centre sits 1 above its origin: its feet land at the origin's height.
    runtime.Step(0.02);
    // Forty moves of 0.1 ask for 4 m, twice the drop of 2 m, so the floor must stop the mover. It
    // comes to rest with its origin about one skin width, 0.08, above the floor.
    for (int i = 0; i < 40; ++i) {
        mover->Move({0, -0.1f, 0});
    }
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_NEAR(mover->transform().position().y, 0.08f, 0.06f);
}

}  // namespace
}  // namespace engine::testing
