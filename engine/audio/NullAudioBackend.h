#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sound to nowhere: headless runs, and worlds no device was installed for. The audio system
// keeps the playback state, so there is nothing to remember here.
class NullAudioBackend : public AudioBackend {
public:
    void Start(const VoiceStart&) override {}
    void Stop(VoiceId) override {}
    void SetVolume(VoiceId, float) override {}
    void SetVoicePaused(VoiceId, bool) override {}
    void SetPaused(bool) override {}
};

}  // namespace engine
