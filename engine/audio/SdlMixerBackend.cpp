/*
 * Plays voices through SDL_mixer along two paths. Ordinary clips are converted once to the
 * device's format, cached per clip and played on a mixer channel, with channelVoice_ mapping
 * channels back to voice ids. Streamed clips become tracks that the music hook sums on the audio
 * thread, so the track list and its streams are shared under musicMutex_. Stop, SetVolume and
 * SetVoicePaused look for an id among the tracks first, then among the channels. Start does
 * nothing until Open has succeeded, and Update has to be called regularly to close tracks that
 * have gone silent.
 */
#include "engine/audio/SdlMixerBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicStream.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

SdlMixerBackend::SdlMixerBackend() = default;

// The music hook holds a bare pointer to this object, so it must be taken off before the members
// are destroyed.
SdlMixerBackend::~SdlMixerBackend() {
    Close();
}

bool SdlMixerBackend::Open() {
    if (open_) {
        return true;
    }
    // SDL audio is started only if nobody else has done so, and startedSdlAudio_ records it, so
    // that Close shuts down only what was started here.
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
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may settle on another rate or channel count than the one asked for, so clips and
    // music are converted to what it reports here.
    Mix_QuerySpec(&frequency, &format, &channels);
    deviceFrequency_ = frequency;
    deviceFormat_ = format;
    deviceChannels_ = channels;
    int allocated = Mix_AllocateChannels(kMixChannels);
    // Both tables are indexed by mixer channel number, so they take the count the mixer really
    // allocated.
    channelVoice_.assign(static_cast<size_t>(allocated), 0);
    channelPaused_.assign(static_cast<size_t>(allocated), false);
    // Sized before the hook is installed, so the audio thread never has to allocate. With 1024
    // frames and 2 channels it holds 2048 floats.
    mixBuffer_.assign(static_cast<size_t>(kBufferFrames * std::max(1, channels)), 0.0f);
    // Music is ours to mix: the mixer's own stream plays one track at a time.
    Mix_HookMusic(&SdlMixerBackend::MixMusic, this);
    open_ = true;
    return true;
}

void SdlMixerBackend::Close() {
    if (!open_) {
        return;
    }
    // The order matters: channels stop before the chunks they read are freed, and the hook comes
    // off before the tracks it mixes are cleared. The chunks go before the mixer itself is closed.
    Mix_HaltChannel(-1);
    Mix_HookMusic(nullptr, nullptr);
    {
        std::lock_guard lock(musicMutex_);
        tracks_.clear();
        musicVoice_ = 0;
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

// Returns the clip's chunk, converting it on first use. The map is keyed by the clip's address,
// and the shared pointer in each entry keeps the clip alive, so that address cannot come to mean
// another clip. Null means the clip has no samples or could not be converted; that is not cached,
// so the next start tries again.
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
    // A result of 0 only says that no conversion is needed; a negative one is the error.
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
    // SDL converts in place, so the buffer needs room for the largest intermediate size. For 1000
    // samples and a len_mult of 4 that is 4000 * 4 = 16000 bytes.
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
    // SDL fills in len_cvt when it converts, so without a conversion the input length counts.
    int length = resample.needed ? resample.len_cvt : resample.len;
    size_t count = static_cast<size_t>(length) / sizeof(float);
    float peak = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        peak = std::max(peak, std::abs(wave[i]));
    }
    // One factor for the whole sound keeps its shape; sounds already under the ceiling are not
    // made louder.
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
    // The chunk keeps a bare pointer into the buffer, so the buffer must have its final size and
    // place by now. Moving the entry into the map keeps that pointer valid, because a moved vector
    // hands over its storage.
    converted.chunk =
        Mix_QuickLoad_RAW(converted.buffer.data(), static_cast<Uint32>(converted.buffer.size()));
    if (!converted.chunk) {
        return nullptr;
    }
    Mix_Chunk* chunk = converted.chunk;
    chunks_.emplace(clip.get(), std::move(converted));
    return chunk;
}

// A sound that ends by itself leaves its id in the table until the channel is used again, so a
// match does not prove that it still sounds.
int SdlMixerBackend::ChannelOf(VoiceId id) const {
    for (size_t c = 0; c < channelVoice_.size(); ++c) {
        if (channelVoice_[c] == id) {
            return static_cast<int>(c);
        }
    }
    return -1;
}

