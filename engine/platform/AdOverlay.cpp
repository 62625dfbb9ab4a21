#include "engine/platform/AdOverlay.h"

#include <algorithm>

namespace engine {
namespace {

// Sizes against the window's shorter side, so the button stays a thumb's size on any shape.
constexpr float kCloseSide = 0.11f;
constexpr float kCloseMargin = 0.03f;
constexpr float kBannerHeight = 0.09f;

}  // namespace

AdBox AdOverlaySource::CloseBox(int width, int height) {
    const float shorter = static_cast<float>(std::min(width, height));
    const int side = static_cast<int>(shorter * kCloseSide);
    const int margin = static_cast<int>(shorter * kCloseMargin);
    return {width - margin - side, margin, width - margin, margin + side};
}

AdBox AdOverlaySource::BannerBox(int width, int height) {
    const int strip = static_cast<int>(static_cast<float>(std::min(width, height)) * kBannerHeight);
    return {0, height - strip, width, height};
}

}  // namespace engine
