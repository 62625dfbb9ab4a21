#pragma once

namespace engine {

// Registers the audio components (AudioSource).
void RegisterAudioTypes();

}  // namespace engine
