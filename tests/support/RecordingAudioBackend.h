#pragma once

#include "engine/audio/AudioBackend.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine::test {

// A silent backend that keeps every request it gets, in order, for tests to read back.
class RecordingAudioBackend : public AudioBackend {
public:
    enum class Kind { Start, Stop, Volume, PauseVoice, ResumeVoice, PauseAll, ResumeAll };
    struct Record {
        Kind kind = Kind::Start;
        VoiceId id = 0;
        std::string clip;
        float volume = 0.0f;
        bool loop = false;
        glm::vec3 position{0.0f};
        bool atPoint = false;
        // The clip is a track for the music stream.
        bool streamed = false;
    };

    void Start(const VoiceStart& voice) override;
    void Stop(VoiceId id) override;
    void SetVolume(VoiceId id, float volume) override;
    void SetVoicePaused(VoiceId id, bool paused) override;
    void SetPaused(bool paused) override;

    const std::vector<Record>& records() const { return records_; }
    // The Start records of one clip, in order.
    std::vector<Record> StartsOf(std::string_view clip) const;
    bool paused() const { return paused_; }
    void ClearRecords() { records_.clear(); }

private:
    std::string ClipOf(VoiceId id) const;

    std::vector<Record> records_;
    bool paused_ = false;
};

}  // namespace engine::test
