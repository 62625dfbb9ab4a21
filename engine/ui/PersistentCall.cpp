/*
 * Runs operations named in scene data and converts such bindings to and from JSON. Both Invoke
 * forms go through Dispatch, which handles the built-in SetActive and then offers the name to each
 * component of the target, trying the 2-vector table first when a vector was passed. Load fills
 * the plain fields at once but leaves the target to a deferred callback, which checks the object
 * with HasReceiver before storing it. Operations may change the scene while they run, so the walks
 * go by index.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/core/GameObject.h"
#include "engine/data/JsonFile.h"
#include "engine/data/LoadContext.h"
#include "engine/ui/Vec2Operations.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Any nonzero number counts as true. No argument, or a string, gives false, so a SetActive binding
// without an argument switches its target off.
bool ArgumentAsBool(const OperationArgument& argument) {
    if (const bool* b = std::get_if<bool>(&argument)) {
        return *b;
    }
    if (const int* i = std::get_if<int>(&argument)) {
        return *i != 0;
    }
    if (const float* f = std::get_if<float>(&argument)) {
        return *f != 0.0f;
    }
    return false;
}

// Calls the binding on each receiver; `vector` is the payload for 2-vector operations.
int Dispatch(const PersistentCall& call, const glm::vec2* vector) {
    GameObject* object = call.target.get();
    if (!object || object->markedForDestroy() || call.operation.empty()) {
        return 0;
    }
    int reached = 0;
    // There is no return here: a component that registers an operation under this same name is
    // called as well, and adds to the count.
    if (call.operation == PersistentCall::kSetActive) {
        object->SetActive(ArgumentAsBool(call.argument));
        ++reached;
    }
    const Vec2Operations& vec2Operations = Vec2Operations::Instance();
    // By index: a receiver may add components to its own object while we walk them.
    for (size_t i = 0; i < object->components().size(); ++i) {
        Component& component = *object->components()[i];
        if (component.markedForDestroy()) {
            continue;
        }
        if (vector) {
            if (const Vec2Operations::Call* op = vec2Operations.Find(component, call.operation)) {
                (*op)(component, *vector);
                ++reached;
                // Moves on to the next component, so one that has the name in both tables is not
                // called a second time with the fixed argument.
                continue;
            }
        }
        if (!component.typeInfo()) {
            continue;
        }
        if (const OperationInfo* op = component.typeInfo()->FindOperation(call.operation)) {
            op->call(component, call.argument);
            ++reached;
        }
    }
    return reached;
}

}  // namespace

int PersistentCall::Invoke() const {
    return Dispatch(*this, nullptr);
}

int PersistentCall::Invoke(glm::vec2 value) const {
    return Dispatch(*this, &value);
}

// Looks in both tables whichever Invoke will be used later, because a binding does not record
// whether its owner sends a vector.
bool PersistentCall::HasReceiver(const GameObject& object, std::string_view operation) {
    if (operation == kSetActive) {
        return true;
    }
    for (const auto& component : object.components()) {
        if (Vec2Operations::Instance().Find(*component, operation)) {
            return true;
        }
        if (component->typeInfo() && component->typeInfo()->FindOperation(operation)) {
            return true;
        }
    }
    return false;
}

void InvokeAll(const std::vector<PersistentCall>& calls) {
    for (size_t i = 0; i < calls.size(); ++i) {
        calls[i].Invoke();
    }
}

void InvokeAll(const std::vector<PersistentCall>& calls, glm::vec2 value) {
    for (size_t i = 0; i < calls.size(); ++i) {
        calls[i].Invoke(value);
    }
}

void FieldCodec<PersistentCall>::Load(PersistentCall& out, const nlohmann::json& j,
                                      LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected a binding {\"target\", \"operation\", ...}, got " +
                 JsonFile::Excerpt(j));
    }
    // Starts from defaults, so a key absent from the JSON cannot leave a value from an earlier
    // load behind.
    out = PersistentCall{};
    // The argument holds one value, so a second argument key would silently replace the first; the
    // count lets the check after the loop report it.
    int arguments = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& value = it.value();
        // Only the type is checked here. The path is resolved after the loop, once the operation
        // it must answer to is known.
        if (key == "target") {
            if (!value.is_null() && !value.is_string()) {
                ctx.Fail("binding target: expected an object path, got " +
                         JsonFile::Excerpt(value));
            }
        } else if (key == "operation") {
            if (!value.is_string() || value.get<std::string>().empty()) {
                ctx.Fail("binding operation: expected a name, got " + JsonFile::Excerpt(value));
            }
            out.operation = value.get<std::string>();
        } else if (key == "int") {
            // The range is checked before the conversion, which would otherwise narrow silently:
            // 3000000000 is a JSON integer but too large for a 32-bit int.
            if (!value.is_number_integer() || !JsonFile::IntegerFits<int>(value)) {
                ctx.Fail("binding int: expected an integer, got " + JsonFile::Excerpt(value));
            }
            out.argument = value.get<int>();
            ++arguments;
        } else if (key == "float") {
            // Whole numbers are accepted too, so 3 under this key is stored as the float 3.0.
            if (!value.is_number() || !JsonFile::NumberFits<float>(value)) {
                ctx.Fail("binding float: expected a number, got " + JsonFile::Excerpt(value));
            }
            out.argument = value.get<float>();
            ++arguments;
        } else if (key == "bool") {
            if (!value.is_boolean()) {
                ctx.Fail("binding bool: expected a boolean, got " + JsonFile::Excerpt(value));
            }
            out.argument = value.get<bool>();
            ++arguments;
        } else if (key == "string") {
            if (!value.is_string()) {
                ctx.Fail("binding string: expected a string, got " + JsonFile::Excerpt(value));
            }
            out.argument = value.get<std::string>();
            ++arguments;
        } else {
            ctx.Fail("binding: unknown key '" + key + "'");
        }
    }
    if (out.operation.empty()) {
        ctx.Fail("binding: missing \"operation\"");
    }
    if (arguments > 1) {
        ctx.Fail("binding: more than one argument");
    }
    auto target = j.find("target");
    if (target == j.end() || target->is_null()) {
        return;
    }
    // The callback keeps these addresses, so the binding and the context must both stay alive and
    // in place until it has run. A list of bindings that reallocates before then would leave the
    // pointer dangling.
    PersistentCall* call = &out;
    LoadContext* context = &ctx;
    ctx.ResolveLater(target->get<std::string>(), [call, context](GameObject* object) {
        if (object && !PersistentCall::HasReceiver(*object, call->operation)) {
            context->Fail("binding: no component of '" + object->path() + "' has the operation '" +
                          call->operation + "'");
        }
        call->target = Ref<GameObject>(object);
    });
}

// The key written follows the type held, so a float of 3 is loaded back as a float and not an int.
// An empty argument writes no key.
nlohmann::json FieldCodec<PersistentCall>::Save(const PersistentCall& call) {
    nlohmann::json j = nlohmann::json::object();
    j["target"] = call.target ? nlohmann::json(call.target->path()) : nlohmann::json(nullptr);
    j["operation"] = call.operation;
    if (const int* i = std::get_if<int>(&call.argument)) {
        j["int"] = *i;
    } else if (const float* f = std::get_if<float>(&call.argument)) {
        j["float"] = *f;
    } else if (const bool* b = std::get_if<bool>(&call.argument)) {
        j["bool"] = *b;
    } else if (const std::string* s = std::get_if<std::string>(&call.argument)) {
        j["string"] = *s;
    }
    return j;
}

}  // namespace engine
