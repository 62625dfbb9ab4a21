/*
 * Plays an Ogg Vorbis file without loading it whole, adding its samples to a caller's buffer under
 * a gain that can fade. MixInto pulls: it empties a ring of float frames and calls Decode whenever
 * the ring has run dry. Decode pushes frames straight into the ring when the file already has the
 * wanted rate and channels; otherwise they pass through an SDL audio stream, and Drain moves the
 * converted ones on. Open must succeed before anything is heard, and once the end is reached
 * MixInto keeps returning 0.
 */
#include "engine/audio/MusicStream.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

// Frames asked of the decoder at once; a Vorbis packet gives at most 2048 (often fewer).
constexpr int kDecodeFrames = 1024;

}  // namespace

MusicStream::MusicStream() = default;

MusicStream::~MusicStream() {
    if (file_) {
        // Freeing the struct alone would leave the file and the decoder's buffers open.
        ov_clear(file_.get());
    }
    if (convert_) {
        SDL_FreeAudioStream(convert_);
    }
}

// The decoder stays in a local until every check has passed, so file_ is set only for a usable
// file; each failure after ov_fopen has to call ov_clear itself.
bool MusicStream::Open(const std::string& path, int rate, int channels, bool loop) {
    auto file = std::make_unique<OggVorbis_File>();
    if (ov_fopen(path.c_str(), file.get()) != 0) {
        Log::Warning("music '{}' cannot be read", path);
        return false;
    }
    const vorbis_info* info = ov_info(file.get(), -1);
    if (!info || info->channels < 1 || info->channels > 2) {
        Log::Warning("music '{}' is neither mono nor stereo", path);
        ov_clear(file.get());
        return false;
    }
    fileChannels_ = info->channels;
    fileRate_ = static_cast<int>(info->rate);
    channels_ = std::max(1, channels);
    rate_ = rate;
    if (info->rate != rate || fileChannels_ != channels_) {
        convert_ = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(fileChannels_),
                                      static_cast<int>(info->rate), AUDIO_F32SYS,
                                      static_cast<Uint8>(channels_), rate);
        if (!convert_) {
            Log::Warning("music '{}' cannot be converted: {}", path, SDL_GetError());
            ov_clear(file.get());
            return false;
        }
    }
    file_ = std::move(file);
    loop_ = loop;
    ring_.assign(kRingFrames * static_cast<size_t>(channels_), 0.0f);
    return true;
}

// The step is that of a full ramp from 0 to 1, so a shorter way takes less time: with 2 seconds
// given, 0.5 to 1 takes one. It is worked out from rate_, which Open sets.
void MusicStream::FadeTo(float target, double seconds) {
    target_ = std::clamp(target, 0.0f, 1.0f);
    if (seconds <= 0.0) {
        gain_ = target_;
        step_ = 0.0f;
        return;
    }
    // Per frame, so the ramp has the same length whatever the device's buffer.
    step_ = static_cast<float>(1.0 / (seconds * rate_));
}

// False means that nothing more will come. True may still leave the ring empty, after a rewind, a
// skipped page or input the converter is holding back, so the caller has to look at count_.
bool MusicStream::Decode() {
    float interleaved[kDecodeFrames * 2];
    long got = 0;
    float** pcm = nullptr;
    int section = 0;
    int want = kDecodeFrames;
    if (!convert_) {
        // Without a converter the frames go directly into the ring, and Push does not check for
        // room. With one, whatever does not fit waits inside it.
        want = static_cast<int>(std::min<size_t>(kDecodeFrames, kRingFrames - count_));
    }
    // Set only with a converter, once the file has been read to its end; from here on its
    // remaining output is all there is.
    if (flushed_) {
        if (SDL_AudioStreamAvailable(convert_) <= 0 ||
            framesOut_ >=
                framesIn_ * static_cast<uint64_t>(rate_) / static_cast<uint64_t>(fileRate_)) {
            return false;
        }
        return Drain();
    }
    got = ov_read_float(file_.get(), &pcm, want, &section);
    if (got == 0) {
        if (!loop_) {
            if (!convert_) {
                return false;
            }
            // The resampler holds back its last few milliseconds, and flushing alone does not
            // let them out: a packet of silence after them does, cut off again in Drain.
            std::fill(std::begin(interleaved), std::end(interleaved), 0.0f);
            SDL_AudioStreamPut(
                convert_, interleaved,
                static_cast<int>(static_cast<size_t>(kDecodeFrames) *
                                 static_cast<size_t>(fileChannels_) * sizeof(float)));
            SDL_AudioStreamFlush(convert_);
            flushed_ = true;
            return Drain();
        }
        // Back to the first sample: the rendered loop continues there without a seam.
        if (ov_pcm_seek(file_.get(), 0) != 0) {
            return false;
        }
        // Nothing was added; the next call reads from the start. The converter is not flushed on
        // the way round, so resampling carries on across the join.
        return true;
    }
    if (got < 0) {
        // A damaged page: skip it, the decoder resyncs on the next.
        return true;
    }
    // The decoder gives one array per channel, while the ring and SDL want the channels
    // interleaved. The buffer suffices because Open admits at most two channels and want is at
    // most kDecodeFrames.
    for (long f = 0; f < got; ++f) {
        for (int c = 0; c < fileChannels_; ++c) {
            interleaved[static_cast<size_t>(f) * static_cast<size_t>(fileChannels_) +
                        static_cast<size_t>(c)] = pcm[c][f];
        }
    }
    if (!convert_) {
        Push(interleaved, static_cast<size_t>(got));
        return true;
    }
    SDL_AudioStreamPut(convert_, interleaved,
                       static_cast<int>(static_cast<size_t>(got) *
                                        static_cast<size_t>(fileChannels_) * sizeof(float)));
    framesIn_ += static_cast<uint64_t>(got);
    return Drain();
}

