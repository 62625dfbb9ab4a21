#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Which part of a picture has to be drawn again. Each frame notes everything it draws, with
// where it lands and a hash of all that shapes its look; what differs from the previous frame's
// notes (gone, new or changed) marks its place on both frames, and the rest of the picture is
// left as it stands. A still scene with a few things moving redraws a few small patches.
class FrameDamage {
public:
    // A box of pixels with GL's origin at the bottom left; x1 and y1 are not in it.
    struct Rect {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        bool operator==(const Rect&) const = default;
    };

    // Starts a frame of a width x height picture.
    void Begin(int width, int height);
    // What shapes the whole picture (the view, the light, the fog): any change redraws all.
    void NoteScene(uint64_t look);
    // Something drawn within `rect` (clipped to the picture), looking as `look` says.
    void Note(const Rect& rect, uint64_t look);
    // Something whose extent is not known: the whole picture is drawn.
    void NoteEverywhere();
    // Ends the frame: the box to draw again, empty when the picture stays as it is.
    Rect End();
    // The same region as a few boxes (at most kMostBoxes) that together cover it: changes far
    // apart (the player and a pickup across the screen) are drawn as two small boxes rather
    // than one that spans the screen between them.
    const std::vector<Rect>& boxes() const { return boxes_; }
    static constexpr size_t kMostBoxes = 4;
    // The next frame draws everything (the picture was lost, or never made).
    void Invalidate();

    // Folds `size` bytes into a running hash.
    static uint64_t Mix(uint64_t hash, const void* bytes, size_t size);
    template <typename T>
    static uint64_t Mix(uint64_t hash, const T& value) {
        return Mix(hash, &value, sizeof value);
    }
    static constexpr uint64_t kSeed = 1469598103934665603ull;

private:
    struct Item {
        uint64_t key;
        Rect rect;
    };
    void Grow(Rect& box, const Rect& rect) const;
    void MergeBoxes();

    std::vector<Item> previous_;
    std::vector<Item> current_;
    std::vector<Rect> boxes_;
    uint64_t scene_ = kSeed;
    uint64_t previousScene_ = 0;
    int width_ = 0;
    int height_ = 0;
    int previousWidth_ = -1;
    int previousHeight_ = -1;
    bool everywhere_ = false;
    bool valid_ = false;
};

}  // namespace engine
