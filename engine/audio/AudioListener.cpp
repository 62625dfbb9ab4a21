/*
 * Enters the component in the current world's audio system while it is enabled, and finds the
 * first one entered for sources that fade with distance.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioListener* AudioListener::main() {
    Runtime* runtime = Runtime::CurrentOrNull();
    AudioSystem* audio = runtime ? runtime->FindSystem<AudioSystem>() : nullptr;
    return audio ? audio->listener() : nullptr;
}

void AudioListener::OnEnable() {
    Runtime::Current().GetOrCreateSystem<AudioSystem>().Add(*this);
}

void AudioListener::OnDisable() {
    // Only looked up: leaving must not create a system.
    if (AudioSystem* audio = Runtime::Current().FindSystem<AudioSystem>()) {
        audio->Remove(*this);
    }
}

}  // namespace engine