// Moves converted frames until the converter has no more to give, the ring is full or, after the
// flush, the track's due length is reached.
bool MusicStream::Drain() {
    const size_t width = static_cast<size_t>(channels_);
    float converted[kDecodeFrames * 2];
    for (;;) {
        size_t room = std::min<size_t>(kDecodeFrames, kRingFrames - count_);
        if (flushed_) {
            // What the track's own frames come to at the device's rate; the rest is padding.
            uint64_t due =
                framesIn_ * static_cast<uint64_t>(rate_) / static_cast<uint64_t>(fileRate_);
            // 1000 frames at 44100 Hz are due as 1088 at 48000 Hz, rounded down; after 1024 of
            // them at most 64 more are let through. The inner min keeps the unsigned difference
            // from wrapping below zero.
            room = static_cast<size_t>(std::min<uint64_t>(room, due - std::min(due, framesOut_)));
        }
        if (room == 0) {
            break;
        }
        int bytes =
            SDL_AudioStreamGet(convert_, converted, static_cast<int>(room * width * sizeof(float)));
        if (bytes <= 0) {
            break;
        }
        size_t got = static_cast<size_t>(bytes) / (width * sizeof(float));
        framesOut_ += got;
        Push(converted, got);
    }
    return true;
}

// The caller must make sure that n frames fit: beyond that the write position wraps onto frames
// not yet played.
void MusicStream::Push(const float* frames, size_t n) {
    const size_t width = static_cast<size_t>(channels_);
    for (size_t f = 0; f < n; ++f) {
        size_t at = ((head_ + count_) % kRingFrames) * width;
        std::copy_n(frames + f * width, width, ring_.data() + at);
        ++count_;
    }
}

// Adds to what is already in out and returns the frames mixed, fewer than asked once the track
// ends; the rest of out is left untouched.
size_t MusicStream::MixInto(float* out, size_t frames, float volume) {
    if (!file_ || ended_) {
        return 0;
    }
    const size_t width = static_cast<size_t>(channels_);
    size_t mixed = 0;
    // A converter may hold back what it took in; a few empty rounds in a row mean the end.
    int idle = 0;
    while (mixed < frames) {
        if (count_ == 0) {
            if (!Decode()) {
                ended_ = true;
                break;
            }
            if (count_ == 0) {
                // This limit also ends a looping file without samples, which would otherwise be
                // rewound forever.
                if (++idle > 64) {
                    ended_ = true;
                    break;
                }
                continue;
            }
            idle = 0;
        }
        // A run stops where the ring's storage does: with 30 frames buffered and 10 before its
        // end, this pass takes 10 and the next takes 20 from the front.
        size_t n = std::min({frames - mixed, count_, kRingFrames - head_});
        const float* from = ring_.data() + head_ * width;
        float* to = out + mixed * width;
        for (size_t f = 0; f < n; ++f) {
            // Moves one step per frame, with min and max landing exactly on the target. At gain 0
            // the track is still decoded and moves on; silence does not end it.
            if (gain_ < target_) {
                gain_ = std::min(target_, gain_ + step_);
            } else if (gain_ > target_) {
                gain_ = std::max(target_, gain_ - step_);
            }
            float g = gain_ * volume;
            for (size_t c = 0; c < width; ++c) {
                to[f * width + c] += from[f * width + c] * g;
            }
        }
        head_ = (head_ + n) % kRingFrames;
        count_ -= n;
        mixed += n;
    }
    return mixed;
}

}  // namespace engine
