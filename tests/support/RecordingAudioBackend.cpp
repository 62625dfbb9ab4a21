/*
 * Turns each audio request into a Record appended to one list, and plays nothing. Requests about a
 * running voice carry just its id, so ClipOf looks back through the earlier Start records to add
 * the clip's name.
 */
#include "tests/support/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine::test {

std::string RecordingAudioBackend::ClipOf(VoiceId id) const {
    // Searches from the oldest record. An id with no Start on record, such as one started before
    // ClearRecords, gives an empty name.
    for (const Record& r : records_) {
        if (r.kind == Kind::Start && r.id == id) {
            return r.clip;
        }
    }
    return {};
}

void RecordingAudioBackend::Start(const VoiceStart& voice) {
    Record r;
    r.kind = Kind::Start;
    r.id = voice.id;
    // A voice without a clip is still recorded, with an empty name and streamed left false.
    r.clip = voice.clip ? voice.clip->name() : std::string();
    r.volume = voice.volume;
    r.loop = voice.loop;
    r.position = voice.position;
    r.atPoint = voice.atPoint;
    r.streamed = voice.clip && voice.clip->streamed();
    records_.push_back(std::move(r));
}

void RecordingAudioBackend::Stop(VoiceId id) {
    Record r;
    r.kind = Kind::Stop;
    r.id = id;
    r.clip = ClipOf(id);
    records_.push_back(std::move(r));
}

void RecordingAudioBackend::SetVolume(VoiceId id, float volume) {
    Record r;
    r.kind = Kind::Volume;
    r.id = id;
    r.clip = ClipOf(id);
    r.volume = volume;
    records_.push_back(std::move(r));
}

void RecordingAudioBackend::SetVoicePaused(VoiceId id, bool paused) {
    Record r;
    r.kind = paused ? Kind::PauseVoice : Kind::ResumeVoice;
    r.id = id;
    r.clip = ClipOf(id);
    records_.push_back(std::move(r));
}

void RecordingAudioBackend::SetPaused(bool paused) {
    paused_ = paused;
    Record r;
    // Pausing everything concerns no single voice, so id stays 0 and clip stays empty.
    r.kind = paused ? Kind::PauseAll : Kind::ResumeAll;
    records_.push_back(std::move(r));
}

std::vector<RecordingAudioBackend::Record> RecordingAudioBackend::StartsOf(
    std::string_view clip) const {
    std::vector<Record> out;
    for (const Record& r : records_) {
        if (r.kind == Kind::Start && r.clip == clip) {
            out.push_back(r);
        }
    }
    return out;
}

}  // namespace engine::test
