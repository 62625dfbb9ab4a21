#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/StringHash.h"
#include "engine/data/FieldCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;
};

enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    // Seconds of blending; the target starts at `offset` (normalized).
    float duration = 0.0f;
    float offset = 0.0f;
    // When set, the transition waits for the source's normalized time to reach exitTime.
    bool hasExitTime = false;
    float exitTime = 0.0f;
    // Any-state transitions skip the state already playing unless this is set.
    bool canTransitionToSelf = false;
    std::vector<AnimatorCondition> conditions;
};

// One animated property of one bound object, shared by every clip of a controller.
struct AnimatorChannel {
    int target = 0;
    AnimatedProperty property = AnimatedProperty::Position;
};

struct AnimatorState {
    std::string name;
    int hash = 0;
    std::shared_ptr<const AnimationClip> clip;  // null: an empty state, no pose
    float speed = 1.0f;
    int speedParameter = -1;  // a float parameter multiplying the speed
    bool loop = false;
    float length = 0.0f;
    // The channel each curve of the clip drives.
    std::vector<int> curveChannels;
};

// A state machine shared by every animator that names it: states playing clips, parameters and
// the transitions between states. Content JSON (content/anim/<name>.json):
//   {"defaultState": "Idle",
//    "parameters": [{"name": "walk", "type": "bool" | "float" | "int" | "trigger",
//                    "default": false}],
//    "states": [{"name": "Idle", "clip": "idle" | {inline clip}, "speed": 1,
//                "speedParameter": "speedWalk", "loop": true}],
//    "transitions": [{"from": "Idle" | "*", "to": "Walk", "duration": 0.2, "offset": 0,
//                     "exitTime": 0.9, "canTransitionToSelf": false,
//                     "conditions": [{"param": "walk", "is": true},
//                                    {"param": "speedWalk", "greater" | "less": 0.1},
//                                    {"param": "count", "equals" | "notEquals": 2},
//                                    {"param": "jump"}]}]}
// A clip named by a string comes from content/anim/clips/; a state's "loop" overrides its
// clip's. The default state is the first one unless named.
class AnimatorController {
public:
    // Throws ContentError naming the file, the place and the field.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& json,
                                                              std::string name,
                                                              const std::string& file,
                                                              const std::string& contentRoot);
    // content/anim/<name>.json under `contentRoot`, parsed once per path.
    static std::shared_ptr<const AnimatorController> Load(const std::string& contentRoot,
                                                          const std::string& name);

    // A stable 32-bit name hash (never 0: 0 stands for "the current state").
    static int StringToHash(std::string_view name);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    // Indices into transitions(): the any-state ones, then per state, in content order.
    const std::vector<int>& anyStateTransitions() const { return anyState_; }
    const std::vector<int>& transitionsFrom(int state) const { return fromState_[state]; }

    // The objects the clips animate, as paths below the animator's object ("" is itself).
    const std::vector<std::string>& targetPaths() const { return targets_; }
    const std::vector<AnimatorChannel>& channels() const { return channels_; }

    // -1 when absent.
    int FindState(std::string_view name) const;
    int FindStateByHash(int hash) const;
    int FindParameter(std::string_view name) const;

private:
    int ChannelFor(const std::string& path, AnimatedProperty property);

    std::string name_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<int> anyState_;
    std::vector<std::vector<int>> fromState_;
    std::vector<std::string> targets_;
    std::vector<AnimatorChannel> channels_;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> stateByName_;
    std::unordered_map<int, int> stateByHash_;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> parameterByName_;
    int defaultState_ = 0;
};

// The Animator's controller field: a content name, loaded (and checked) when the field is read
// so that a broken controller is a content error of the scene that names it.
struct AnimatorControllerRef {
    std::string name;
    std::shared_ptr<const AnimatorController> asset;
};

template <>
struct FieldCodec<AnimatorControllerRef> {
    static void Load(AnimatorControllerRef& out, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json Save(const AnimatorControllerRef& ref);
};

}  // namespace engine
