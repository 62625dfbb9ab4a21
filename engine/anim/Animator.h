#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorSystem;

enum class AnimatorUpdateMode { Normal, UnscaledTime };
template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr std::array<const char*, 2> names{"Normal", "UnscaledTime"};
};

// Plays the states of a controller on its object and on named children: keyframed local
// transforms and active flags, cross-fades, parameters driving transitions, and clip events
// that call operations by name on the object. Advances after Update on game time (or real
// time in UnscaledTime mode); a disabled animator leaves its pose where it is.
class Animator : public Component {
public:
    // Scene fields.
    AnimatorControllerRef controller;
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static int StringToHash(std::string_view name) {
        return AnimatorController::StringToHash(name);
    }

    // Loads content/anim/<name>.json; false, with a log line, when it cannot. Either form binds
    // the clips' paths and enters the default state.
    bool SetController(const std::string& name);
    void SetController(std::shared_ptr<const AnimatorController> asset);
    const AnimatorController* runtimeController() const { return controller_.get(); }
    // Looks the animated children up again (after the hierarchy below changed).
    void Rebind();

    // Starts a state at a normalized time (0: its start). Hash 0 restarts the state playing
    // (the target of a running fade). The layer is accepted for familiarity; there is one.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    // Blends from the pose now shown into the state over `seconds` of animator time. Fading
    // again into the state already being faded to does nothing.
    void CrossFade(std::string_view state, float seconds, int layer = -1,
                   float normalizedTime = 0.0f);
    void CrossFade(int stateHash, float seconds, int layer = -1, float normalizedTime = 0.0f);
    // The same, with the blend given as a fraction of the target state's length.
    void CrossFadeNormalized(std::string_view state, float fraction);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // Stays set until a transition that tests it fires (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // The state shown: during a cross-fade, the one fading out. Empty without a controller.
    std::string_view currentStateName() const;
    int currentStateHash() const;
    bool IsInState(std::string_view name) const;
    // Seconds into the current state over its length; loops count up past 1.
    float normalizedTime() const;
    float currentStateLength() const;
    bool IsInTransition() const { return fading_; }
    // The state being faded to, or empty.
    std::string_view nextStateName() const;
    // 0 to 1 through a running cross-fade.
    float transitionProgress() const;

    // Operations by name (button bindings, events, timed calls).
    void PlayState(std::string state) { Play(state); }
    void SetTriggerByName(std::string name) { SetTrigger(name); }

private:
    friend class AnimatorSystem;

    struct Playback {
        int state = -1;
        double time = 0.0;  // seconds of clip time since the state's start
    };

    void Tick(float dt);
    void EnterDefaultState();
    void StartFade(int state, float seconds, float normalizedTime);
    void SwitchTo(int state, float normalizedTime);
    int ResolveState(std::string_view name);
    int ResolveState(int hash);
    int ParameterIndex(std::string_view name) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void EvaluateTransitions();
    double RateOf(int state) const;
    void Sample(const Playback& playback, std::vector<glm::vec4>& pose,
                std::vector<uint8_t>& mask) const;
    void CaptureSnapshot();
    void ApplyPose();
    // A rotation channel's blend during a fade, as x, y, z, w.
    glm::vec4 BlendTurn(size_t channel, const glm::vec4& from, const glm::vec4& to, float weight,
                        bool begins);
    void FireEvents(double from, double to);
    void ReportUnreceived(const AnimationEvent& event);
    AnimatorSystem* system() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> parameters_;
    std::vector<Ref<GameObject>> targets_;
    // Per channel: the clips' samples, the pose when a fade began, what was last written.
    std::vector<glm::vec4> toPose_;
    std::vector<glm::vec4> fromPose_;
    std::vector<glm::vec4> snapshot_;
    std::vector<uint8_t> toMask_;
    std::vector<uint8_t> fromMask_;
    std::vector<uint8_t> written_;
    // Per channel, while a fade runs: both sides' rotations as last blended, each kept on one
    // side of the quaternion sphere from frame to frame, so the blend never flips its way round.
    std::vector<glm::vec4> fadeFromTurn_;
    std::vector<glm::vec4> fadeToTurn_;
    std::vector<const AnimationEvent*> unreceived_;
    Playback to_;
    Playback from_;
    bool fading_ = false;
    bool fromSnapshot_ = false;
    // The fade's first pose is still to come: its rotations start the shorter way round.
    bool fadeBegins_ = false;
    float fadeDuration_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    bool resetOnEnable_ = false;
    bool entered_ = false;
    // Bumped by every state change so that an event that changes state ends the event pass.
    uint32_t generation_ = 0;
    int systemIndex_ = -1;
};

}  // namespace engine
