/*
 * Plays a controller's states on a game object: a tick advances the playing state, fires the clip
 * events it passed, lets conditions pick the next state and writes the sampled pose to the bound
 * objects. to_ holds the state being played or entered; from_ holds the one being left and counts
 * only while fading_ is set. Poses, masks and snapshots are parallel arrays indexed by the
 * controller's channels, so SetController must size them before a tick can run. Play, CrossFade
 * and transitions all end in SwitchTo, whose step of generation_ tells a running event pass that
 * the state changed.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentError.h"
#include "engine/data/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Event passes are bounded so that a tiny looping clip on a long frame cannot stall it.
constexpr int kMaxEventCycles = 8;
// A fraction of the state's length, not seconds: on a 2 second state it forgives 20 microseconds.
constexpr double kExitTimeTolerance = 1e-5;

glm::vec4 FromQuat(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
// The pose arrays keep rotations as x, y, z, w beside positions and scales, while this constructor
// takes w first.
glm::quat ToQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

}  // namespace

// Null when there is no runtime, so callers test the result before they register or report.
AnimatorSystem* Animator::system() const {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? &runtime->GetOrCreateSystem<AnimatorSystem>() : nullptr;
}

// Skips an asset that is already set, since setting it again would put the parameters back to
// their defaults and restart the state.
void Animator::Awake() {
    if (controller.asset && controller.asset != controller_) {
        SetController(controller.asset);
    }
}

void Animator::OnEnable() {
    if (AnimatorSystem* s = system()) {
        s->Add(*this);
    }
    if (resetOnEnable_) {
        // A reactivated object starts over from its default state, as when it first woke.
        resetOnEnable_ = false;
        // Paths are looked up again because the children may have changed while the object was
        // inactive. Parameters are not touched here, so their values outlast the reset.
        Rebind();
        EnterDefaultState();
    }
}

void Animator::OnDisable() {
    // Looks the system up without creating it: there is nothing to remove from a system that does
    // not exist.
    if (Runtime* runtime = Runtime::CurrentOrNull()) {
        if (AnimatorSystem* s = runtime->FindSystem<AnimatorSystem>()) {
            s->Remove(*this);
        }
    }
    // Disabling only the component leaves the flag clear, so enabling it again resumes the state
    // where it stood.
    if (!gameObject().activeInHierarchy()) {
        resetOnEnable_ = true;
    }
}

// Load runs before any member is assigned, so a ContentError leaves the current controller
// playing.
bool Animator::SetController(const std::string& name) {
    try {
        auto asset = AnimatorController::Load(Application::contentPath(), name);
        // Set before the overload runs, which then finds the assets equal and keeps the name asked
        // for instead of writing the asset's own name.
        controller = {name, asset};
        SetController(asset);
        return true;
    } catch (const ContentError& e) {
        Log::Error("{}", e.what());
        return false;
    }
}

// Accepts null: parameters and targets end up empty and to_ is reset, and Tick then returns at
// once.
void Animator::SetController(std::shared_ptr<const AnimatorController> asset) {
    controller_ = std::move(asset);
    // Holds addresses of events in the old controller's clips. They must go with it, or a new
    // event at a reused address would count as already reported.
    unreceived_.clear();
    if (controller.asset != controller_) {
        controller = {controller_ ? controller_->name() : std::string(), controller_};
    }
    parameters_.clear();
    if (controller_) {
        for (const AnimatorParameter& p : controller_->parameters()) {
            parameters_.push_back(p.defaultValue);
        }
        const size_t channels = controller_->channels().size();
        toPose_.assign(channels, glm::vec4(0.0f));
        fromPose_.assign(channels, glm::vec4(0.0f));
        snapshot_.assign(channels, glm::vec4(0.0f));
        toMask_.assign(channels, 0);
        fromMask_.assign(channels, 0);
        written_.assign(channels, 0);
        // The identity rotation in x, y, z, w order.
        fadeFromTurn_.assign(channels, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        fadeToTurn_.assign(channels, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    }
    Rebind();
    EnterDefaultState();
}

void Animator::Rebind() {
    targets_.clear();
    if (!controller_) {
        return;
    }
    for (const std::string& path : controller_->targetPaths()) {
        GameObject* target = nullptr;
        if (path.empty()) {
            target = &gameObject();
        } else if (Transform* t = transform().Find(path)) {
            target = &t->gameObject();
        } else if (AnimatorSystem* s = system();
                   s && s->FirstReport("bind:" + controller_->name() + ":" + gameObject().path() +
                                       ":" + path)) {
            // The report key includes the object's path, whereas the keys for states, hashes,
            // parameters and events name only the controller and the missing item.
            Log::Warning("Animator on '{}': no child '{}' for controller '{}'", gameObject().path(),
                         path, controller_->name());
        }
        // A missing child still gets an entry, because channels refer to targets by index.
        // CaptureSnapshot and ApplyPose skip the null ones.
        targets_.emplace_back(target);
    }
}

void Animator::EnterDefaultState() {
    fading_ = false;
    fromSnapshot_ = false;
    // An interrupted fade copies written_ into fromMask_, so marks from an earlier run must not
    // survive.
    std::fill(written_.begin(), written_.end(), 0);
    if (controller_) {
        SwitchTo(controller_->defaultState(), 0.0f);
    } else {
        to_ = {};
    }
}

// A negative result means not found; Play and the CrossFade calls then leave the current state and
// any running fade as they are.
int Animator::ResolveState(std::string_view name) {
    int state = controller_ ? controller_->FindState(name) : -1;
    if (state < 0) {
        std::string owner = controller_ ? controller_->name() : std::string("(no controller)");
        if (AnimatorSystem* s = system();
            s && s->FirstReport("state:" + owner + ":" + std::string(name))) {
            Log::Warning("Animator on '{}': no state '{}' in controller '{}'", gameObject().path(),
                         name, owner);
        }
    }
    return state;
}

int Animator::ResolveState(int hash) {
    // Hash 0 stands for the state in to_, so Play(0) restarts it. In a fade that is the state
    // being entered, and CrossFade(0) then changes nothing.
    if (hash == 0) {
        return to_.state;
    }
    int state = controller_ ? controller_->FindStateByHash(hash) : -1;
    if (state < 0) {
        std::string owner = controller_ ? controller_->name() : std::string("(no controller)");
        if (AnimatorSystem* s = system();
            s && s->FirstReport("hash:" + owner + ":" + std::to_string(hash))) {
            Log::Warning("Animator on '{}': no state with hash {} in controller '{}'",
                         gameObject().path(), hash, owner);
        }
    }
    return state;
}

void Animator::SwitchTo(int state, float normalizedTime) {
    to_.state = state;
    to_.time = state >= 0
                   ? static_cast<double>(normalizedTime) * controller_->states()[state].length
                   : 0.0;
    entered_ = true;
    ++generation_;
}

void Animator::Play(std::string_view state, int /*layer*/, float normalizedTime) {
    int index = ResolveState(state);
    if (index >= 0) {
        // Drops a running fade, so the next pose shows the new state at full weight.
        fading_ = false;
        SwitchTo(index, normalizedTime);
    }
}

