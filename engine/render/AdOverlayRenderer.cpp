/*
 * Builds the on-screen ad as one list of quads and hands it to UiRenderer in a single call, so the
 * order in which quads are appended is the order in which they stack. Draw reads the overlay state
 * from the current ad service, places everything in window pixels with y growing downwards, and
 * returns false before touching the renderer when there is nothing to show. Words go through
 * LabelFor, which rasterizes a text at a pixel size and keeps the texture in labels_ for later
 * frames, while sprites go through the texture cache. Drawing and destruction both make GL calls,
 * so the context that owns the textures must be current.
 */
#include "engine/render/AdOverlayRenderer.h"

#include "engine/platform/AdOverlay.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Ads.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLibrary.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

constexpr const char* kCloseSprite = "button_close";
// Texts of the countdown change every second: a few seconds' worth are kept.
constexpr size_t kMaxLabels = 48;
// Sizes against the window's height.
constexpr float kTitleSize = 0.065f;
constexpr float kLineSize = 0.04f;
constexpr float kBadgeSize = 0.035f;
constexpr float kBandTop = 0.76f;

const glm::vec4 kBackdrop{0.02f, 0.02f, 0.05f, 0.96f};
const glm::vec4 kBand{0.0f, 0.0f, 0.0f, 0.6f};
const glm::vec4 kBadge{0.0f, 0.0f, 0.0f, 0.65f};
const glm::vec4 kWhite{1.0f};
const glm::vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};
const glm::vec4 kInk{0.16f, 0.13f, 0.22f, 1.0f};

// Takes two opposite corners, not a corner and a size. The plain coloured boxes leave the texture
// at 0.
UiQuad Box(float x0, float y0, float x1, float y1, glm::vec4 color, unsigned texture = 0) {
    return UiQuad::FromRect({x0, y0}, {x1, y1}, color, texture);
}

}  // namespace

AdOverlayRenderer::AdOverlayRenderer() : textures_(std::make_unique<TextureCache>()) {}

// The labels hold bare GL texture names that no destructor frees, so they must be deleted here.
AdOverlayRenderer::~AdOverlayRenderer() {
    ForgetLabels();
}

// Labels without a texture are skipped. Every reference LabelFor has returned ends with the clear.
void AdOverlayRenderer::ForgetLabels() {
    for (auto& [key, label] : labels_) {
        if (label.texture) {
            glDeleteTextures(1, &label.texture);
        }
    }
    labels_.clear();
}

const AdOverlayRenderer::Label& AdOverlayRenderer::LabelFor(const std::string& text,
                                                            int pixelSize) {
    // The size leads the key, so one text at two sizes makes two labels: "Ad" at 37 pixels is
    // "37|Ad". The digits end at the first bar, so a bar inside the text cannot make two keys
    // collide.
    const std::string key = fmt::format("{}|{}", pixelSize, text);
    auto it = labels_.find(key);
    if (it != labels_.end()) {
        return it->second;
    }
    if (labels_.size() >= kMaxLabels) {
        ForgetLabels();
    }
    // An empty text or a failed render is stored as well, with texture 0 and no size, so it is not
    // tried again on each frame.
    Label label;
    Picture picture;
    if (!text.empty() &&
        TextRasterizer::Instance().Render(text, pixelSize, 0, TextAlignment::Center, picture) &&
        picture.width > 0) {
        label.texture = TextureCache::Upload(picture.rgba.data(), picture.width, picture.height);
        label.width = picture.width;
        label.height = picture.height;
    }
    // Adding to an unordered_map does not move its elements, so the reference outlives later
    // insertions.
    return labels_.emplace(key, label).first->second;
}

// Uses the same test as Draw: a full-window ad or a banner is enough.
bool AdOverlayRenderer::Showing() {
    AdOverlaySource* source = Ads::Service().overlay();
    return source && (source->overlayState().visible || source->overlayState().banner);
}

