/*
 * Builds game objects from scene and prefab JSON. A Builder walks the file recursively, creating
 * each object under its parent, then applying its common properties, components and children in
 * that order, and queuing references as it meets them. Resolve runs once everything is built, so a
 * reference may point to an object further down the file. The current location follows the walk,
 * which lets an error name its file, object and field. Instantiate loads a prefab this way,
 * parents and poses it and hands it to the runtime, logging a content error instead of passing it
 * on.
 */
#include "engine/data/SceneLoader.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentError.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/JsonFile.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

using nlohmann::json;

// Counts prefabs within prefabs, starting at 0 for one placed directly in a scene: depths 0 to 16
// build, 17 is refused.
constexpr int kMaxPrefabDepth = 16;
// Objects under objects, prefabs included: real content nests a handful, and building them
// recurses.
constexpr int kMaxObjectDepth = 64;

// Where the build is reading. A queued reference keeps a copy, so that a failure found at the end
// still names the place that asked for it.
struct Location {
    std::string file;
    std::string objectPath;
    std::string field;
};

// Scenes, objects, prefab instances, components and their fields accept keys like "_note" and
// ignore them. The path and type keys within "overrides" get no such exemption.
bool IsComment(const std::string& key) {
    return !key.empty() && key[0] == '_';
}

// Builds one file's objects (with nested prefabs) and resolves their references at the end.
class Builder final : public LoadContext {
public:
    explicit Builder(const SceneLoader& loader) : loader_(loader) {}

    [[noreturn]] void Fail(const std::string& message) override {
        throw ContentError(location_.file, location_.objectPath, location_.field, message);
    }

    // Records the state of the walk: the base decides where the path is looked up later, and the
    // component and field name let LoadFields find the request again.
    void ResolveLater(std::string path, std::function<void(GameObject*)> assign) override {
        deferred_.push_back(
            {location_, base_, component_, location_.field, std::move(path), std::move(assign)});
    }

    void BuildScene(const std::string& file) {
        // The reference points into a std::map, whose entries stay put when nested prefabs are
        // added to the cache during the walk.
        const json& scene = JsonFile::ReadCached(file);
        location_ = {file, "", ""};
        if (!scene.is_object()) {
            Fail("a scene is an object with \"objects\"");
        }
        for (const auto& [key, value] : scene.items()) {
            if (key != "name" && key != "objects" && !IsComment(key)) {
                location_.field = key;
                Fail("unknown key '" + key + "'");
            }
        }
        if (!scene.contains("objects") || !scene["objects"].is_array()) {
            location_.field = "objects";
            Fail("a scene is an object with an \"objects\" array");
        }
        for (const json& object : scene["objects"]) {
            roots_.push_back(BuildObject(object, nullptr, file, 0));
        }
    }

    GameObject* BuildPrefab(const std::string& name) {
        GameObject* root = BuildPrefabRoot(name, nullptr, 0);
        roots_.push_back(root);
        return root;
    }

    void Resolve() {
        for (Deferred& d : deferred_) {
            // Fail reads the current location, so putting the request's own back makes an error
            // name the field holding the reference, even when the error comes from inside assign.
            location_ = d.location;
            if (d.path.empty()) {
                d.assign(nullptr);
                continue;
            }
            GameObject* target = Lookup(d.base, d.path);
            if (!target) {
                Fail("unresolved reference '" + d.path + "'");
            }
            d.assign(target);
        }
        deferred_.clear();
    }

    // Comes last, as the builder's raw pointers no longer have an owner here afterwards. If the
    // build throws before this, objects_ frees what was built.
    std::vector<std::unique_ptr<GameObject>> TakeObjects() { return std::move(objects_); }

    // Runs a step of the build; an error of the JSON library (a value of the wrong kind that a
    // check let through) becomes a content error at the place being read.
    template <typename Step>
    void Guarded(Step step) {
        // A ContentError is not a json::exception, so it passes through with the location it
        // already carries.
        try {
            step();
        } catch (const json::exception& e) {
            Fail(std::string("bad value: ") + e.what());
        }
    }

private:
    struct Deferred {
        Location location;
        GameObject* base;
        // The field whose value asked for it: loading that field again (a prefab instance's
        // override) drops the earlier request, which may point into storage that is gone.
        const Component* component;
        std::string field;
        std::string path;
        std::function<void(GameObject*)> assign;
    };