// Asks the mixer as well, since the table can hold ids of sounds that have ended. A paused channel
// still counts as sounding, and a streamed voice has no channel, so it gives false.
bool SdlMixerBackend::IsVoiceSounding(VoiceId id) const {
    int channel = ChannelOf(id);
    return open_ && channel >= 0 && Mix_Playing(channel) != 0;
}

VoiceId SdlMixerBackend::musicVoice() const {
    std::lock_guard lock(musicMutex_);
    return musicVoice_;
}

std::vector<SdlMixerBackend::MusicLevel> SdlMixerBackend::musicLevels() const {
    std::lock_guard lock(musicMutex_);
    std::vector<MusicLevel> levels;
    for (const Track& track : tracks_) {
        // Finished tracks stay in the list until the next Update, so they are skipped here.
        if (!track.stream->finished()) {
            levels.push_back({track.id, track.stream->gain(), track.stream->target()});
        }
    }
    return levels;
}

size_t SdlMixerBackend::musicBufferBytes() const {
    std::lock_guard lock(musicMutex_);
    size_t bytes = 0;
    for (const Track& track : tracks_) {
        bytes += track.stream->ringBytes();
    }
    return bytes;
}

// The caller must hold musicMutex_ and use the pointer only while holding it, since the list can
// change afterwards. Id 0 is refused because tracks that are fading out after Stop all carry it.
SdlMixerBackend::Track* SdlMixerBackend::TrackOf(VoiceId id) {
    if (id == 0) {
        return nullptr;
    }
    for (Track& track : tracks_) {
        if (track.id == id) {
            return &track;
        }
    }
    return nullptr;
}

// The mixer takes a plain function, so the object comes back through the pointer that Open passed.
void SdlMixerBackend::MixMusic(void* self, uint8_t* stream, int len) {
    static_cast<SdlMixerBackend*>(self)->Mix(stream, len);
}

// On the audio thread, before the mixer adds its channels on top.
void SdlMixerBackend::Mix(uint8_t* stream, int len) {
    const size_t width = static_cast<size_t>(std::max(1, deviceChannels_));
    const bool floats = deviceFormat_ == AUDIO_F32SYS;
    const size_t sampleBytes = floats ? sizeof(float) : sizeof(int16_t);
    // For 16-bit stereo, 4096 bytes are 4096 / (2 * 2) = 1024 frames.
    size_t frames = static_cast<size_t>(len) / (sampleBytes * width);
    size_t done = 0;
    std::lock_guard lock(musicMutex_);
    while (done < frames) {
        // A request larger than the mix buffer is done in pieces: 2500 frames with room for 1024
        // become 1024, 1024 and 452.
        size_t n = std::min(frames - done, mixBuffer_.size() / width);
        std::fill_n(mixBuffer_.begin(), n * width, 0.0f);
        // While paused the zeros still go out as silence, and no stream is read, so the music
        // resumes where it stopped.
        if (!paused_) {
            for (Track& track : tracks_) {
                if (!track.pausedAlone) {
                    track.stream->MixInto(mixBuffer_.data(), n, track.volume);
                }
            }
        }
        for (size_t i = 0; i < n * width; ++i) {
            // Tracks are summed without a limit, so 0.7 + 0.6 = 1.3 is cut to 1.0 here and becomes
            // 32767 instead of overflowing 16 bits.
            float v = std::clamp(mixBuffer_[i], -1.0f, 1.0f);
            size_t at = done * width + i;
            if (floats) {
                reinterpret_cast<float*>(stream)[at] = v;
            } else {
                reinterpret_cast<int16_t*>(stream)[at] = static_cast<int16_t>(v * 32767.0f);
            }
        }
        done += n;
    }
}

void SdlMixerBackend::StartMusic(const VoiceStart& voice) {
    // The file's header is read here, not on the audio thread.
    auto stream = std::make_unique<MusicStream>();
    // A file that cannot be opened leaves the current music playing, because the other tracks are
    // faded only after this point.
    if (!stream->Open(voice.clip->streamPath(), deviceFrequency_, deviceChannels_, voice.loop)) {
        return;
    }
    stream->FadeTo(1.0f, kMusicFadeInMs / 1000.0);
    // Declared outside the locked block, so a dropped stream is destroyed after the lock is
    // released.
    std::vector<Track> dropped;
    {
        std::lock_guard lock(musicMutex_);
        for (Track& track : tracks_) {
            track.stream->FadeTo(0.0f, kMusicFadeOutMs / 1000.0);
        }
        // With four tracks already there, the front one, which is the oldest, is cut off to make
        // room for the new one at the back.
        if (tracks_.size() >= kMaxTracks) {
            dropped.push_back(std::move(tracks_.front()));
            tracks_.erase(tracks_.begin());
        }
        tracks_.push_back(Track{voice.id, std::move(stream), voice.volume, false});
        musicVoice_ = voice.id;
    }
}