void Animator::Play(int stateHash, int /*layer*/, float normalizedTime) {
    int index = ResolveState(stateHash);
    if (index >= 0) {
        fading_ = false;
        SwitchTo(index, normalizedTime);
    }
}

void Animator::CrossFade(std::string_view state, float seconds, int /*layer*/,
                         float normalizedTime) {
    int index = ResolveState(state);
    if (index >= 0) {
        StartFade(index, seconds, normalizedTime);
    }
}

void Animator::CrossFade(int stateHash, float seconds, int /*layer*/, float normalizedTime) {
    int index = ResolveState(stateHash);
    if (index >= 0) {
        StartFade(index, seconds, normalizedTime);
    }
}

void Animator::CrossFadeNormalized(std::string_view state, float fraction) {
    int index = ResolveState(state);
    if (index >= 0) {
        // The fraction is of the state being entered, not the one being left: 0.25 into a 2 second
        // state fades for 0.5 seconds.
        StartFade(index, fraction * controller_->states()[index].length, 0.0f);
    }
}

void Animator::StartFade(int state, float seconds, float normalizedTime) {
    // Lets code ask for the same state every frame: restarting would put fadeElapsed_ back to zero
    // each time and the fade would not end. Outside a fade, a state may fade into itself.
    if (fading_ && to_.state == state) {
        return;
    }
    // ApplyPose and transitionProgress divide by fadeDuration_; this branch keeps a zero duration
    // from ever setting fading_.
    if (seconds <= 0.0f) {
        fading_ = false;
        SwitchTo(state, normalizedTime);
        return;
    }
    CaptureSnapshot();
    if (fading_) {
        // Interrupting a fade: blend on from the mixed pose on screen, frozen.
        fromSnapshot_ = true;
        fromPose_ = snapshot_;
        // written_ marks the channels that either side of the cut fade drove in the last pose, so
        // all of those stay in the new blend.
        fromMask_ = written_;
        // With a frozen pose, from_ only answers queries such as currentStateName and
        // normalizedTime: Tick does not advance it and ApplyPose does not sample it.
        from_ = to_;
    } else {
        fromSnapshot_ = false;
        from_ = to_;
    }
    fading_ = true;
    // Stays set until the next ApplyPose, where it makes BlendTurn choose the way round afresh.
    fadeBegins_ = true;
    fadeDuration_ = seconds;
    fadeElapsed_ = 0.0f;
    SwitchTo(state, normalizedTime);
}

