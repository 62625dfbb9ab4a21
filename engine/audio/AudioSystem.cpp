/*
 * Keeps the list of voices for a world and tells a backend what to start, stop, pause and set in
 * volume. How far a voice has played is counted here from the frame clock, not asked of the
 * backend, so sounds end on time even when nothing is heard. Play and PlayAtPoint both go through
 * the private Add, which gives out the id; every removal goes through Stop. BeginFrame then
 * follows the owners, advances the voices and drops those that have ended.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Voices a world expects at once; reserved so that steady play does not allocate.
constexpr size_t kVoiceReserve = 64;

std::shared_ptr<AudioBackend>& Installed() {
    static std::shared_ptr<AudioBackend> backend;
    return backend;
}

}  // namespace

AudioSystem::AudioSystem(Runtime& runtime) : runtime_(runtime) {
    // Taken once: a backend installed later does not reach a system that already exists.
    backend_ = Installed();
    if (!backend_) {
        backend_ = std::make_shared<NullAudioBackend>();
    }
    voices_.reserve(kVoiceReserve);
}

// The backend is shared and may outlive this system, so its voices are stopped explicitly.
AudioSystem::~AudioSystem() {
    StopAll();
}

void AudioSystem::InstallBackend(std::shared_ptr<AudioBackend> backend) {
    Installed() = std::move(backend);
}

std::shared_ptr<AudioBackend> AudioSystem::installedBackend() {
    return Installed();
}

void AudioSystem::SetBackend(std::shared_ptr<AudioBackend> backend) {
    // Has to come before the swap: Stop speaks to backend_, and the old backend is the one playing
    // these voices.
    StopAll();
    backend_ = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
    // The pause must be passed on, as a new backend knows nothing of it. The volumes need no such
    // step: they are already part of the gain each voice starts with.
    backend_->SetPaused(paused_);
}

// Null for an unknown id, and for 0, since ids count up from 1. The pointer holds only until
// voices_ next changes.
AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
    for (Voice& v : voices_) {
        if (v.id == id) {
            return &v;
        }
    }
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
    return const_cast<AudioSystem*>(this)->Find(id);
}

float AudioSystem::GainOf(const Voice& voice) const {
    float gain = voice.volume * voice.scale * masterVolume_;
    if (voice.music) {
        gain *= musicVolume_;
    }
    // Clamped only after everything is multiplied, so a volume above 1 can offset a low master:
    // 2.0 × 1.0 × 0.25 gives 0.5, not 0.25.
    return std::clamp(gain, 0.0f, 1.0f);
}

// Called for every owned voice each frame; comparing with the gain last sent keeps unchanged
// volumes from going to the backend.
void AudioSystem::Reapply(Voice& voice) {
    float gain = GainOf(voice);
    if (gain != voice.applied) {
        voice.applied = gain;
        backend_->SetVolume(voice.id, gain);
    }
}

// The clip must not be null, which both callers check first. The gain is stored as applied because
// the start message already carries it, so the next Reapply sends nothing unless it has changed.
VoiceId AudioSystem::Add(Voice voice, const glm::vec3& position, bool atPoint) {
    voice.id = nextId_++;
    voice.length = voice.clip->length();
    voice.applied = GainOf(voice);
    VoiceStart start;
    start.id = voice.id;
    start.clip = voice.clip;
    start.volume = voice.applied;
    start.loop = voice.loop;
    start.position = position;
    start.atPoint = atPoint;
    VoiceId id = voice.id;
    voices_.push_back(std::move(voice));
    backend_->Start(start);
    return id;
}

void AudioSystem::PlayClipAtPoint(std::string_view clip, const glm::vec3& position, float volume) {
    std::shared_ptr<const AudioClip> loaded = AudioClipLibrary::Instance().Get(clip);
    if (loaded) {
        Runtime::Current().GetOrCreateSystem<AudioSystem>().PlayAtPoint(loaded, position, volume);
    }
}

// The voice has no owner, so its volume stays as given until SetVoiceVolume, and it plays once.
VoiceId AudioSystem::PlayAtPoint(std::shared_ptr<const AudioClip> clip, const glm::vec3& position,
                                 float volume) {
    if (!clip) {
        return 0;
    }
    Voice voice;
    voice.clip = std::move(clip);
    voice.volume = volume;
    return Add(std::move(voice), position, true);
}

VoiceId AudioSystem::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                          bool music, AudioSource* owner, float scale) {
    if (!clip) {
        return 0;
    }
    Voice voice;
    voice.clip = std::move(clip);
    voice.volume = volume;
    voice.scale = scale;
    voice.loop = loop;
    voice.music = music;
    voice.owner = Ref<AudioSource>(owner);
    // Once the owner is gone its Ref is as empty as that of a voice that never had one; this flag
    // lets BeginFrame tell them apart.
    voice.owned = owner != nullptr;
    glm::vec3 position = owner ? owner->transform().position() : glm::vec3(0.0f);
    return Add(std::move(voice), position, false);
}

// Does nothing for an id that has ended or was never given out. The id is taken by value because
// callers pass it from the very voice erased here.
void AudioSystem::Stop(VoiceId id) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) {
        return;
    }
    voices_.erase(it);
    backend_->Stop(id);
}

void AudioSystem::StopAll() {
    while (!voices_.empty()) {
        // From the back, so that no voices have to be shifted.
        Stop(voices_.back().id);
    }
}

bool AudioSystem::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    return v && !v->pausedAlone;
}

double AudioSystem::TimeOf(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->elapsed : 0.0;
}

void AudioSystem::SetVoicePaused(VoiceId id, bool paused) {
    Voice* v = Find(id);
    if (v && v->pausedAlone != paused) {
        v->pausedAlone = paused;
        backend_->SetVoicePaused(id, paused);
    }
}

// Lasts for voices without an owner; with one, the next BeginFrame puts the owner's volume back.
void AudioSystem::SetVoiceVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) {
        v->volume = volume;
        Reapply(*v);
    }
}

void AudioSystem::SetPaused(bool paused) {
    if (paused_ == paused) {
        return;
    }
    paused_ = paused;
    backend_->SetPaused(paused);
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (Voice& v : voices_) {
        Reapply(v);
    }
}

void AudioSystem::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (Voice& v : voices_) {
        Reapply(v);
    }
}

// Adding a listener twice keeps its first place in the order, and so which one is heard.
void AudioSystem::Add(AudioListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) {
        listeners_.push_back(&listener);
    }
}

void AudioSystem::Remove(AudioListener& listener) {
    std::erase(listeners_, &listener);
}

void AudioSystem::SetPause(bool paused) {
    Runtime::Current().GetOrCreateSystem<AudioSystem>().SetPaused(paused);
}

// Asking creates the system if the world has none yet.
bool AudioSystem::pause() {
    return Runtime::Current().GetOrCreateSystem<AudioSystem>().paused();
}

void AudioSystem::BeginFrame() {
    backend_->Update();
    double dt = paused_ ? 0.0 : runtime_.clock().unscaledDeltaTime;
    // The index moves on only when the voice is kept: Stop erases at i, the next voice slides into
    // its place, and v no longer refers to the stopped one.
    for (size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        if (v.owned && !v.owner) {
            // The source went away without stopping its sound.
            Stop(v.id);
            continue;
        }
        if (AudioSource* owner = v.owner.get()) {
            v.volume = owner->effectiveVolume();
            Reapply(v);
        }
        if (!v.pausedAlone) {
            v.elapsed += dt;
        }
        if (v.elapsed >= v.length) {
            // A loop keeps its overshoot: 1.95 s plus a 0.1 s frame in a 2 s clip goes on at 0.05
            // s. A clip of length 0 is stopped even when looping, as fmod by 0 gives no number.
            if (v.loop && v.length > 0.0) {
                v.elapsed = std::fmod(v.elapsed, v.length);
            } else {
                Stop(v.id);
                continue;
            }
        }
        ++i;
    }
}

}  // namespace engine
