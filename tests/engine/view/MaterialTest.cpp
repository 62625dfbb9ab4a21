/*
 * These tests load materials from JSON text through the field codec and check the texture keys,
 * their defaults and their errors. Load parses the text and feeds it to the codec with a context
 * that turns a reported failure into a ContentError, which the error test then expects.
 */
#include "engine/data/ContentError.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/LoadContext.h"
#include "engine/view/Material.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

class ThrowingContext : public LoadContext {
public:
    [[noreturn]] void Fail(const std::string& message) override {
        throw ContentError("test", "", "", message);
    }
    // Deferred object references are dropped, so their callbacks never run.
    void ResolveLater(std::string, std::function<void(GameObject*)>) override {}
};

Material Load(const char* json) {
    ThrowingContext ctx;
    // Starts from a default material, so keys absent from the JSON show the type's own defaults.
    Material m;
    FieldCodec<Material>::Load(m, nlohmann::json::parse(json), ctx);
    return m;
}

TEST(MaterialCodecTest, ATextureLoadsWithItsPlacingAndSavesBackTheSame) {
    Material m = Load(R"({"color": [0.5, 0.8, 1, 0.7], "texture": "water",
                          "textureOffset": [0.25, 0.5], "textureScale": [4, 2]})");
    EXPECT_EQ(m.texture, "water");
    EXPECT_EQ(m.textureOffset, glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(m.textureScale, glm::vec2(4, 2));
    EXPECT_EQ(m.color, glm::vec4(0.5f, 0.8f, 1, 0.7f));

    ThrowingContext ctx;
    Material again;
    // Saving and loading into a fresh material must reproduce every field that equality compares.
    FieldCodec<Material>::Load(again, FieldCodec<Material>::Save(m), ctx);
    EXPECT_EQ(again, m);
}

TEST(MaterialCodecTest, WithoutATextureTheDefaultsShowTheWholePictureOnceAndSaveNothing) {
    Material m = Load(R"({"texture": "water"})");
    EXPECT_EQ(m.textureOffset, glm::vec2(0));
    EXPECT_EQ(m.textureScale, glm::vec2(1));
    nlohmann::json plain = FieldCodec<Material>::Save(Load("{}"));
    EXPECT_FALSE(plain.contains("texture"));
    EXPECT_FALSE(plain.contains("textureOffset"));
}

TEST(MaterialCodecTest, MalformedTextureKeysAreContentErrors) {
    // Each text is valid JSON, so the error has to come from reading the fields: a wrong type, a
    // vector of the wrong length, a string for a vector, and an unknown key.
    for (const char* json : {R"({"texture": 3})", R"({"textureOffset": [1]})",
                             R"({"textureScale": "big"})", R"({"textures": "water"})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(Load(json), ContentError);
    }
}

}  // namespace
}  // namespace engine
