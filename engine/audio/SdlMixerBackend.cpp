#include "engine/audio/SdlMixerBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

SdlMixerBackend::SdlMixerBackend() = default;

SdlMixerBackend::~SdlMixerBackend() {
    Close();
}

bool SdlMixerBackend::Open() {
    if (open_) {
        return true;
    }
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning("no audio device ({}): sound is off", SDL_GetError());
            return false;
        }
        startedSdlAudio_ = true;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
        Log::Warning("cannot open the audio output ({}): sound is off", Mix_GetError());
        if (startedSdlAudio_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            startedSdlAudio_ = false;
        }
        return false;
    }
    // Ogg Vorbis for the music stream; decoders load on demand otherwise, so a failure here
    // shows only as a track that cannot be read.
    Mix_Init(MIX_INIT_OGG);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    deviceFrequency_ = frequency;
    deviceFormat_ = format;
    deviceChannels_ = channels;
    int allocated = Mix_AllocateChannels(kMixChannels);
    channelVoice_.assign(static_cast<size_t>(allocated), 0);
    channelPaused_.assign(static_cast<size_t>(allocated), false);
    open_ = true;
    return true;
}

void SdlMixerBackend::Close() {
    if (!open_) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Track* track : {&current_, &next_}) {
        if (track->music) {
            Mix_FreeMusic(track->music);
        }
        *track = Track{};
    }
    for (auto& [clip, converted] : chunks_) {
        // The buffer is ours (QuickLoad does not copy); this frees the chunk header only.
        Mix_FreeChunk(converted.chunk);
    }
    chunks_.clear();
    Mix_CloseAudio();
    if (startedSdlAudio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedSdlAudio_ = false;
    }
    channelVoice_.clear();
    channelPaused_.clear();
    open_ = false;
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) {
        return it->second.chunk;
    }
    const std::vector<int16_t>& samples = clip->samples();
    if (samples.empty()) {
        return nullptr;
    }
    if (clip->sampleRate() == deviceFrequency_ && clip->channels() == deviceChannels_ &&
        deviceFormat_ == AUDIO_S16SYS) {
        // Already the device's format (a rendered loop): the chunk plays the clip's own samples,
        // which the entry keeps alive, rather than a copy. The mixer only reads them.
        Converted same;
        same.clip = clip;
        same.chunk =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
                              static_cast<Uint32>(samples.size() * sizeof(int16_t)));
        if (!same.chunk) {
            return nullptr;
        }
        Mix_Chunk* chunk = same.chunk;
        chunks_.emplace(clip.get(), std::move(same));
        return chunk;
    }
    // Resampled in floating point: the resampler rings past a sharp wave's peak (noise, square
    // edges), and in 16 bits that overshoot would clip. The result is scaled under the
    // headroom before it becomes the device's format.
    SDL_AudioCVT resample;
    SDL_AudioCVT toDevice;
    if (SDL_BuildAudioCVT(&resample, AUDIO_F32SYS, static_cast<Uint8>(clip->channels()),
                          clip->sampleRate(), AUDIO_F32SYS, static_cast<Uint8>(deviceChannels_),
                          deviceFrequency_) < 0 ||
        SDL_BuildAudioCVT(&toDevice, AUDIO_F32SYS, static_cast<Uint8>(deviceChannels_),
                          deviceFrequency_, deviceFormat_, static_cast<Uint8>(deviceChannels_),
                          deviceFrequency_) < 0) {
        Log::Warning("sound '{}' cannot be converted: {}", clip->name(), SDL_GetError());
        return nullptr;
    }
    Converted converted;
    converted.clip = clip;
    size_t bytes = samples.size() * sizeof(float);
    converted.buffer.resize(bytes * static_cast<size_t>(std::max(1, resample.len_mult)));
    auto* wave = reinterpret_cast<float*>(converted.buffer.data());
    for (size_t i = 0; i < samples.size(); ++i) {
        wave[i] = static_cast<float>(samples[i]) / 32768.0f;
    }
    resample.buf = converted.buffer.data();
    resample.len = static_cast<int>(bytes);
    if (resample.needed && SDL_ConvertAudio(&resample) != 0) {
        Log::Warning("sound '{}' cannot be converted: {}", clip->name(), SDL_GetError());
        return nullptr;
    }
    int length = resample.needed ? resample.len_cvt : resample.len;
    size_t count = static_cast<size_t>(length) / sizeof(float);
    float peak = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        peak = std::max(peak, std::abs(wave[i]));
    }
    if (peak > AudioClip::kMaxPeak) {
        float gain = AudioClip::kMaxPeak / peak;
        for (size_t i = 0; i < count; ++i) {
            wave[i] *= gain;
        }
    }
    // Float to the device's sample format shrinks the data, so it fits in place.
    toDevice.buf = converted.buffer.data();
    toDevice.len = length;
    if (toDevice.needed && SDL_ConvertAudio(&toDevice) != 0) {
        Log::Warning("sound '{}' cannot be converted: {}", clip->name(), SDL_GetError());
        return nullptr;
    }
    size_t deviceBytes = static_cast<size_t>(toDevice.needed ? toDevice.len_cvt : length);
    converted.buffer.resize(deviceBytes);
    converted.buffer.shrink_to_fit();
    converted.chunk =
        Mix_QuickLoad_RAW(converted.buffer.data(), static_cast<Uint32>(converted.buffer.size()));
    if (!converted.chunk) {
        return nullptr;
    }
    Mix_Chunk* chunk = converted.chunk;
    chunks_.emplace(clip.get(), std::move(converted));
    return chunk;
}

