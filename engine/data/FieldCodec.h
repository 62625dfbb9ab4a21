/*
 * Translates field values between C++ and JSON. A Load checks the kind of the JSON value, and the
 * range of a number, and reports trouble through LoadContext::Fail, which does not return, so the
 * lines after a check may rely on it. Compound codecs build on simpler ones: a list hands its
 * elements to their own codec, and vectors share one fixed-length reader. References cannot load
 * at once, as their target may not be built yet; they leave a callback with the context that fills
 * the field later.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/data/FieldCodecFwd.h"
#include "engine/data/JsonFile.h"
#include "engine/data/LoadContext.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// The codecs of the common field types: booleans, numbers, strings, vectors, rotations, enums,
// lists and references.

// A number as a float or double; one beyond its range is an error, not an infinity.
template <typename V>
V FiniteNumber(const nlohmann::json& j, LoadContext& ctx) {
    // For a float, 1e39 is a finite double but above the largest float, about 3.4e38, so it is
    // refused before the cast.
    if (!JsonFile::NumberFits<V>(j)) {
        ctx.Fail("number out of range: " + JsonFile::Excerpt(j));
    }
    return static_cast<V>(j.get<double>());
}

template <>
struct FieldCodec<bool> {
    static void Load(bool& out, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_boolean()) {
            out = j.get<bool>();
        } else if (j.is_number_integer()) {
            // A value above the int64 maximum is only held correctly as unsigned, so the two kinds
            // are read separately; any nonzero integer is true.
            out = j.is_number_unsigned() ? j.get<uint64_t>() != 0 : j.get<int64_t>() != 0;
        } else {
            ctx.Fail("expected a boolean, got " + JsonFile::Excerpt(j));
        }
    }
    static nlohmann::json Save(bool v) { return v; }
};

template <typename V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static void Load(V& out, const nlohmann::json& j, LoadContext& ctx) {
        // A number written as 3.0 is parsed as floating point, so it is refused here although its
        // value is whole.
        if (!j.is_number_integer()) {
            ctx.Fail("expected an integer, got " + JsonFile::Excerpt(j));
        }
        // For uint8_t, 255 passes while 256 and -1 are refused.
        if (!JsonFile::IntegerFits<V>(j)) {
            ctx.Fail("integer out of range: " + JsonFile::Excerpt(j));
        }
        out = j.get<V>();
    }
    static nlohmann::json Save(V v) { return v; }
};

template <typename V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static void Load(V& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_number()) {
            ctx.Fail("expected a number, got " + JsonFile::Excerpt(j));
        }
        out = FiniteNumber<V>(j, ctx);
    }
    static nlohmann::json Save(V v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Load(std::string& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_string()) {
            ctx.Fail("expected a string, got " + JsonFile::Excerpt(j));
        }
        out = j.get<std::string>();
    }
    static nlohmann::json Save(const std::string& v) { return v; }
};

template <int N>
struct VecCodec {
    template <typename Vec>
    static void Load(Vec& out, const nlohmann::json& j, LoadContext& ctx) {
        // The length must match exactly: for N = 3, [1, 2] is an error and is not padded.
        if (!j.is_array() || j.size() != N) {
            ctx.Fail("expected an array of " + std::to_string(N) + " numbers, got " +
                     JsonFile::Excerpt(j));
        }
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number()) {
                ctx.Fail("expected an array of " + std::to_string(N) + " numbers, got " +
                         JsonFile::Excerpt(j));
            }
            out[i] = FiniteNumber<float>(j[i], ctx);
        }
    }
    template <typename Vec>
    static nlohmann::json Save(const Vec& v) {
        nlohmann::json j = nlohmann::json::array();
        for (int i = 0; i < N; ++i) {
            j.push_back(v[i]);
        }
        return j;
    }
};

template <>
struct FieldCodec<glm::vec2> : VecCodec<2> {};
template <>
struct FieldCodec<glm::vec3> : VecCodec<3> {};
template <>
struct FieldCodec<glm::vec4> : VecCodec<4> {};

// Rotations are written as Euler degrees [x, y, z].
template <>
struct FieldCodec<glm::quat> {
    static void Load(glm::quat& out, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json Save(const glm::quat& q);
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Load(E& out, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_number_integer()) {
            if (!JsonFile::IntegerFits<std::underlying_type_t<E>>(j)) {
                ctx.Fail("enum value out of range: " + JsonFile::Excerpt(j));
            }
            out = static_cast<E>(j.get<std::underlying_type_t<E>>());
            return;
        }
        // An enum without names takes integers only; a string then falls through to the last Fail.
        if constexpr (HasEnumNames<E>::value) {
            if (j.is_string()) {
                const auto& names = EnumNames<E>::names;
                for (size_t i = 0; i < names.size(); ++i) {
                    if (j.get<std::string>() == names[i]) {
                        // The index of the name is the enum's value, so the names must follow the
                        // values from 0 without gaps: with {"a", "b"}, "b" loads as 1.
                        out = static_cast<E>(i);
                        return;
                    }
                }
                ctx.Fail("unknown value " + JsonFile::Excerpt(j));
            }
        }
        ctx.Fail("expected an enum value, got " + JsonFile::Excerpt(j));
    }
    static nlohmann::json Save(E v) {
        if constexpr (HasEnumNames<E>::value) {
            // A negative value becomes a huge index here, so like one past the last name it is
            // written as a number, which Load accepts too.
            size_t i = static_cast<size_t>(v);
            if (i < EnumNames<E>::names.size()) {
                return std::string(EnumNames<E>::names[i]);
            }
        }
        return static_cast<int>(v);
    }
};

template <typename V>
struct FieldCodec<std::vector<V>> {
    static void Load(std::vector<V>& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Fail("expected an array, got " + JsonFile::Excerpt(j));
        }
        // Clearing makes each element start from its default. The list gets its full size before
        // any element loads, because a reference element leaves its address with the context, and
        // growing the list later would invalidate it.
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            FieldCodec<V>::Load(out[i], j[i], ctx);
        }
    }
    static nlohmann::json Save(const std::vector<V>& v) {
        nlohmann::json j = nlohmann::json::array();
        for (const V& item : v) {
            j.push_back(FieldCodec<V>::Save(item));
        }
        return j;
    }
};

// Path of an object for saving references; defined with the scene code.
std::string ObjectPathOf(const GameObject* object);

// The component of type T on an object, or null (used by component references).
template <typename T>
T* ComponentOn(GameObject* object) {
    // A GameObject is not a component, so a reference to one gets the object itself. The other
    // branch dereferences the pointer, so callers deal with null first.
    if constexpr (std::is_same_v<T, GameObject>) {
        return object;
    } else {
        return object->GetComponent<T>();
    }
}

// An object reference: a path from the scene root ("Canvas/Panel_end"), null or "" for none.
// A component reference takes the first component of that type on the object.
template <typename T>
struct FieldCodec<Ref<T>> {
    static void Load(Ref<T>& out, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) {
            ctx.Fail("expected an object path, got " + JsonFile::Excerpt(j));
        }
        // The callback keeps the field's address and the context, so both must still be there, and
        // the field unmoved, when references are resolved. Until then the field holds its earlier
        // value.
        Ref<T>* target = &out;
        ctx.ResolveLater(j.get<std::string>(), [target, &ctx](GameObject* object) {
            if (!object) {
                target->reset();
                return;
            }
            T* value = ComponentOn<T>(object);
            if (!value) {
                ctx.Fail("the object has no component of the referenced type");
            }
            *target = Ref<T>(value);
        });
    }
    static nlohmann::json Save(const Ref<T>& ref) {
        if (!ref) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            return ObjectPathOf(ref.get());
        } else {
            // Only the path of the owning object is written; loading finds the component again by
            // its type.
            return ObjectPathOf(&ref->gameObject());
        }
    }
};

}  // namespace engine
