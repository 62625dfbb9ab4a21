/*
 * Turns the running world into one JSON value and that value into a 64-bit hash. Capture walks the
 * root objects and hands each to DumpObject, which adds the object and then its descendants to one
 * shared array. Component contents come from the type's registered readers, so a newly registered
 * field appears without a change here. Positions and rotations pass through Rounded first, because
 * Digest hashes the text and the smallest difference changes the result.
 */
#include "engine/data/StateDump.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/data/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {
namespace {

// Rounded so that the dump does not depend on the last bits of float arithmetic.
double Rounded(float v) {
    // Four decimals are kept: 1.23456 becomes 12345.6, rounds to 12346 and comes out as 1.2346.
    double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
    // A tiny negative such as -0.00001 rounds to -0.0, which prints differently from 0.0; since
    // both compare equal to zero, this returns the positive one.
    return r == 0.0 ? 0.0 : r;
}

nlohmann::json Vec(const glm::vec3& v) {
    return {Rounded(v.x), Rounded(v.y), Rounded(v.z)};
}

void DumpObject(const GameObject& object, nlohmann::json& out) {
    nlohmann::json o;
    o["path"] = object.path();
    o["name"] = object.name();
    o["tag"] = object.tag();
    o["layer"] = object.layer();
    o["active"] = object.activeInHierarchy();
    o["activeSelf"] = object.activeSelf();
    o["position"] = Vec(object.transform().position());
    o["rotation"] = Vec(MathUtil::ToEuler(object.transform().rotation()));
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : object.components()) {
        nlohmann::json entry;
        const TypeInfo* type = c->typeInfo();
        // A component without type information is still listed, as "?" with empty fields.
        entry["type"] = type ? type->name() : "?";
        entry["enabled"] = c->enabled();
        nlohmann::json fields = nlohmann::json::object();
        if (type) {
            for (const FieldInfo& f : type->fields()) {
                fields[f.name] = f.save(*c);
            }
        }
        entry["fields"] = std::move(fields);
        if (type && type->state()) {
            entry["state"] = type->state()(*c);
        }
        components.push_back(std::move(entry));
    }
    o["components"] = std::move(components);
    // Added before the recursion, so a parent precedes its children in the flat array; nesting
    // shows only in "path".
    out.push_back(std::move(o));
    for (Transform* child : object.transform().children()) {
        DumpObject(child->gameObject(), out);
    }
}

}  // namespace

nlohmann::json StateDump::Capture(const Runtime& runtime) {
    nlohmann::json state;
    state["scene"] = const_cast<Runtime&>(runtime).scenes().activeScene();
    nlohmann::json objects = nlohmann::json::array();
    for (GameObject* root : runtime.RootObjects()) {
        DumpObject(*root, objects);
    }
    state["objects"] = std::move(objects);
    // An object keeps its keys sorted, so the order of registration does not reach the digest.
    nlohmann::json globals = nlohmann::json::object();
    for (const GlobalReader& g : TypeRegistry::Instance().globals()) {
        globals[g.name] = g.read();
    }
    state["globals"] = std::move(globals);
    return state;
}

uint64_t StateDump::Digest(const nlohmann::json& state) {
    uint64_t hash = 1469598103934665603ULL;
    // Unsigned bytes keep non-ASCII characters in 128 to 255, where a signed char would extend its
    // sign into the upper hash bits.
    for (unsigned char ch : state.dump()) {
        hash ^= ch;
        hash *= 1099511628211ULL;
    }
    return hash;
}

}  // namespace engine
