#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace engine {

// A sound attached to an object: a clip by name, its volume and looping, played on demand or
// when enabled. Switching the source off stops it.
class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    // Under the listener's music volume rather than only the master volume.
    bool music = false;

    // From the start; a source already playing starts over.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Another clip on top of the source's own, once, at volume × volumeScale.
    void PlayOneShot(std::string_view clipName, float volumeScale = 1.0f);
    void SetClip(std::string name) { clip = std::move(name); }
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    // The gain the source asks for now (0 when muted).
    float effectiveVolume() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    VoiceId voice_ = 0;
    VoiceId oneShot_ = 0;
};

}  // namespace engine