// Reads the live objects, not the last sampled pose, so changes made by other code between ticks
// are included. It covers every channel with a target, since the state being entered may drive
// some that the old one did not.
void Animator::CaptureSnapshot() {
    if (!controller_) {
        return;
    }
    const auto& channels = controller_->channels();
    for (size_t c = 0; c < channels.size(); ++c) {
        GameObject* target = targets_[channels[c].target].get();
        if (!target) {
            continue;
        }
        const Transform& t = target->transform();
        switch (channels[c].property) {
            case AnimatedProperty::Position:
                snapshot_[c] = glm::vec4(t.localPosition(), 0.0f);
                break;
            case AnimatedProperty::Rotation:
                snapshot_[c] = FromQuat(t.localRotation());
                break;
            case AnimatedProperty::Scale:
                snapshot_[c] = glm::vec4(t.localScale(), 0.0f);
                break;
            case AnimatedProperty::Active:
                // The object's own flag, matching what SetActive and the comparison in ApplyPose
                // work on, so an inactive parent does not count.
                snapshot_[c] = glm::vec4(target->activeSelf() ? 1.0f : 0.0f);
                break;
        }
    }
}

// Parameters are all stored as floats and looked up by name without a check of their type. For an
// unknown name the setters do nothing and the getters return false or zero.
int Animator::ParameterIndex(std::string_view name) const {
    int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index < 0) {
        std::string owner = controller_ ? controller_->name() : std::string("(no controller)");
        if (AnimatorSystem* s = system();
            s && s->FirstReport("param:" + owner + ":" + std::string(name))) {
            Log::Warning("Animator on '{}': no parameter '{}' in controller '{}'",
                         gameObject().path(), name, owner);
        }
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParameterIndex(name); i >= 0) {
        parameters_[i] = value ? 1.0f : 0.0f;
    }
}

bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(name);
    return i >= 0 && parameters_[i] != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParameterIndex(name); i >= 0) {
        parameters_[i] = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    int i = ParameterIndex(name);
    return i >= 0 ? parameters_[i] : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParameterIndex(name); i >= 0) {
        // Floats hold whole numbers exactly up to 16,777,216; the next one, 16,777,217, would read
        // back as 16,777,216.
        parameters_[i] = static_cast<float>(value);
    }
}

int Animator::GetInteger(std::string_view name) const {
    int i = ParameterIndex(name);
    // Cuts off the fraction: 2.9 stored by SetFloat reads as 2.
    return i >= 0 ? static_cast<int>(parameters_[i]) : 0;
}

// The trigger stays set until a transition with a condition on it is taken or code clears it, so
// one set during a fade waits for the fade to end.
void Animator::SetTrigger(std::string_view name) {
    SetBool(name, true);
}
void Animator::ResetTrigger(std::string_view name) {
    SetBool(name, false);
}

// During a fade the current state is still the one being left. The view points into the
// controller's own string and must not outlive the controller.
std::string_view Animator::currentStateName() const {
    int state = fading_ ? from_.state : to_.state;
    return state >= 0 ? std::string_view(controller_->states()[state].name) : std::string_view();
}

int Animator::currentStateHash() const {
    int state = fading_ ? from_.state : to_.state;
    return state >= 0 ? controller_->states()[state].hash : 0;
}

bool Animator::IsInState(std::string_view name) const {
    // With no state the name is empty, and without the first test an empty argument would match
    // it.
    return !currentStateName().empty() && currentStateName() == name;
}

float Animator::currentStateLength() const {
    int state = fading_ ? from_.state : to_.state;
    return state >= 0 ? controller_->states()[state].length : 0.0f;
}

