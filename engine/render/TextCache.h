#pragma once

#include "engine/core/Ref.h"
#include "engine/render/TextRasterizer.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class Text;

// The texture of each UI text, rebuilt only when its text, pixel size or wrap width changes
// (colour is a tint applied when drawing); textures of texts gone for a while are freed.
class TextCache {
public:
    struct Entry {
        Ref<Text> owner;
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        TextAlignment alignment = TextAlignment::Left;
        unsigned texture = 0;
        // The laid-out text, which alignment places.
        int width = 0;
        int height = 0;
        // The part of it that has ink, the only part the texture holds and the UI draws:
        // a line's box is mostly empty above and below its glyphs, and every drawn pixel
        // costs software GL a blend.
        int inkX = 0;
        int inkY = 0;
        int inkWidth = 0;
        int inkHeight = 0;
        uint64_t lastUsed = 0;
        // Which build made the texture: a rebuilt text may be given back the name of the
        // texture it freed.
        uint64_t generation = 0;
    };

    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture for a text at this size and wrap width (0: no wrapping).
    const Entry& Get(const Text& text, int pixelSize, int wrapWidth, TextAlignment alignment,
                     uint64_t frame);
    // The largest size from minSize to maxSize at which the text fits a box of pixels,
    // remembered until the text or the box changes.
    int FitSize(const Text& text, int minSize, int maxSize, int boxWidth, int boxHeight, bool wrap);
    // Frees textures of texts destroyed or unseen for `maxAge` frames.
    void Sweep(uint64_t frame, uint64_t maxAge = 120);
    // How many times a texture was built, for tests and profiles.
    int builds() const { return builds_; }
    size_t size() const { return entries_.size(); }

private:
    struct Fit {
        Ref<Text> owner;
        std::string text;
        int minSize = 0;
        int maxSize = 0;
        int boxWidth = 0;
        int boxHeight = 0;
        bool wrap = false;
        int size = 0;
    };
    std::unordered_map<const Text*, Entry> entries_;
    std::unordered_map<const Text*, Fit> fits_;
    int builds_ = 0;
};

}  // namespace engine
