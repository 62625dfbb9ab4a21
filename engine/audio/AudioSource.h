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
    // Streamed from content/music as the one music track (faded in, and out when it stops)
    // rather than a clip decoded into memory.
    bool stream = false;
    // Heard only this near the AudioListener, fading linearly to silence at this distance;
    // 0 is heard at full volume anywhere, as is any source of a world with no listener.
    float maxDistance = 0.0f;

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
    // The gain the source asks for now (0 when muted), with its fall-off by distance.
    float effectiveVolume() const;

    // What was last heard from the source, kept after the sound ends so that a state dump
    // shows it: how often Play started the clip, and when last (game time, -1 never); the
    // last one-shot clip (empty: none yet) and when it started.
    int playCount() const { return playCount_; }
    double lastPlayTime() const { return lastPlayTime_; }
    const std::string& lastOneShot() const { return lastOneShot_; }
    double lastOneShotTime() const { return lastOneShotTime_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    VoiceId voice_ = 0;
    VoiceId oneShot_ = 0;
    int playCount_ = 0;
    double lastPlayTime_ = -1.0;
    std::string lastOneShot_;
    double lastOneShotTime_ = -1.0;
};

}  // namespace engine