    // With a base, the path starts below that object and "." is the object itself. Without one,
    // the first segment names a root: "Canvas/Panel/Text" looks for "Panel/Text" under the root
    // "Canvas".
    GameObject* Lookup(GameObject* base, const std::string& path) const {
        if (base) {
            if (path == ".") {
                return base;
            }
            Transform* t = base->transform().Find(path);
            return t ? &t->gameObject() : nullptr;
        }
        size_t slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (GameObject* root : roots_) {
            if (root->name() != rootName) {
                continue;
            }
            if (slash == std::string::npos) {
                return root;
            }
            // Roots may share a name, so when this one has no such descendant the search goes on
            // to the next.
            if (Transform* t = root->transform().Find(path.substr(slash + 1))) {
                return &t->gameObject();
            }
        }
        return nullptr;
    }

    // The key must be present, as at() throws otherwise. The field name stays set after the read,
    // so a later check, such as the layer range, still reports it.
    template <typename V>
    void Read(const json& j, const char* key, V& out) {
        location_.field = key;
        FieldCodec<V>::Load(out, j.at(key), *this);
    }

    // Only keys that are present change the object, so on a prefab instance the absent ones keep
    // the prefab's values. The pose is relative to the parent.
    void ApplyCommon(const json& j, GameObject& object) {
        // The name goes first so that errors in the keys below show the object's final path.
        if (j.contains("name")) {
            std::string name;
            Read(j, "name", name);
            object.SetName(name);
            location_.objectPath = object.path();
        }
        if (j.contains("tag")) {
            std::string tag;
            Read(j, "tag", tag);
            object.SetTag(tag);
        }
        if (j.contains("layer")) {
            int layer = 0;
            Read(j, "layer", layer);
            if (layer < 0 || layer > 31) {
                Fail("a layer is 0 to 31");
            }
            object.SetLayer(layer);
        }
        if (j.contains("active")) {
            bool active = true;
            Read(j, "active", active);
            object.SetActive(active);
        }
        if (j.contains("position")) {
            glm::vec3 p;
            Read(j, "position", p);
            object.transform().SetLocalPosition(p);
        }
        if (j.contains("rotation")) {
            glm::quat q;
            Read(j, "rotation", q);
            object.transform().SetLocalRotation(q);
        }
        if (j.contains("scale")) {
            glm::vec3 s;
            Read(j, "scale", s);
            object.transform().SetLocalScale(s);
        }
        location_.field.clear();
    }

    // Owns the objects in one flat list, parents ahead of their children; the tree is only links
    // between transforms. Growing the list moves the unique_ptrs and not the objects, so pointers
    // to them stay good.
    GameObject* NewObject(GameObject* parent) {
        objects_.push_back(std::make_unique<GameObject>());
        GameObject* object = objects_.back().get();
        if (parent) {
            object->transform().SetParent(&parent->transform(), false);
        }
        return object;
    }

    // Serves a component's own "fields" and also overrides, which load over the values already
    // there. Keys come in the sorted order in which nlohmann::json keeps them, not in file order.
    void LoadFields(Component& component, const TypeInfo& type, const json& fields) {
        if (!fields.is_object()) {
            location_.field = "fields";
            Fail("\"fields\" is an object of field names and values");
        }
        for (const auto& [key, value] : fields.items()) {
            location_.field = key;
            if (IsComment(key)) {
                continue;
            }
            const FieldInfo* field = type.FindField(key);
            if (!field) {
                Fail("unknown field '" + key + "' of " + type.name());
            }
            // Must come before the load, which queues new requests under the same key. If a prefab
            // fills a list with two references and an override gives one, both old requests go and
            // only the new one is resolved. An override of null needs this too: it queues nothing,
            // and the old request would fill the field again.
            std::erase_if(deferred_, [&component, &key = key](const Deferred& d) {
                return d.component == &component && d.field == key;
            });
            component_ = &component;
            field->load(component, value, *this);
            component_ = nullptr;
        }
        location_.field.clear();
    }

    void BuildComponents(const json& list, GameObject& object) {
        location_.field = "components";
        if (!list.is_array()) {
            Fail("\"components\" is an array");
        }
        for (const json& entry : list) {
            // Set anew for each entry, since loading the previous one's fields cleared it.
            location_.field = "components";
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                Fail("a component is an object with a \"type\" name");
            }
            std::string typeName = entry["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
            if (!type) {
                Fail("unknown component type '" + typeName + "'");
            }
            // Checked before the component is created, so a misspelt "enabled" is an error and not
            // a silent default.
            for (const auto& [key, value] : entry.items()) {
                if (key != "type" && key != "enabled" && key != "fields" && !IsComment(key)) {
                    location_.field = key;
                    Fail("unknown key '" + key + "' in a component");
                }
            }
            std::unique_ptr<Component> component = type->Create();
            Component* raw = component.get();
            object.AddComponent(std::move(component));
            if (entry.contains("enabled")) {
                bool enabled = true;
                Read(entry, "enabled", enabled);
                raw->SetEnabled(enabled);
            }
            if (entry.contains("fields")) {
                LoadFields(*raw, *type, entry["fields"]);
            }
        }
        location_.field.clear();
    }

