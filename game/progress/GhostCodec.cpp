/*
 * Turns a recorded run into a compact byte string and back. Encode writes a header, the animation
 * names, the poses and the events, then appends a keyed check over all the bytes before it. Decode
 * tests size, magic, length, version and check before it parses, then holds the values to fixed
 * limits as it reads them. Both sides keep the same running time, position, heading and tilt,
 * starting from the same values, because the stream holds mostly differences; a change to field
 * order, scale or starting value on one side must be made on the other.
 */
#include "game/progress/GhostCodec.h"

#include "engine/prefs/HmacSha256.h"
#include "game/progress/GhostRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace game {
namespace {

constexpr std::string_view kMagic = "GLGH";
constexpr std::size_t kTagBytes = 32;
constexpr std::size_t kMaxText = 256;
constexpr std::int32_t kMaxTimeMs = 60 * 60 * 1000;
// Positions and tilts far outside any level; a reading beyond is not a recording.
constexpr double kMaxCoordinate = 1.0e6;
constexpr float kTiltScale = 16384.0f;
// The value 1.0 in units of kTiltScale; the two constants have to change together.
constexpr std::int64_t kTiltOne = 16384;

// Not a signature (the key is no secret): it tells a damaged or hand-edited run from a good one.
const engine::HmacSha256& Checker() {
    // Built on first use and shared by both directions. The key text is part of the format:
    // changing it makes the runs already saved fail their check.
    static const engine::HmacSha256 checker("glubbara ghost run");
    return checker;
}

// Interleaves negative and positive numbers so that small differences of either sign stay short:
// 0, -1, 1, -2 become 0, 1, 2, 3. Cast straight to unsigned, -1 would take ten bytes.
std::uint64_t ZigZag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}

std::int64_t UnZigZag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

class Writer {
public:
    // Writes seven bits a byte, lowest first, with the top bit set while more follow. 300 becomes
    // 0xAC 0x02, and anything below 128 takes one byte.
    void Unsigned(std::uint64_t v) {
        while (v >= 0x80) {
            out.push_back(static_cast<char>((v & 0x7f) | 0x80));
            v >>= 7;
        }
        out.push_back(static_cast<char>(v));
    }
    void Signed(std::int64_t v) { Unsigned(ZigZag(v)); }
    void Byte(std::uint8_t b) { out.push_back(static_cast<char>(b)); }
    void Text(std::string_view s) {
        Unsigned(s.size());
        out.append(s);
    }
    std::string out;
};

class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool Unsigned(std::uint64_t& v) {
        v = 0;
        // Allows ten bytes at most, enough for 64 bits. Running out of input, or a tenth byte that
        // still announces another, is a failure.
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ >= in_.size()) {
                return false;
            }
            auto b = static_cast<std::uint8_t>(in_[at_++]);
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) {
                return true;
            }
        }
        return false;
    }
    bool Signed(std::int64_t& v) {
        std::uint64_t u = 0;
        if (!Unsigned(u)) {
            return false;
        }
        v = UnZigZag(u);
        return true;
    }
    bool Byte(std::uint8_t& b) {
        if (at_ >= in_.size()) {
            return false;
        }
        b = static_cast<std::uint8_t>(in_[at_++]);
        return true;
    }
    bool Text(std::string& s) {
        std::uint64_t n = 0;
        // The length is compared with what remains, not added to at_, so a huge value cannot wrap
        // round and pass. at_ never exceeds the input size, which keeps the subtraction from going
        // below zero.
        if (!Unsigned(n) || n > kMaxText || n > in_.size() - at_) {
            return false;
        }
        s.assign(in_.substr(at_, n));
        at_ += n;
        return true;
    }
    bool AtEnd() const { return at_ == in_.size(); }

private:
    std::string_view in_;
    std::size_t at_ = 0;
};

std::int64_t Quantize(float v, float scale) {
    return static_cast<std::int64_t>(std::llround(static_cast<double>(v) * scale));
}

// The heading in tenths of a degree, 0 to 3599.
std::int64_t YawTenths(float yaw) {
    // Wraps after rounding, so 359.97 gives 3600 and then 0, not an out-of-range 3600. The
    // remainder keeps the sign of its input: -0.5 gives -5, which becomes 3595.
    std::int64_t t = Quantize(yaw, 10.0f) % 3600;
    return t < 0 ? t + 3600 : t;
}

}  // namespace