void SdlMixerBackend::Update() {
    if (!open_) {
        return;
    }
    // Silent tracks are closed here, outside the lock, so the audio thread never waits on it.
    std::vector<Track> finished;
    {
        std::lock_guard lock(musicMutex_);
        for (auto it = tracks_.begin(); it != tracks_.end();) {
            if (it->stream->finished()) {
                // Only the move happens under the lock; the streams are destroyed when this list
                // goes out of scope.
                finished.push_back(std::move(*it));
                it = tracks_.erase(it);
            } else {
                ++it;
            }
        }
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
    // Channel -1 asks for any free one, and the result is negative when all are busy. The last
    // argument counts extra repeats: -1 loops forever, 0 plays once.
    int channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    if (channel < 0 || static_cast<size_t>(channel) >= channelVoice_.size()) {
        return;
    }
    channelVoice_[static_cast<size_t>(channel)] = voice.id;
    channelPaused_[static_cast<size_t>(channel)] = false;
    // The mixer's scale is whole numbers up to 128, so a volume of 0.5 becomes 64.
    Mix_Volume(channel, static_cast<int>(std::clamp(voice.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // A channel started while all output is paused stays silent until the resume.
    if (paused_) {
        Mix_Pause(channel);
    }
}

void SdlMixerBackend::Stop(VoiceId id) {
    {
        std::lock_guard lock(musicMutex_);
        if (Track* track = TrackOf(id)) {
            // It fades out and is closed once silent; its voice is already gone. Paused on
            // its own it is silent already, and would otherwise wait there for good.
            track->stream->FadeTo(0.0f, track->pausedAlone ? 0.0 : kMusicFadeOutMs / 1000.0);
            // With its id gone, later calls for this voice no longer find the track, and SetVolume
            // can tell it is a tail.
            track->id = 0;
            if (musicVoice_ == id) {
                musicVoice_ = 0;
            }
            return;
        }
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
    {
        std::lock_guard lock(musicMutex_);
        if (Track* track = TrackOf(id)) {
            track->volume = std::clamp(volume, 0.0f, 1.0f);
            // Tails whose voices have stopped follow the newest track's volume, so the sound
            // switch silences them with it.
            if (id == musicVoice_) {
                for (Track& other : tracks_) {
                    // Tracks that were replaced but whose voices have not been stopped keep their
                    // own volume.
                    if (other.id == 0) {
                        other.volume = track->volume;
                    }
                }
            }
            return;
        }
    }
    int channel = ChannelOf(id);
    if (channel >= 0) {
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
}

void SdlMixerBackend::SetVoicePaused(VoiceId id, bool paused) {
    {
        std::lock_guard lock(musicMutex_);
        if (Track* track = TrackOf(id)) {
            track->pausedAlone = paused;
            return;
        }
    }
    int channel = ChannelOf(id);
    if (channel < 0) {
        return;
    }
    // The flag is kept even while all output is paused. Unpausing a voice then only clears it, and
    // SetPaused(false) resumes the channel later.
    channelPaused_[static_cast<size_t>(channel)] = paused;
    if (paused) {
        Mix_Pause(channel);
    } else if (!paused_) {
        Mix_Resume(channel);
    }
}

void SdlMixerBackend::SetPaused(bool paused) {
    {
        // The music hook holds still while paused.
        std::lock_guard lock(musicMutex_);
        paused_ = paused;
    }
    // The pause is remembered without a device too, so sounds started after a later Open still
    // obey it.
    if (!open_) {
        return;
    }
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    // Resume everything except voices paused one by one.
    for (size_t c = 0; c < channelVoice_.size(); ++c) {
        if (!channelPaused_[c]) {
            Mix_Resume(static_cast<int>(c));
        }
    }
}

}  // namespace engine