bool AdOverlayRenderer::Draw(UiRenderer& ui, int width, int height) {
    AdOverlaySource* source = Ads::Service().overlay();
    if (!source) {
        return false;
    }
    const AdOverlayState& ad = source->overlayState();
    if (!ad.visible && !ad.banner) {
        return false;
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    std::vector<UiQuad> quads;
    // Centres a text on (cx, cy) at its label's own pixel size, so it is not stretched. The size
    // is a share of the window height, cut to whole pixels and at least 8: 0.065 of 720 gives 46.
    // A label without a texture adds no quad.
    auto text = [&](const std::string& words, float size, float cx, float cy, glm::vec4 color) {
        const Label& label = LabelFor(words, std::max(8, static_cast<int>(h * size)));
        if (label.texture) {
            const float x0 = cx - static_cast<float>(label.width) / 2.0f;
            const float y0 = cy - static_cast<float>(label.height) / 2.0f;
            quads.push_back(Box(x0, y0, x0 + static_cast<float>(label.width),
                                y0 + static_cast<float>(label.height), color, label.texture));
        }
    };

    // The banner goes in first, so when both are showing the full-window ad lies over it.
    if (ad.banner) {
        const AdBox strip = AdOverlaySource::BannerBox(width, height);
        quads.push_back(Box(static_cast<float>(strip.x0), static_cast<float>(strip.y0),
                            static_cast<float>(strip.x1), static_cast<float>(strip.y1), kWhite));
        text("Ad", kBadgeSize, w / 2.0f, static_cast<float>(strip.y0 + strip.y1) / 2.0f, kInk);
    }
    if (ad.visible) {
        quads.push_back(Box(0, 0, w, h, kBackdrop));
        // The creative fills as much of the window as its shape allows.
        if (!ad.sprite.empty()) {
            std::shared_ptr<const Sprite> sprite = SpriteLibrary::Instance().Get(ad.sprite);
            if (sprite && sprite->width > 0 && sprite->height > 0) {
                // The smaller ratio keeps both sides inside the window: a 1000x500 sprite in
                // 1920x1080 scales by 1.92, not 2.16, to 1920x960, leaving 60 pixels above and
                // below.
                const float scale = std::min(w / static_cast<float>(sprite->width),
                                             h / static_cast<float>(sprite->height));
                const float sw = static_cast<float>(sprite->width) * scale;
                const float sh = static_cast<float>(sprite->height) * scale;
                const float x0 = (w - sw) / 2.0f;
                const float y0 = (h - sh) / 2.0f;
                quads.push_back(Box(x0, y0, x0 + sw, y0 + sh, kWhite, textures_->Get(sprite)));
            }
        }
        // Added after the creative so that the words stay readable over it. In a window 1080 high
        // the band starts at about 821, with the title centred near 907 and the line near 1004.
        quads.push_back(Box(0, h * kBandTop, w, h, kBand));
        text(ad.title, kTitleSize, w / 2.0f, h * 0.84f, kWhite);
        text(ad.line, kLineSize, w / 2.0f, h * 0.93f, kGold);

        // What the ad is and what it pays, in the top left corner.
        std::string badge = ad.personalised ? "Ad · for you" : "Ad";
        // For a rewarded ad the reward text replaces the badge chosen above, personalised or not.
        if (ad.format == AdFormat::Rewarded) {
            badge =
                ad.rewardEarned ? "Reward earned" : fmt::format("Reward in {} s", ad.secondsLeft);
        }
        // Must match the size the text helper works out from kBadgeSize: the box is measured from
        // this label, and the words drawn into it below come from the same cache entry.
        const int badgeSize = std::max(8, static_cast<int>(h * kBadgeSize));
        const Label& badgeLabel = LabelFor(badge, badgeSize);
        // The margin follows the shorter side, about 32 pixels in 1920x1080, so it is the same in
        // portrait and landscape.
        const float margin = std::min(w, h) * 0.03f;
        const float pad = static_cast<float>(badgeSize) * 0.5f;
        quads.push_back(Box(margin, margin,
                            margin + static_cast<float>(badgeLabel.width) + 2.0f * pad,
                            margin + static_cast<float>(badgeLabel.height) + 2.0f * pad, kBadge));
        // Half the label's size is added because the helper wants a centre; the words then start
        // exactly one pad inside the box.
        text(badge, kBadgeSize, margin + pad + static_cast<float>(badgeLabel.width) / 2.0f,
             margin + pad + static_cast<float>(badgeLabel.height) / 2.0f, kWhite);

        // The close button once the ad may be closed; the seconds until then before.
        const AdBox close = AdOverlaySource::CloseBox(width, height);
        const float x0 = static_cast<float>(close.x0);
        const float y0 = static_cast<float>(close.y0);
        const float x1 = static_cast<float>(close.x1);
        const float y1 = static_cast<float>(close.y1);
        if (ad.closable) {
            std::shared_ptr<const Sprite> sprite = SpriteLibrary::Instance().Get(kCloseSprite);
            // Without the sprite the box is still drawn, with texture 0, so the place to close the
            // ad stays visible.
            quads.push_back(Box(x0, y0, x1, y1, kWhite, sprite ? textures_->Get(sprite) : 0));
        } else {
            quads.push_back(Box(x0, y0, x1, y1, kBadge));
            text(std::to_string(ad.secondsLeft), kTitleSize, (x0 + x1) / 2.0f, (y0 + y1) / 2.0f,
                 kWhite);
        }
    }
    ui.Draw(quads, width, height);
    return true;
}

}  // namespace engine
