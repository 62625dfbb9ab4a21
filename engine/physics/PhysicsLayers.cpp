/*
 * Keeps one table of layer names and collision masks for the whole program, filled with defaults
 * on first use and replaced by each load. Bit b of masks[a] says whether layers a and b collide,
 * and IgnoreLayerCollision writes both directions so either row gives the same answer. Loading
 * reads names before ignored pairs, since a pair may use a name defined in the same file. Resets,
 * loads and mask changes raise the revision, which a reader can compare with a value it kept.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/data/ContentError.h"
#include "engine/data/JsonFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace engine {
namespace {

struct Table {
    std::array<std::string, PhysicsLayers::kCount> names;
    std::array<uint32_t, PhysicsLayers::kCount> masks;
    uint32_t revision = 0;

    Table() { SetDefaults(); }

    // The revision goes up instead of returning to zero, so going back to defaults also shows as a
    // change.
    void SetDefaults() {
        names = {};
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
        masks.fill(~0u);
        ++revision;
    }
};

Table& TheTable() {
    static Table table;
    return table;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < PhysicsLayers::kCount;
}

// Takes a layer's number or its name. A string is looked up only as a name, so "4" does not mean
// layer 4 unless a layer is called that. The fit check comes before the conversion, as 4294967296
// would otherwise narrow to 0 and pass for a valid layer.
int LayerOf(const nlohmann::json& entry, const std::string& file) {
    if (entry.is_number_integer() && JsonFile::IntegerFits<int>(entry)) {
        int layer = entry.get<int>();
        if (ValidLayer(layer)) {
            return layer;
        }
    } else if (entry.is_string()) {
        int layer = PhysicsLayers::NameToLayer(entry.get<std::string>());
        if (layer >= 0) {
            return layer;
        }
    }
    throw ContentError(file, "", "ignore", "not a layer: " + JsonFile::Excerpt(entry));
}

}  // namespace

void PhysicsLayers::Reset() {
    TheTable().SetDefaults();
}

void PhysicsLayers::Load(const nlohmann::json& json, const std::string& file) {
    Table& t = TheTable();
    // Start from defaults so that names and ignored pairs of an earlier load do not linger.
    t.SetDefaults();
    if (!json.is_object()) {
        throw ContentError(file, "", "", "expected an object");
    }
    if (auto it = json.find("layers"); it != json.end()) {
        if (!it->is_object()) {
            throw ContentError(file, "", "layers", "expected an object of layer names");
        }
        for (const auto& [key, value] : it->items()) {
            int layer = -1;
            try {
                size_t used = 0;
                layer = std::stoi(key, &used);
                // stoi stops at the first character it cannot use: "3x" gives 3 with one of two
                // characters used, so it is rejected here. Text with no number, or one too large,
                // throws instead.
                if (used != key.size()) {
                    layer = -1;
                }
            } catch (const std::exception&) {
                layer = -1;
            }
            if (!ValidLayer(layer) || !value.is_string()) {
                throw ContentError(file, "", "layers",
                                   "bad layer entry " + key + ": " + JsonFile::Excerpt(value));
            }
            t.names[layer] = value.get<std::string>();
        }
    }
    if (auto it = json.find("ignore"); it != json.end()) {
        if (!it->is_array()) {
            throw ContentError(file, "", "ignore", "expected an array of layer pairs");
        }
        for (const auto& pair : *it) {
            if (!pair.is_array() || pair.size() != 2) {
                throw ContentError(file, "", "ignore",
                                   "expected a pair, got " + JsonFile::Excerpt(pair));
            }
            // A pair naming the same layer twice stops that layer colliding with itself.
            IgnoreLayerCollision(LayerOf(pair[0], file), LayerOf(pair[1], file), true);
        }
    }
    ++t.revision;
}

void PhysicsLayers::LoadContent(const std::string& contentRoot) {
    std::string path = contentRoot + "/config/physics.json";
    if (!std::filesystem::exists(path)) {
        Reset();
        return;
    }
    // Read before the table is touched, so a failure to read leaves the present layers as they
    // were.
    const nlohmann::json json = JsonFile::Read(path);
    try {
        Load(json, path);
    } catch (const nlohmann::json::exception& e) {
        Reset();
        throw ContentError(path, "", "", std::string("bad value: ") + e.what());
    }
}

const std::string& PhysicsLayers::LayerToName(int layer) {
    // The result is a reference, so the empty name must outlive the call.
    static const std::string empty;
    return ValidLayer(layer) ? TheTable().names[layer] : empty;
}

int PhysicsLayers::NameToLayer(std::string_view name) {
    // Unused slots hold empty names; without this check an empty name would match the first of
    // them, layer 3 under the defaults. When two layers share a name, the lower number wins.
    if (name.empty()) {
        return -1;
    }
    const Table& t = TheTable();
    for (int i = 0; i < kCount; ++i) {
        if (t.names[i] == name) {
            return i;
        }
    }
    return -1;
}

uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // Unknown names add nothing. With the defaults, "Water" and "UI" give 16 + 32 = 48.
        if (layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return mask;
}

void PhysicsLayers::SetName(int layer, std::string name) {
    if (ValidLayer(layer)) {
        TheTable().names[layer] = std::move(name);
    }
}

bool PhysicsLayers::Collides(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        return false;
    }
    return (TheTable().masks[a] >> b) & 1u;
}

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        return;
    }
    Table& t = TheTable();
    if (ignore) {
        // For layers 1 and 4 this clears bit 4 in row 1 and bit 1 in row 4. Both are needed
        // because CollisionMask hands out a single row.
        t.masks[a] &= ~(1u << b);
        t.masks[b] &= ~(1u << a);
    } else {
        t.masks[a] |= 1u << b;
        t.masks[b] |= 1u << a;
    }
    ++t.revision;
}

uint32_t PhysicsLayers::CollisionMask(int layer) {
    return ValidLayer(layer) ? TheTable().masks[layer] : 0u;
}

uint32_t PhysicsLayers::revision() {
    return TheTable().revision;
}

}  // namespace engine
