/*
 * Turns mesh names into models made of primitives and caches them. Find looks in the cache, then
 * among the primitive names, then for a JSON file that Parse reads through ModelFromJson; when all
 * that fails it builds a magenta box. ModelFromJson reports bad content by throwing, which Find
 * catches and logs while direct callers of Parse see it. Results stay in the cache, the fallback
 * included, until Clear frees the models and moves the generation on.
 */
#include "engine/view/ModelLibrary.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/data/JsonFile.h"
#include "engine/data/TextFile.h"
#include "engine/view/BoundsMath.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <stdexcept>

namespace engine {
namespace {

// In the order of the Primitive enum: lookups cast the index to the enum and back, so "capsule" at
// index 2 must be Primitive::Capsule.
constexpr std::array<const char*, kPrimitiveCount> kPrimitiveNames{
    "box", "sphere", "capsule", "cylinder", "cone", "plane", "torus"};

// A number of a model's part; a string or one beyond a float's range makes the model unusable.
float Float(const nlohmann::json& j) {
    if (!j.is_number() || !JsonFile::NumberFits<float>(j)) {
        throw std::runtime_error("expected a number, got " + JsonFile::Excerpt(j));
    }
    return j.get<float>();
}

// Only an absent key gives the fallback; one that is present but malformed throws.
glm::vec3 ReadVec3(const nlohmann::json& part, const char* key, glm::vec3 fallback) {
    if (!part.contains(key)) {
        return fallback;
    }
    const nlohmann::json& v = part[key];
    if (!v.is_array() || v.size() != 3) {
        throw std::runtime_error(std::string("\"") + key + "\" must be an array of 3 numbers");
    }
    return {Float(v[0]), Float(v[1]), Float(v[2])};
}

Model ModelFromJson(std::string name, const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("parts") || !j["parts"].is_array() || j["parts"].empty()) {
        throw std::runtime_error("a model needs a non-empty \"parts\" array");
    }
    Model model;
    model.name = std::move(name);
    bool first = true;
    for (const nlohmann::json& part : j["parts"]) {
        if (!part.is_object() || !part.contains("mesh") || !part["mesh"].is_string()) {
            throw std::runtime_error("every part needs a \"mesh\" primitive name");
        }
        ModelPart out;
        std::string mesh = part["mesh"].get<std::string>();
        if (!ModelLibrary::PrimitiveFromName(mesh, out.primitive)) {
            throw std::runtime_error("unknown primitive \"" + mesh + "\"");
        }
        glm::vec3 position = ReadVec3(part, "position", glm::vec3(0.0f));
        glm::vec3 rotation = ReadVec3(part, "rotation", glm::vec3(0.0f));
        glm::vec3 scale = ReadVec3(part, "scale", glm::vec3(1.0f));
        // Applied right to left: scale, rotate, then move. With scale 2 and position 3 on x and no
        // rotation, x = 1 lands at 5; moving first would give 8.
        out.matrix = glm::translate(glm::mat4(1.0f), position) *
                     glm::mat4_cast(MathUtil::Euler(rotation)) * glm::scale(glm::mat4(1.0f), scale);
        if (part.contains("color")) {
            const nlohmann::json& c = part["color"];
            if (!c.is_array() || (c.size() != 3 && c.size() != 4)) {
                throw std::runtime_error("\"color\" must be an array of 3 or 4 numbers");
            }
            out.color = {Float(c[0]), Float(c[1]), Float(c[2]), c.size() == 4 ? Float(c[3]) : 1.0f};
        }
        Bounds b =
            BoundsMath::Transformed(ModelLibrary::PrimitiveBounds(out.primitive), out.matrix);
        // The first part's box starts the union, so the default Bounds adds nothing to the result.
        if (first) {
            model.bounds = b;
            first = false;
        } else {
            model.bounds = BoundsMath::Union(model.bounds, b);
        }
        model.parts.push_back(out);
    }
    return model;
}

}  // namespace

ModelLibrary& ModelLibrary::Instance() {
    static ModelLibrary library;
    return library;
}

bool ModelLibrary::PrimitiveFromName(std::string_view name, Primitive& out) {
    for (int i = 0; i < kPrimitiveCount; ++i) {
        if (name == kPrimitiveNames[i]) {
            out = static_cast<Primitive>(i);
            return true;
        }
    }
    return false;
}

const char* ModelLibrary::PrimitiveName(Primitive p) {
    return kPrimitiveNames[static_cast<int>(p)];
}

Bounds ModelLibrary::PrimitiveBounds(Primitive p) {
    // The sizes of the generated meshes (engine/render builds them to match).
    switch (p) {
        case Primitive::Box:
        case Primitive::Sphere:
        case Primitive::Cone:
            // Half sizes, so this is a box 1 unit across; the capsule and cylinder stand 2 tall,
            // and the plane is 10 by 10 with no height.
            return BoundsMath::FromCenterExtents({0, 0, 0}, {0.5f, 0.5f, 0.5f});
        case Primitive::Capsule:
        case Primitive::Cylinder:
            return BoundsMath::FromCenterExtents({0, 0, 0}, {0.5f, 1.0f, 0.5f});
        case Primitive::Plane:
            return BoundsMath::FromCenterExtents({0, 0, 0}, {5.0f, 0.0f, 5.0f});
        case Primitive::Torus:
            return BoundsMath::FromCenterExtents({0, 0, 0}, {0.5f, 0.125f, 0.5f});
    }
    return {};
}

Model ModelLibrary::Parse(std::string name, const std::string& text) {
    const nlohmann::json j = JsonFile::Parse(text, name);
    try {
        // The name is moved only here, after JsonFile::Parse has used it. The JSON library's
        // exceptions are not std::runtime_error, so they are rethrown below as the type callers
        // are promised.
        return ModelFromJson(std::move(name), j);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(e.what());
    }
}

const Model* ModelLibrary::Find(std::string_view name) {
    auto it = models_.find(std::string(name));
    if (it != models_.end()) {
        return it->second.get();
    }
    auto model = std::make_unique<Model>();
    model->name = std::string(name);
    Primitive primitive;
    if (PrimitiveFromName(name, primitive)) {
        model->parts.push_back({primitive, glm::mat4(1.0f), glm::vec4(1.0f)});
        model->bounds = PrimitiveBounds(primitive);
    } else {
        std::string path = Application::contentPath() + "/models/" + std::string(name) + ".json";
        bool ok = false;
        if (std::filesystem::exists(path)) {
            try {
                *model = Parse(std::string(name), TextFile::Read(path));
                ok = true;
            } catch (const std::exception& e) {
                Log::Warning("model {}: {}", path, e.what());
            }
        } else {
            Log::Warning("unknown mesh \"{}\" (no primitive and no {}); drawing a box", name, path);
        }
        // The fallback is cached like any other model, so a file added or mended later is not
        // picked up until Clear.
        if (!ok) {
            model->name = std::string(name);
            model->parts = {{Primitive::Box, glm::mat4(1.0f), glm::vec4(1.0f, 0.0f, 1.0f, 1.0f)}};
            model->bounds = PrimitiveBounds(Primitive::Box);
            model->found = false;
        }
    }
    // Taken before the move empties the unique_ptr. The Model itself stays put on the heap when
    // the map rehashes, so the pointer holds until Clear.
    const Model* result = model.get();
    models_.emplace(std::string(name), std::move(model));
    return result;
}

void ModelLibrary::Clear() {
    // Pointers handed out by Find dangle after this. MeshRenderer::model() compares generations
    // before using the one it holds, and so resolves again.
    models_.clear();
    ++generation_;
}

}  // namespace engine