int SdlMixerBackend::ChannelOf(VoiceId id) const {
    for (size_t c = 0; c < channelVoice_.size(); ++c) {
        if (channelVoice_[c] == id) {
            return static_cast<int>(c);
        }
    }
    return -1;
}

bool SdlMixerBackend::IsVoiceSounding(VoiceId id) const {
    int channel = ChannelOf(id);
    return open_ && channel >= 0 && Mix_Playing(channel) != 0;
}

VoiceId SdlMixerBackend::musicVoice() const {
    return next_.id ? next_.id : current_.id;
}

void SdlMixerBackend::BeginTrack(Track& track) {
    Mix_VolumeMusic(static_cast<int>(std::clamp(track.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (Mix_FadeInMusic(track.music, track.loop ? -1 : 1, kMusicFadeInMs) != 0) {
        Log::Warning("music cannot start: {}", Mix_GetError());
    }
    if (paused_ || musicPaused_) {
        Mix_PauseMusic();
    }
}

// A finished or faded-out track is freed only once it is silent: freeing one mid-fade
// would wait for the fade.
void SdlMixerBackend::FreeStopped() {
    if (current_.music && Mix_PlayingMusic() == 0) {
        Mix_FreeMusic(current_.music);
        current_ = Track{};
    }
}

void SdlMixerBackend::StartMusic(const VoiceStart& voice) {
    Mix_Music* music = Mix_LoadMUS(voice.clip->streamPath().c_str());
    if (!music) {
        Log::Warning("music '{}' cannot be read: {}", voice.clip->name(), Mix_GetError());
        return;
    }
    if (next_.music) {
        // Replaced before it began.
        Mix_FreeMusic(next_.music);
    }
    next_ = Track{voice.id, music, voice.volume, voice.loop};
    musicPaused_ = false;
    FreeStopped();
    if (current_.music) {
        if (Mix_FadingMusic() != MIX_FADING_OUT) {
            Mix_FadeOutMusic(kMusicFadeOutMs);
        }
        return;
    }
    current_ = next_;
    next_ = Track{};
    BeginTrack(current_);
}

void SdlMixerBackend::StopMusic(VoiceId id) {
    if (next_.id == id) {
        Mix_FreeMusic(next_.music);
        next_ = Track{};
    } else if (current_.id == id) {
        // It fades out and is freed once silent; its voice is already gone.
        current_.id = 0;
        if (Mix_PlayingMusic() != 0 && Mix_FadingMusic() != MIX_FADING_OUT) {
            Mix_FadeOutMusic(kMusicFadeOutMs);
        }
    }
}

void SdlMixerBackend::Update() {
    if (!open_) {
        return;
    }
    FreeStopped();
    if (next_.music && !current_.music) {
        current_ = next_;
        next_ = Track{};
        BeginTrack(current_);
    }
}

void SdlMixerBackend::Start(const VoiceStart& voice) {
    if (!open_ || !voice.clip) {
        return;
    }
    if (voice.clip->streamed()) {
        StartMusic(voice);
        return;
    }
    Mix_Chunk* chunk = ChunkFor(voice.clip);
    if (!chunk) {
        return;
    }
    int channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    if (channel < 0 || static_cast<size_t>(channel) >= channelVoice_.size()) {
        return;
    }
    channelVoice_[static_cast<size_t>(channel)] = voice.id;
    channelPaused_[static_cast<size_t>(channel)] = false;
    Mix_Volume(channel, static_cast<int>(std::clamp(voice.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // A channel started while all output is paused stays silent until the resume.
    if (paused_) {
        Mix_Pause(channel);
    }
}

void SdlMixerBackend::Stop(VoiceId id) {
    if (id && (id == current_.id || id == next_.id)) {
        StopMusic(id);
        return;
    }
    int channel = ChannelOf(id);
    if (channel < 0) {
        return;
    }
    channelVoice_[static_cast<size_t>(channel)] = 0;
    channelPaused_[static_cast<size_t>(channel)] = false;
    Mix_HaltChannel(channel);
}

void SdlMixerBackend::SetVolume(VoiceId id, float volume) {
    if (id && id == next_.id) {
        next_.volume = volume;
        return;
    }
    if (id && id == current_.id) {
        current_.volume = volume;
        Mix_VolumeMusic(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        return;
    }
    int channel = ChannelOf(id);
    if (channel >= 0) {
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
}

void SdlMixerBackend::SetVoicePaused(VoiceId id, bool paused) {
    if (id && id == current_.id) {
        musicPaused_ = paused;
        if (paused) {
            Mix_PauseMusic();
        } else if (!paused_) {
            Mix_ResumeMusic();
        }
        return;
    }
    int channel = ChannelOf(id);
    if (channel < 0) {
        return;
    }
    channelPaused_[static_cast<size_t>(channel)] = paused;
    if (paused) {
        Mix_Pause(channel);
    } else if (!paused_) {
        Mix_Resume(channel);
    }
}

void SdlMixerBackend::SetPaused(bool paused) {
    paused_ = paused;
    if (!open_) {
        return;
    }
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
        return;
    }
    if (!musicPaused_) {
        Mix_ResumeMusic();
    }
    // Resume everything except voices paused one by one.
    for (size_t c = 0; c < channelVoice_.size(); ++c) {
        if (!channelPaused_[c]) {
            Mix_Resume(static_cast<int>(c));
        }
    }
}

}  // namespace engine