// Not wrapped for loops: 5 seconds into a 2 second state gives 2.5, so the whole part counts
// finished cycles.
float Animator::normalizedTime() const {
    const Playback& p = fading_ ? from_ : to_;
    if (p.state < 0) {
        return 0.0f;
    }
    float length = controller_->states()[p.state].length;
    // A zero-length state is over as soon as it starts.
    return length > 0.0f ? static_cast<float>(p.time / length) : 1.0f;
}

std::string_view Animator::nextStateName() const {
    return fading_ ? std::string_view(controller_->states()[to_.state].name) : std::string_view();
}

float Animator::transitionProgress() const {
    return fading_ ? MathUtil::Clamp01(fadeElapsed_ / fadeDuration_) : 0.0f;
}

// All conditions must hold; a transition with neither conditions nor exit time passes at once. The
// exit time is compared with unwrapped time, so 1.5 on a looping state means halfway through the
// second cycle, and it stays met afterwards.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    if (transition.hasExitTime) {
        float length = controller_->states()[to_.state].length;
        double normalized = length > 0.0f ? to_.time / length : 1.0;
        // Frame times are floats: a clip that has played through must count as done.
        if (normalized + kExitTimeTolerance < transition.exitTime) {
            return false;
        }
    }
    for (const AnimatorCondition& c : transition.conditions) {
        float value = parameters_[c.parameter];
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = value != 0.0f;
                break;
            case AnimatorConditionMode::IfNot:
                holds = value == 0.0f;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = value == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value != c.threshold;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

void Animator::EvaluateTransitions() {
    // A running fade finishes before the machine moves on, as with parameters set mid-fade.
    if (fading_ || to_.state < 0) {
        return;
    }
    const AnimatorTransition* chosen = nullptr;
    // Any-state transitions come before the state's own, and in both lists the first match wins,
    // so list order is priority.
    for (int i : controller_->anyStateTransitions()) {
        const AnimatorTransition& t = controller_->transitions()[i];
        // Without the first test, a condition that stays true would enter its own state again as
        // soon as each fade ended.
        if ((t.to != to_.state || t.canTransitionToSelf) && ConditionsHold(t)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen) {
        for (int i : controller_->transitionsFrom(to_.state)) {
            const AnimatorTransition& t = controller_->transitions()[i];
            if (ConditionsHold(t)) {
                chosen = &t;
                break;
            }
        }
    }
    if (!chosen) {
        return;
    }
    // Triggers are used up only once a transition is chosen, and only those it lists; a trigger
    // tested by a failed transition stays set.
    for (const AnimatorCondition& c : chosen->conditions) {
        if (controller_->parameters()[c.parameter].type == AnimatorParameterType::Trigger) {
            parameters_[c.parameter] = 0.0f;
        }
    }
    // The duration is passed as seconds, the offset as a fraction of the target state's length.
    StartFade(chosen->to, chosen->duration, chosen->offset);
}

// The factors multiply: an animator speed of 2, a state speed of 0.5 and a parameter of 3 give 3.
// A negative product runs the state backwards.
double Animator::RateOf(int state) const {
    const AnimatorState& s = controller_->states()[state];
    double rate = static_cast<double>(speed) * s.speed;
    if (s.speedParameter >= 0) {
        rate *= parameters_[s.speedParameter];
    }
    return rate;
}

void Animator::Tick(float dt) {
    if (!controller_ || to_.state < 0) {
        return;
    }
    const double eventsFrom = to_.time;
    // Clamped only at zero, where backward play stops. Time past the end is kept, since Sample
    // wraps or holds it and exit times count whole cycles.
    to_.time = std::max(0.0, to_.time + dt * RateOf(to_.state));
    if (fading_) {
        if (!fromSnapshot_) {
            from_.time = std::max(0.0, from_.time + dt * RateOf(from_.state));
        }
        // Follows the animator's speed but not the state's: at speed 2 a 0.5 second fade takes
        // 0.25 seconds, and at speed 0 it stands still. The absolute value lets fades finish in
        // reverse play too.
        fadeElapsed_ += dt * std::fabs(speed);
        if (fadeElapsed_ >= fadeDuration_) {
            fading_ = false;
        }
    }
    // If an event switches the state, transitions wait for the next tick, so the state just asked
    // for is not left at once.
    const uint32_t generation = generation_;
    FireEvents(eventsFrom, to_.time);
    // An event may have disabled or destroyed the animator: its pose then stays as it is.
    if (!isActiveAndEnabled() || markedForDestroy()) {
        return;
    }
    // After advancing, so that parameters set in this frame's Update and exit times reached
    // in this frame's advance both show in this frame's pose.
    if (generation == generation_) {
        EvaluateTransitions();
    }
    ApplyPose();
}

// Covers times after `from` up to and including `to`, so an event on a frame boundary fires once.
// On a looping 1 second clip, going from 0.9 to 1.3 searches cycles 0 and 1: an event at 0.25 is
// skipped at 0.25 and fires at 1.25. Only to_ fires events; the state being left in a fade fires
// none.
void Animator::FireEvents(double from, double to) {
    const AnimatorState& state = controller_->states()[to_.state];
    // A state just entered also fires the events keyed at its start time, once it moves.
    const bool includeStart = entered_;
    if (to > from) {
        entered_ = false;
    }
    // Standing still or running backwards fires nothing.
    if (!state.clip || state.clip->events().empty() || to <= from) {
        return;
    }
    // A receiver that switches the state steps generation_, which ends the pass before later
    // events of the old state fire. The check follows the component loop, so the event at hand
    // still reaches the remaining components.
    const uint32_t generation = generation_;
    const double length = state.length;
    const bool cyclic = state.loop && length > 0.0;
    int firstCycle = cyclic ? std::max(0, static_cast<int>(std::floor(from / length))) : 0;
    int lastCycle = cyclic ? static_cast<int>(std::floor(to / length)) : 0;
    // With a 0.125 second loop advanced from 0 to 2 seconds, the last cycle drops from 16 to 8.
    // Events in later cycles are lost, as the next tick starts from `to`.
    lastCycle = std::min(lastCycle, firstCycle + kMaxEventCycles);
    for (int cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (const AnimationEvent& event : state.clip->events()) {
            double at = cycle * length + event.time;
            if (at < from || at > to || (at == from && !includeStart)) {
                continue;
            }
            GameObject& object = gameObject();
            if (!object.activeInHierarchy() || object.markedForDestroy()) {
                return;
            }
            bool received = false;
            // Receivers may add components: walk by index.
            for (size_t i = 0; i < object.components().size(); ++i) {
                Component& c = *object.components()[i];
                if (c.markedForDestroy() || !c.typeInfo()) {
                    continue;
                }
                // The loop goes on after a match, so every component with the operation gets the
                // event.
                if (const OperationInfo* op = c.typeInfo()->FindOperation(event.function)) {
                    received = true;
                    op->call(c, event.argument);
                }
            }
            if (!received) {
                ReportUnreceived(event);
            }
            // An event that changed the state or disabled the animator ends the pass.
            if (generation != generation_ || !isActiveAndEnabled() || markedForDestroy()) {
                return;
            }
        }
    }
}

// Silences only the warning: the event is still offered on each pass, so a component added later
// receives it.
void Animator::ReportUnreceived(const AnimationEvent& event) {
    // Remembered per animator so that a steady frame builds no report key.
    if (std::find(unreceived_.begin(), unreceived_.end(), &event) != unreceived_.end()) {
        return;
    }
    unreceived_.push_back(&event);
    if (AnimatorSystem* s = system();
        s && s->FirstReport("event:" + controller_->name() + ":" + event.function)) {
        Log::Warning("Animator on '{}': no component takes the event '{}' of controller '{}'",
                     gameObject().path(), event.function, controller_->name());
    }
}

// Writes only the channels the clip animates and marks them in `mask`; other pose entries keep old
// values, so callers must check the mask first.
void Animator::Sample(const Playback& playback, std::vector<glm::vec4>& pose,
                      std::vector<uint8_t>& mask) const {
    std::fill(mask.begin(), mask.end(), 0);
    const AnimatorState& state = controller_->states()[playback.state];
    if (!state.clip) {
        return;
    }
    double time = playback.time;
    const double length = state.length;
    // At 2.5 seconds a 1 second state samples 0.5 if it loops and 1.0 if it does not.
    if (length <= 0.0) {
        time = 0.0;
    } else if (state.loop) {
        time = std::fmod(time, length);
    } else {
        time = std::min(time, length);
    }
    const auto& curves = state.clip->curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        const int channel = state.curveChannels[i];
        glm::vec3 value = curves[i].Evaluate(static_cast<float>(time));
        // Rotations become quaternions only after the Euler keys are interpolated, which keeps a 0
        // to 360 key pair a full turn. For Active the flag is read back from x.
        pose[channel] = curves[i].property == AnimatedProperty::Rotation
                            ? FromQuat(MathUtil::Euler(value))
                            : glm::vec4(value, 0.0f);
        mask[channel] = 1;
    }
}

glm::vec4 Animator::BlendTurn(size_t channel, const glm::vec4& from, const glm::vec4& to,
                              float weight, bool begins) {
    // The shorter way between the two sides changes when the side faded from turns past half a
    // turn from the other (a flip cut short by a landing): a blend that always took it would
    // swing the other way round in one frame. Each side keeps to the half of the quaternion
    // sphere it held last frame instead, so the blend moves on smoothly.
    glm::quat a = ToQuat(from);
    glm::quat b = ToQuat(to);
    // A quaternion and its negative are the same rotation, so flipping one side picks the shorter
    // way at the start.
    if (begins) {
        if (glm::dot(a, b) < 0.0f) {
            a = -a;
        }
    } else {
        // Say the two sides share an axis and their difference grows from 170 to 190 degrees.
        // Their dot product falls from 0.087 to -0.087, which would flip the way round, but
        // against its own last value this side scores about 0.985 and keeps its sign.
        if (glm::dot(a, ToQuat(fadeFromTurn_[channel])) < 0.0f) {
            a = -a;
        }
        if (glm::dot(b, ToQuat(fadeToTurn_[channel])) < 0.0f) {
            b = -b;
        }
    }
    // Stored after the sign choice, as the reference for the next frame.
    fadeFromTurn_[channel] = FromQuat(a);
    fadeToTurn_[channel] = FromQuat(b);
    // Opposite quaternions are one rotation a whole turn apart: there the shorter way is right.
    if (glm::dot(a, b) < -0.9995f) {
        return FromQuat(MathUtil::Slerp(a, b, weight));
    }
    // glm::mix goes the way the signs say, where glm::slerp would flip to the shorter one. It
    // divides by the sine of the angle between the sides, which nears zero for opposite ones, so
    // the branch above must take those first.
    return FromQuat(glm::normalize(glm::mix(a, b, MathUtil::Clamp01(weight))));
}

void Animator::ApplyPose() {
    Sample(to_, toPose_, toMask_);
    float weight = 1.0f;
    if (fading_) {
        weight = MathUtil::Clamp01(fadeElapsed_ / fadeDuration_);
        if (!fromSnapshot_) {
            Sample(from_, fromPose_, fromMask_);
        }
    }
    // Read and cleared before the loop, so that all channels of this pose see the same answer and
    // later poses of the fade keep their sides.
    const bool begins = fading_ && fadeBegins_;
    fadeBegins_ = false;
    const auto& channels = controller_->channels();
    for (size_t c = 0; c < channels.size(); ++c) {
        const bool inFrom = fading_ && fromMask_[c];
        // Channels that neither side drives are skipped, which leaves them free for other code.
        // Outside a fade a written channel is in toMask_, so snapshot_ is read only while fading.
        written_[c] = toMask_[c] || inFrom;
        if (!written_[c]) {
            continue;
        }
        GameObject* target = targets_[channels[c].target].get();
        if (!target) {
            continue;
        }
        // A side that does not animate the channel holds the value from when the fade began.
        glm::vec4 to = toMask_[c] ? toPose_[c] : snapshot_[c];
        glm::vec4 value = to;
        glm::vec4 from = to;
        if (fading_) {
            from = inFrom ? fromPose_[c] : snapshot_[c];
        }
        Transform& t = target->transform();
        switch (channels[c].property) {
            case AnimatedProperty::Position:
                value = fading_ ? glm::mix(from, to, weight) : to;
                t.SetLocalPosition(glm::vec3(value));
                break;
            case AnimatedProperty::Rotation:
                t.SetLocalRotation(ToQuat(fading_ ? BlendTurn(c, from, to, weight, begins) : to));
                break;
            case AnimatedProperty::Scale:
                value = fading_ ? glm::mix(from, to, weight) : to;
                t.SetLocalScale(glm::vec3(value));
                break;
            case AnimatedProperty::Active: {
                // A flag cannot blend: it follows the side with more weight.
                bool active = (fading_ && weight < 0.5f ? from.x : to.x) != 0.0f;
                // At a weight of exactly 0.5 the flag already follows the state being entered.
                // SetActive is called only on a change.
                if (target->activeSelf() != active) {
                    target->SetActive(active);
                    // The target may be the animator's own object, so this call can disable the
                    // animator; the channels after this one are then left unwritten.
                    if (!isActiveAndEnabled() || markedForDestroy()) {
                        return;
                    }
                }
                break;
            }
        }
    }
}

}  // namespace engine