    // Passes depth on unchanged, because it counts prefabs; plain nesting is counted by
    // objectDepth_.
    void BuildChildren(const json& list, GameObject& parent, const std::string& file, int depth) {
        location_.field = "children";
        if (!list.is_array()) {
            Fail("\"children\" is an array");
        }
        for (const json& child : list) {
            BuildObject(child, &parent, file, depth);
        }
    }

    // Switches the walk to the prefab's file and back. Restoring the outer base and location means
    // that whatever the instance adds or overrides is reported and resolved as part of the outer
    // file.
    GameObject* BuildPrefabRoot(const std::string& name, GameObject* parent, int depth) {
        // A prefab that is its own direct child ends here before the object limit: each round adds
        // two object levels, so from a scene root depth 17 is reached at level 35 of 64.
        if (depth > kMaxPrefabDepth) {
            Fail("prefabs nested too deeply (a prefab that contains itself?)");
        }
        std::string file = loader_.PrefabPath(name);
        Location outer = location_;
        GameObject* outerBase = base_;
        const json& prefab = JsonFile::ReadCached(file);
        location_ = {file, "", ""};
        base_ = nullptr;
        GameObject* root = BuildObject(prefab, parent, file, depth + 1, /*prefabRoot=*/true);
        base_ = outerBase;
        location_ = outer;
        return root;
    }

    // Guards the recursion. A prefab instance takes two levels, one for its entry and one for the
    // prefab's root. A throw skips the decrement, but it also ends the build.
    GameObject* BuildObject(const json& j, GameObject* parent, const std::string& file, int depth,
                            bool prefabRoot = false) {
        if (objectDepth_ >= kMaxObjectDepth) {
            Fail("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        }
        ++objectDepth_;
        GameObject* object = BuildObjectHere(j, parent, file, depth, prefabRoot);
        --objectDepth_;
        return object;
    }

    GameObject* BuildObjectHere(const json& j, GameObject* parent, const std::string& file,
                                int depth, bool prefabRoot) {
        location_.file = file;
        location_.objectPath = parent ? parent->path() + "/?" : "?";
        location_.field.clear();
        if (!j.is_object()) {
            Fail("an object is a JSON object");
        }
        // An instance gets no object of its own; the prefab's root takes its place in the tree.
        if (j.contains("prefab")) {
            return BuildInstance(j, parent, file, depth);
        }
        static const char* kKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                      "rotation", "scale", "components", "children"};
        for (const auto& [key, value] : j.items()) {
            bool known = IsComment(key);
            for (const char* k : kKeys) {
                known = known || key == k;
            }
            if (!known) {
                location_.field = key;
                Fail("unknown key '" + key + "'");
            }
        }
        GameObject* object = NewObject(parent);
        // Set before the components are read, so that their references record this root as their
        // base.
        if (prefabRoot) {
            base_ = object;
        }
        ApplyCommon(j, *object);
        location_.objectPath = object->path();
        if (j.contains("components")) {
            BuildComponents(j["components"], *object);
        }
        if (j.contains("children")) {
            BuildChildren(j["children"], *object, file, depth);
        }
        return object;
    }

    // Builds the prefab, then lays the instance's settings over its root. "components" is not
    // accepted here; existing components are changed through "overrides".
    GameObject* BuildInstance(const json& j, GameObject* parent, const std::string& file,
                              int depth) {
        location_.field = "prefab";
        if (!j["prefab"].is_string()) {
            Fail("\"prefab\" names a prefab");
        }
        static const char* kKeys[] = {"prefab",   "name",     "tag",   "layer",    "active",
                                      "position", "rotation", "scale", "children", "overrides"};
        for (const auto& [key, value] : j.items()) {
            bool known = IsComment(key);
            for (const char* k : kKeys) {
                known = known || key == k;
            }
            if (!known) {
                location_.field = key;
                Fail("unknown key '" + key + "' in a prefab instance");
            }
        }
        GameObject* instance = BuildPrefabRoot(j["prefab"].get<std::string>(), parent, depth);
        location_.file = file;
        // The location restored by BuildPrefabRoot still has "?" for the name, which is known only
        // now.
        location_.objectPath = instance->path();
        ApplyCommon(j, *instance);
        location_.objectPath = instance->path();
        // Children come before overrides, so an override path may also name a child that this
        // instance adds.
        if (j.contains("children")) {
            BuildChildren(j["children"], *instance, file, depth);
        }
        if (j.contains("overrides")) {
            ApplyOverrides(j["overrides"], *instance);
        }
        return instance;
    }

    // Changes objects that are already built. A key such as "Panel/Text" names a descendant and an
    // empty key the instance's root; each type name under it selects the first component of that
    // type there.
    void ApplyOverrides(const json& overrides, GameObject& instance) {
        location_.field = "overrides";
        if (!overrides.is_object()) {
            Fail("\"overrides\" maps child paths to {\"Type\": {field: value}}");
        }
        for (const auto& [path, types] : overrides.items()) {
            GameObject* target = &instance;
            if (!path.empty()) {
                Transform* t = instance.transform().Find(path);
                if (!t) {
                    location_.field = "overrides";
                    Fail("no child '" + path + "' in the prefab");
                }
                target = &t->gameObject();
            }
            location_.objectPath = target->path();
            if (!types.is_object()) {
                Fail("an override is {\"Type\": {field: value}}");
            }
            for (const auto& [typeName, fields] : types.items()) {
                Component* component = nullptr;
                for (const auto& c : target->components()) {
                    if (c->typeInfo() && c->typeInfo()->name() == typeName) {
                        component = c.get();
                        break;
                    }
                }
                if (!component) {
                    location_.field = typeName;
                    Fail("no component " + typeName + " to override");
                }
                if (!fields.is_object()) {
                    location_.field = typeName;
                    Fail("an override of " + typeName + " is an object of field names and values");
                }
                if (fields.contains("enabled")) {
                    location_.field = "enabled";
                    bool enabled = true;
                    FieldCodec<bool>::Load(enabled, fields["enabled"], *this);
                    component->SetEnabled(enabled);
                }
                // A copy, because the parsed file stays in the shared cache for later loads.
                // "enabled" has just been applied and must go, or LoadFields would look it up as a
                // field.
                json rest = fields;
                rest.erase("enabled");
                LoadFields(*component, *component->typeInfo(), rest);
            }
        }
    }

    const SceneLoader& loader_;
    Location location_;
    // The object under which references being read are looked up; null means among the roots.
    GameObject* base_ = nullptr;
    const Component* component_ = nullptr;
    int objectDepth_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Deferred> deferred_;
};

}  // namespace

