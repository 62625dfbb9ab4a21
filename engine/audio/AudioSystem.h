#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

#include <glm/glm.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

// The sound of a world: every voice playing, how far it has played, the listener's pause and
// volumes, and the backend that makes it heard. Playback time is real (unscaled) frame time,
// so sounds run on at time scale 0 and stop advancing while all output is paused.
class AudioSystem : public RuntimeSystem {
public:
    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem() override;

    // The backend every audio system created from now on uses (the desktop host installs the
    // SDL2_mixer one); without one each system plays into its own NullAudioBackend.
    static void InstallBackend(std::shared_ptr<AudioBackend> backend);
    static std::shared_ptr<AudioBackend> installedBackend();

    AudioBackend& backend() { return *backend_; }
    // Replaces this world's backend; voices already playing are not moved over.
    void SetBackend(std::shared_ptr<AudioBackend> backend);

    // A one-shot of the named clip at a point, in the current world's audio system.
    static void PlayClipAtPoint(std::string_view clip, const glm::vec3& position,
                                float volume = 1.0f);
    VoiceId PlayAtPoint(std::shared_ptr<const AudioClip> clip, const glm::vec3& position,
                        float volume);

    // Voices of sources. `music` puts the voice under the music volume.
    // The owner's volume and mute are followed every frame (times `scale`), and the voice
    // stops when the owner goes away.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, bool music,
                 AudioSource* owner, float scale = 1.0f);
    void Stop(VoiceId id);
    void StopAll();
    // Playing, or held by the listener's pause; false once stopped, ended or paused alone.
    bool IsPlaying(VoiceId id) const;
    // Seconds played (within the current loop for looping voices).
    double TimeOf(VoiceId id) const;
    void SetVoicePaused(VoiceId id, bool paused);
    void SetVoiceVolume(VoiceId id, float volume);
    size_t voiceCount() const { return voices_.size(); }

    // The listener: pause and resume of all output, and volumes.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }
    void SetMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }

    // The enabled listeners, in the order they were enabled; the first is the one heard.
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

    // Same, on the current world (a settings screen, without holding the system).
    static void SetPause(bool paused);
    static bool pause();

    // Before the frame's updates: advances the voices by the frame's real time.
    void BeginFrame() override;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double length = 0.0;
        double elapsed = 0.0;
        // The source's or caller's volume, times `scale` for a source's one-shots.
        float volume = 1.0f;
        float scale = 1.0f;
        float applied = 1.0f;
        bool loop = false;
        bool music = false;
        bool pausedAlone = false;
        Ref<AudioSource> owner;
        bool owned = false;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    float GainOf(const Voice& voice) const;
    void Reapply(Voice& voice);
    VoiceId Add(Voice voice, const glm::vec3& position, bool atPoint);

    Runtime& runtime_;
    std::shared_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<AudioListener*> listeners_;
    VoiceId nextId_ = 1;
    bool paused_ = false;
    float masterVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
