#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

using VoiceId = uint64_t;

// One sound to start on the output.
struct VoiceStart {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    // Final gain 0..1, the listener's volumes already applied.
    float volume = 1.0f;
    bool loop = false;
    // Where a one-shot was played (PlayClipAtPoint); output is not spatialized.
    glm::vec3 position{0.0f};
    bool atPoint = false;
};

// Where sound goes: the device, or nowhere. A streamed clip plays on the one music stream,
// every other clip on a channel of its own. The audio system owns the playback state (what is
// playing and for how long); a backend only makes it heard.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Start(const VoiceStart& voice) = 0;
    // Also called when a voice reaches its end, so the backend can forget it.
    virtual void Stop(VoiceId id) = 0;
    virtual void SetVolume(VoiceId id, float volume) = 0;
    virtual void SetVoicePaused(VoiceId id, bool paused) = 0;
    // Pauses or resumes all output at once.
    virtual void SetPaused(bool paused) = 0;
    // Once a frame: work that waits on the output, such as a track that starts once the one
    // before it has faded out.
    virtual void Update() {}
};

}  // namespace engine
