/*
 * Puts the audio components into the type registry under string names. AudioSource gets its
 * settings as fields, its playback controls as operations, and SourceState as the function that
 * describes a live source in JSON. SourceState only reads from the source, and passes its times
 * through TimeOrNull.
 */
#include "engine/audio/Register.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {
namespace {

// Game time to the ten-thousandth, null for never.
nlohmann::json TimeOrNull(double t) {
    // A negative time means never. Rounding keeps four decimals, so 1.23456 is written as 1.2346.
    return t < 0.0 ? nlohmann::json(nullptr) : nlohmann::json(std::round(t * 10000.0) / 10000.0);
}

nlohmann::json SourceState(const AudioSource& source) {
    nlohmann::json state;
    state["playing"] = source.isPlaying();
    state["plays"] = source.playCount();
    state["lastPlayAt"] = TimeOrNull(source.lastPlayTime());
    // An empty name is written as null, like a time that never came.
    state["lastOneShot"] = source.lastOneShot().empty() ? nlohmann::json(nullptr)
                                                        : nlohmann::json(source.lastOneShot());
    state["lastOneShotAt"] = TimeOrNull(source.lastOneShotTime());
    return state;
}

}  // namespace

void RegisterAudioTypes() {
    TypeRegistry::Instance()
        .Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("music", &AudioSource::music)
        .Field("stream", &AudioSource::stream)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause)
        .State(&SourceState);
    // The listener is registered by name alone, with no fields, operations or state.
    TypeRegistry::Instance().Register<AudioListener>("AudioListener");
}

}  // namespace engine