std::string GhostCodec::Encode(const GhostRun& run) {
    Writer w;
    w.out.append(kMagic);
    w.Byte(kFormatVersion);
    // A negative number cast to unsigned would turn into a huge one, so it is written as 0.
    w.Unsigned(static_cast<std::uint64_t>(std::max(run.level, 0)));
    w.Unsigned(static_cast<std::uint64_t>(std::max(run.timeMs, 0)));
    w.Signed(run.recordedAt);
    // Cut to the length that Reader::Text accepts; a longer text would make the whole run
    // unreadable.
    w.Text(run.contentVersion.substr(0, kMaxText));
    w.Unsigned(run.animations.size());
    for (const std::string& name : run.animations) {
        w.Text(name.substr(0, kMaxText));
    }
    w.Unsigned(run.poses.size());
    w.Unsigned(run.events.size());

    std::int64_t time = 0;
    std::int64_t pos[3] = {0, 0, 0};
    std::int64_t yaw = 0;
    // Starts from the identity rotation, w first, so an untilted first pose costs four zero bytes.
    std::int64_t tilt[4] = {kTiltOne, 0, 0, 0};
    for (const GhostPose& p : run.poses) {
        // Steps cannot be negative, so a pose earlier than its predecessor is moved up to it:
        // times 0, 100, 80, 150 are written as 0, 100, 0, 50 and read back as 0, 100, 100, 150.
        w.Unsigned(static_cast<std::uint64_t>(std::max<std::int64_t>(p.timeMs - time, 0)));
        time = std::max<std::int64_t>(p.timeMs, time);
        for (int i = 0; i < 3; ++i) {
            // Differences are taken between rounded values, not between the floats, so rounding
            // errors do not add up along the run.
            std::int64_t q = Quantize(p.position[i], 1000.0f);
            w.Signed(q - pos[i]);
            pos[i] = q;
        }
        std::int64_t y = YawTenths(p.yaw);
        w.Signed(y - yaw);
        yaw = y;
        const float parts[4] = {p.tilt.w, p.tilt.x, p.tilt.y, p.tilt.z};
        for (int i = 0; i < 4; ++i) {
            std::int64_t q = Quantize(parts[i], kTiltScale);
            w.Signed(q - tilt[i]);
            tilt[i] = q;
        }
        w.Byte(p.animation);
    }
    time = 0;
    for (const GhostEvent& e : run.events) {
        w.Unsigned(static_cast<std::uint64_t>(std::max<std::int64_t>(e.timeMs - time, 0)));
        time = std::max<std::int64_t>(e.timeMs, time);
        w.Byte(static_cast<std::uint8_t>(e.kind));
    }
    std::optional<engine::HmacSha256::Tag> tag = Checker().Sign(w.out);
    if (tag) {
        w.out.append(reinterpret_cast<const char*>(tag->data()), tag->size());
    }
    return w.out;
}