SceneLoader::SceneLoader(std::string contentRoot) : root_(std::move(contentRoot)) {}

std::string SceneLoader::ScenePath(const std::string& name) const {
    return root_ + "/scenes/" + name + ".json";
}

std::string SceneLoader::PrefabPath(const std::string& name) const {
    return root_ + "/prefabs/" + name + ".json";
}

std::vector<std::unique_ptr<GameObject>> SceneLoader::LoadScene(const std::string& name) {
    return LoadSceneFile(ScenePath(name));
}

std::vector<std::unique_ptr<GameObject>> SceneLoader::LoadSceneFile(const std::string& path) {
    Builder builder(*this);
    builder.Guarded([&] {
        builder.BuildScene(path);
        builder.Resolve();
    });
    return builder.TakeObjects();
}

// The root is the first object of the result, as it is created before its children;
// InstantiateWith relies on this.
std::vector<std::unique_ptr<GameObject>> SceneLoader::LoadPrefab(const std::string& name) {
    Builder builder(*this);
    builder.Guarded([&] {
        builder.BuildPrefab(name);
        builder.Resolve();
    });
    return builder.TakeObjects();
}

namespace {

// The prefab's objects under `parent`, posed by `place`, then woken; null (logged) on an error.
template <typename Place>
GameObject* InstantiateWith(std::string_view prefab, GameObject* parent, Place place) {
    std::vector<std::unique_ptr<GameObject>> objects;
    try {
        objects = SceneLoader(Application::contentPath()).LoadPrefab(std::string(prefab));
    } catch (const ContentError& e) {
        Log::Error("{}", e.what());
        return nullptr;
    }
    // Taken before the list is moved away below; a load that did not throw holds at least the
    // root.
    GameObject* root = objects.front().get();
    // Linked before posing, as `false` keeps the local pose: linking afterwards would shift a
    // world pose already set.
    if (parent) {
        root->transform().SetParent(&parent->transform(), false);
    }
    place(root->transform());
    // Last, so the runtime receives the objects already parented and posed.
    Runtime::Current().Adopt(std::move(objects));
    return root;
}

}  // namespace

// Position and rotation are in world space even under a parent and replace those of the prefab's
// root, whose local scale stays.
GameObject* Instantiate(std::string_view prefab, const glm::vec3& position,
                        const glm::quat& rotation, GameObject* parent) {
    return InstantiateWith(prefab, parent, [&](Transform& t) {
        t.SetPosition(position);
        t.SetRotation(rotation);
    });
}

// The root keeps the pose from its file, now relative to the parent if there is one.
GameObject* Instantiate(std::string_view prefab, GameObject* parent) {
    return InstantiateWith(prefab, parent, [](Transform&) {});
}

}  // namespace engine
