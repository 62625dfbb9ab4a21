#include "engine/render/FrameDamage.h"

#include <algorithm>

namespace engine {
namespace {

// Rasterized edges may land a pixel beyond the box their corners give.
constexpr int kPad = 1;
// Two boxes are drawn as one when the box around both is at most this much larger than the
// two: each box drawn costs a pass over everything in it.
constexpr long kJoinWaste = 2;
// Past this many changed places the region is drawn as the one box around them all.
constexpr size_t kMostPlaces = 48;

long Area(const FrameDamage::Rect& r) {
    return r.empty() ? 0 : static_cast<long>(r.x1 - r.x0) * static_cast<long>(r.y1 - r.y0);
}

FrameDamage::Rect Around(const FrameDamage::Rect& a, const FrameDamage::Rect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

uint64_t FrameDamage::Mix(uint64_t hash, const void* bytes, size_t size) {
    // FNV-1a: a frame hashes a few tens of kilobytes, so simple beats fast here.
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ p[i]) * 1099511628211ull;
    }
    return hash;
}

void FrameDamage::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    current_.clear();
    scene_ = kSeed;
    everywhere_ = false;
}

void FrameDamage::NoteScene(uint64_t look) {
    scene_ = Mix(scene_, look);
}

void FrameDamage::Note(const Rect& rect, uint64_t look) {
    Rect clipped{std::max(rect.x0 - kPad, 0), std::max(rect.y0 - kPad, 0),
                 std::min(rect.x1 + kPad, width_), std::min(rect.y1 + kPad, height_)};
    if (clipped.empty()) {
        return;
    }
    // The place is part of the key: the same look elsewhere is a change.
    uint64_t key = Mix(look, clipped);
    current_.push_back({key, clipped});
}

void FrameDamage::NoteEverywhere() {
    everywhere_ = true;
}

void FrameDamage::Invalidate() {
    valid_ = false;
}

void FrameDamage::Grow(Rect& box, const Rect& rect) const {
    if (box.empty()) {
        box = rect;
        return;
    }
    box = {std::min(box.x0, rect.x0), std::min(box.y0, rect.y0), std::max(box.x1, rect.x1),
           std::max(box.y1, rect.y1)};
}

void FrameDamage::MergeBoxes() {
    // Joins whatever joins cheaply, again until nothing does, then the cheapest pairs until few
    // boxes are left. The lists are short: the cost is nothing beside drawing.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t a = 0; a < boxes_.size() && !joined; ++a) {
            for (size_t b = a + 1; b < boxes_.size() && !joined; ++b) {
                Rect around = Around(boxes_[a], boxes_[b]);
                if (Area(around) <= kJoinWaste * (Area(boxes_[a]) + Area(boxes_[b]))) {
                    boxes_[a] = around;
                    boxes_[b] = boxes_.back();
                    boxes_.pop_back();
                    joined = true;
                }
            }
        }
    }
    while (boxes_.size() > kMostBoxes) {
        size_t bestA = 0;
        size_t bestB = 1;
        long bestWaste = -1;
        for (size_t a = 0; a < boxes_.size(); ++a) {
            for (size_t b = a + 1; b < boxes_.size(); ++b) {
                long waste = Area(Around(boxes_[a], boxes_[b])) - Area(boxes_[a]) - Area(boxes_[b]);
                if (bestWaste < 0 || waste < bestWaste) {
                    bestWaste = waste;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        boxes_[bestA] = Around(boxes_[bestA], boxes_[bestB]);
        boxes_[bestB] = boxes_.back();
        boxes_.pop_back();
    }
}

FrameDamage::Rect FrameDamage::End() {
    auto byKey = [](const Item& a, const Item& b) { return a.key < b.key; };
    std::sort(current_.begin(), current_.end(), byKey);
    Rect box;
    boxes_.clear();
    bool whole = !valid_ || everywhere_ || scene_ != previousScene_ || width_ != previousWidth_ ||
                 height_ != previousHeight_;
    if (whole) {
        box = {0, 0, width_, height_};
    } else {
        // Both lists sorted by key: what only one of them holds has changed, and each copy of
        // a repeated key counts apart.
        size_t i = 0;
        size_t j = 0;
        while (i < previous_.size() || j < current_.size()) {
            if (j == current_.size() ||
                (i < previous_.size() && previous_[i].key < current_[j].key)) {
                boxes_.push_back(previous_[i].rect);
                Grow(box, previous_[i++].rect);
            } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
                boxes_.push_back(current_[j].rect);
                Grow(box, current_[j++].rect);
            } else {
                ++i;
                ++j;
            }
        }
    }
    if (whole || boxes_.size() > kMostPlaces) {
        boxes_.clear();
        boxes_.push_back(box);
    } else {
        MergeBoxes();
    }
    std::swap(previous_, current_);
    previousScene_ = scene_;
    previousWidth_ = width_;
    previousHeight_ = height_;
    valid_ = width_ > 0 && height_ > 0;
    return box;
}

}  // namespace engine
