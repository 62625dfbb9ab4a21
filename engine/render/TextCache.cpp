/*
 * Keeps a cropped texture for each text drawn, and the font size found for texts that must fit a
 * box. Get compares the stored inputs with the new ones and, on a difference, rasterizes, trims to
 * the ink and uploads; FitSize does likewise with a search over measured sizes. Both maps are
 * keyed by address and rely on the owner reference to tell a live text from a dead one, and Sweep
 * drops what is stale.
 */
#include "engine/render/TextCache.h"

#include "engine/render/TextureCache.h"
#include "engine/ui/Text.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace engine {
namespace {

// The smallest rectangle holding every pixel of `picture` with some alpha; all 0 when there
// is none.
void InkBounds(const Picture& picture, int& x, int& y, int& width, int& height) {
    // The bounds start inside out, so the first inked pixel sets all four, and maxX still at -1
    // means no ink. Ink in columns 3 to 7 gives x 3 and width 5.
    int minX = picture.width;
    int minY = picture.height;
    int maxX = -1;
    int maxY = -1;
    for (int row = 0; row < picture.height; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            if (picture.At(column, row)[3] != 0) {
                minX = std::min(minX, column);
                maxX = std::max(maxX, column);
                minY = std::min(minY, row);
                maxY = row;
            }
        }
    }
    if (maxX < 0) {
        x = y = width = height = 0;
        return;
    }
    x = minX;
    y = minY;
    width = maxX - minX + 1;
    height = maxY - minY + 1;
}

}  // namespace

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture) {
            glDeleteTextures(1, &entry.texture);
        }
    }
}

const TextCache::Entry& TextCache::Get(const Text& text, int pixelSize, int wrapWidth,
                                       TextAlignment alignment, uint64_t frame) {
    Entry& entry = entries_[&text];
    // A new Text at the address of a destroyed one must not inherit its texture.
    bool sameOwner = entry.owner.get() == &text;
    // A freshly inserted entry has no owner, so it fails this test and gets built.
    if (!sameOwner || entry.text != text.text || entry.pixelSize != pixelSize ||
        entry.wrapWidth != wrapWidth || entry.alignment != alignment) {
        if (entry.texture) {
            glDeleteTextures(1, &entry.texture);
            entry.texture = 0;
        }
        entry.owner = Ref<Text>(const_cast<Text*>(&text));
        entry.text = text.text;
        entry.pixelSize = pixelSize;
        entry.wrapWidth = wrapWidth;
        entry.alignment = alignment;
        engine::Picture picture;
        TextRasterizer::Instance().Render(text.text, pixelSize, wrapWidth, alignment, picture);
        entry.width = picture.width;
        entry.height = picture.height;
        InkBounds(picture, entry.inkX, entry.inkY, entry.inkWidth, entry.inkHeight);
        // Empty or blank text keeps texture 0 but is cached all the same, so it is not rasterized
        // again on the next call.
        if (entry.inkWidth > 0) {
            size_t rowBytes = static_cast<size_t>(entry.inkWidth) * 4;
            std::vector<uint8_t> ink(rowBytes * static_cast<size_t>(entry.inkHeight));
            for (int row = 0; row < entry.inkHeight; ++row) {
                const uint8_t* from = picture.At(entry.inkX, entry.inkY + row);
                std::copy(from, from + rowBytes, ink.data() + rowBytes * static_cast<size_t>(row));
            }
            // Drawn at whole pixels and at its own size, so the nearest texel is exact.
            entry.texture =
                TextureCache::Upload(ink.data(), entry.inkWidth, entry.inkHeight, false);
        }
        // Counted across all entries and raised before use, so a built entry never has generation
        // 0.
        ++builds_;
        entry.generation = static_cast<uint64_t>(builds_);
    }
    entry.lastUsed = frame;
    // The reference survives later insertions into the map, but not a Sweep that erases this
    // entry.
    return entry;
}

int TextCache::FitSize(const Text& text, int minSize, int maxSize, int boxWidth, int boxHeight,
                       bool wrap) {
    Fit& fit = fits_[&text];
    if (fit.owner.get() == &text && fit.text == text.text && fit.minSize == minSize &&
        fit.maxSize == maxSize && fit.boxWidth == boxWidth && fit.boxHeight == boxHeight &&
        fit.wrap == wrap) {
        return fit.size;
    }
    // The size starts at minSize, which is therefore the answer even when no size fits.
    fit = {Ref<Text>(const_cast<Text*>(&text)),
           text.text,
           minSize,
           maxSize,
           boxWidth,
           boxHeight,
           wrap,
           minSize};
    // Binary search: sizes that fit form a prefix.
    int lo = minSize;
    // With sizes 10 to 20 of which up to 13 fit, the tries are 15 (no), 12 (yes), 13 (yes) and 14
    // (no), leaving 13. A maximum below the minimum tests the minimum alone.
    int hi = std::max(minSize, maxSize);
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int w = 0;
        int h = 0;
        TextRasterizer::Instance().Measure(text.text, mid, wrap ? boxWidth : 0, w, h);
        if (w <= boxWidth && h <= boxHeight) {
            fit.size = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return fit.size;
}

void TextCache::Sweep(uint64_t frame, uint64_t maxAge) {
    // Fits hold no GL object and have no age: they go only when their text does.
    for (auto it = fits_.begin(); it != fits_.end();) {
        it = it->second.owner ? std::next(it) : fits_.erase(it);
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        // Takes the same frame counter as Get. With maxAge 120, a text last used at frame 100
        // stays through 220 and goes at 221; the subtraction is unsigned, so a frame earlier than
        // lastUsed would wrap round and free the entry.
        if (!entry.owner || frame - entry.lastUsed > maxAge) {
            if (entry.texture) {
                glDeleteTextures(1, &entry.texture);
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
