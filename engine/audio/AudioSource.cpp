/*
 * Plays a named clip or track through the current world's audio system and keeps just the voice
 * ids it gets back. The system owns the voices and calls effectiveVolume on the source every
 * frame, so changes to volume, mute or position reach a sound already playing. An id may outlive
 * its voice, which is why state is asked of the system rather than kept here.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {
namespace {

// Creates the system on first use; Stop, isPlaying and time only look it up, so they never bring
// one into being.
AudioSystem& System() {
    return Runtime::Current().GetOrCreateSystem<AudioSystem>();
}

}  // namespace

// Followed every frame by the audio system, so a sound fades as the listener walks away.
float AudioSource::effectiveVolume() const {
    if (mute) {
        return 0.0f;
    }
    const AudioListener* listener = maxDistance > 0.0f ? AudioListener::main() : nullptr;
    if (!listener) {
        return volume;
    }
    const float distance = glm::distance(transform().position(), listener->transform().position());
    // With volume 0.8, maxDistance 10 and a listener 2.5 away this is 0.8 × 0.75 = 0.6; from 10 on
    // it is 0. maxDistance is above 0 here, or there would be no listener.
    return volume * std::clamp(1.0f - distance / maxDistance, 0.0f, 1.0f);
}

void AudioSource::Play() {
    AudioSystem& audio = System();
    if (voice_) {
        audio.Stop(voice_);
        voice_ = 0;
    }
    AudioClipLibrary& library = AudioClipLibrary::Instance();
    voice_ = audio.Play(stream ? library.GetTrack(clip) : library.Get(clip), effectiveVolume(),
                        loop, music, this);
    ++playCount_;
    lastPlayTime_ = Time::time();
}

void AudioSource::Stop() {
    AudioSystem* audio = Runtime::Current().FindSystem<AudioSystem>();
    if (audio) {
        audio->Stop(voice_);
        audio->Stop(oneShot_);
    }
    voice_ = 0;
    oneShot_ = 0;
}

void AudioSource::Pause() {
    if (voice_) {
        // voice_ is kept, so that UnPause can find the voice again.
        System().SetVoicePaused(voice_, true);
    }
}

void AudioSource::UnPause() {
    if (voice_) {
        System().SetVoicePaused(voice_, false);
    }
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    // volumeScale travels apart from the volume, because the system overwrites the voice's volume
    // with effectiveVolume every frame and would lose a scale multiplied in. The previous one-shot
    // is not stopped, so quick repeats overlap.
    oneShot_ = System().Play(AudioClipLibrary::Instance().Get(clipName), effectiveVolume(), false,
                             music, this, volumeScale);
    // Assigning reuses the buffer once it is large enough: steady frames do not allocate.
    lastOneShot_.assign(clipName);
    lastOneShotTime_ = Time::time();
}

// Tells of the source's own clip only; a one-shot does not count.
bool AudioSource::isPlaying() const {
    AudioSystem* audio = Runtime::Current().FindSystem<AudioSystem>();
    return voice_ && audio && audio->IsPlaying(voice_);
}

float AudioSource::time() const {
    AudioSystem* audio = Runtime::Current().FindSystem<AudioSystem>();
    return audio ? static_cast<float>(audio->TimeOf(voice_)) : 0.0f;
}

// Runs at every enabling, so a source switched off and on again starts from the beginning.
void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