std::optional<GhostRun> GhostCodec::Decode(std::string_view bytes, std::string& error) {
    if (bytes.size() > kMaxBytes) {
        error = fmt::format("too large ({} bytes; a run is at most {})", bytes.size(), kMaxBytes);
        return std::nullopt;
    }
    if (bytes.substr(0, kMagic.size()) != kMagic) {
        error = "not a recorded run of this game";
        return std::nullopt;
    }
    // Must come before the version byte is read and the tag length subtracted below, as both rely
    // on at least 37 bytes.
    if (bytes.size() < kMagic.size() + 1 + kTagBytes) {
        error = "cut short";
        return std::nullopt;
    }
    // Looked at before the check, so that a run in another format is reported as such and not as
    // damaged.
    auto version = static_cast<std::uint8_t>(bytes[kMagic.size()]);
    if (version != kFormatVersion) {
        error = version > kFormatVersion
                    ? fmt::format("made by a newer version of the game (format {})", version)
                    : fmt::format("an unknown format ({})", version);
        return std::nullopt;
    }
    std::string_view body = bytes.substr(0, bytes.size() - kTagBytes);
    std::optional<engine::HmacSha256::Tag> expected = Checker().Sign(body);
    engine::HmacSha256::Tag found{};
    std::copy_n(bytes.end() - kTagBytes, kTagBytes, found.begin());
    if (!expected || !engine::HmacSha256::Equal(*expected, found)) {
        error = "damaged or edited (its check does not match)";
        return std::nullopt;
    }

    Reader r(body.substr(kMagic.size() + 1));
    GhostRun run;
    std::uint64_t level = 0, timeMs = 0, animations = 0, poses = 0, events = 0;
    const auto bad = [&error](std::string_view what) {
        error = fmt::format("holds values no recording makes ({})", what);
        return std::nullopt;
    };
    if (!r.Unsigned(level) || !r.Unsigned(timeMs) || !r.Signed(run.recordedAt) ||
        !r.Text(run.contentVersion) || !r.Unsigned(animations)) {
        return bad("header");
    }
    if (level < 1 || level > 999 || timeMs > kMaxTimeMs || animations > 255) {
        return bad("level, time or states");
    }
    run.level = static_cast<int>(level);
    run.timeMs = static_cast<std::int32_t>(timeMs);
    run.animations.resize(animations);
    for (std::string& name : run.animations) {
        if (!r.Text(name)) {
            return bad("state names");
        }
    }
    // The counts are limited before the vectors are resized, so a few bytes cannot ask for a huge
    // allocation.
    if (!r.Unsigned(poses) || !r.Unsigned(events) || poses > kMaxPoses || events > kMaxEvents) {
        return bad("counts");
    }
    run.poses.resize(poses);
    std::int64_t time = 0;
    std::int64_t pos[3] = {0, 0, 0};
    std::int64_t yaw = 0;
    std::int64_t tilt[4] = {kTiltOne, 0, 0, 0};
    for (GhostPose& p : run.poses) {
        std::uint64_t dt = 0;
        if (!r.Unsigned(dt) || dt > kMaxTimeMs) {
            return bad("pose time");
        }
        time += static_cast<std::int64_t>(dt);
        if (time > kMaxTimeMs) {
            return bad("pose time");
        }
        p.timeMs = static_cast<std::int32_t>(time);
        for (int i = 0; i < 3; ++i) {
            std::int64_t d = 0;
            // The sum is tested as a double, so an extreme difference is refused before the
            // integer addition could overflow.
            if (!r.Signed(d) || std::abs(static_cast<double>(pos[i]) + d) > kMaxCoordinate * 1000) {
                return bad("position");
            }
            pos[i] += d;
            p.position[i] = static_cast<float>(static_cast<double>(pos[i]) / 1000.0);
        }
        std::int64_t dy = 0;
        if (!r.Signed(dy) || yaw + dy < 0 || yaw + dy >= 3600) {
            return bad("heading");
        }
        yaw += dy;
        p.yaw = static_cast<float>(yaw) / 10.0f;
        float parts[4];
        for (int i = 0; i < 4; ++i) {
            std::int64_t d = 0;
            if (!r.Signed(d) || std::abs(tilt[i] + d) > 2 * kTiltOne) {
                return bad("tilt");
            }
            tilt[i] += d;
            parts[i] = static_cast<float>(tilt[i]) / kTiltScale;
        }
        glm::quat q(parts[0], parts[1], parts[2], parts[3]);
        float length = glm::length(q);
        // Rounding moves the length only slightly away from 1. The lower bound also keeps a zero
        // rotation out of the division below, which restores unit length for the blending in
        // FrameAt.
        if (length < 0.5f || length > 1.5f) {
            return bad("tilt");
        }
        p.tilt = q / length;
        // Index 0 is accepted even when the name list is empty, so a run without names can still
        // be read.
        if (!r.Byte(p.animation) || (p.animation >= run.animations.size() && p.animation != 0)) {
            return bad("animation");
        }
    }
    run.events.resize(events);
    time = 0;
    for (GhostEvent& e : run.events) {
        std::uint64_t dt = 0;
        std::uint8_t kind = 0;
        if (!r.Unsigned(dt) || dt > kMaxTimeMs || !r.Byte(kind) ||
            kind > static_cast<std::uint8_t>(GhostEventKind::Revive)) {
            return bad("events");
        }
        time += static_cast<std::int64_t>(dt);
        if (time > kMaxTimeMs) {
            return bad("events");
        }
        e.timeMs = static_cast<std::int32_t>(time);
        e.kind = static_cast<GhostEventKind>(kind);
    }
    if (!r.AtEnd()) {
        return bad("bytes after the run");
    }
    // Removes a message left by an earlier call that used the same string.
    error.clear();
    return run;
}

}  // namespace game
