/*
 * Paints three 960 by 540 pictures out of flat, outlined shapes and returns them as named entries,
 * each pairing a size with the function that draws it. Building the list draws nothing; a painter
 * does its work when it is called with a canvas. Each painter lays down the shared backdrop first,
 * then adds its subjects from back to front, because later fills cover earlier ones. Anchor points
 * scale with the canvas constants, but the subjects' own sizes and offsets are plain pixels, with
 * y growing downwards.
 */
#include "tools/make_sprites/AdCreatives.h"

#include "tools/make_sprites/SpriteCanvas.h"

#include <cmath>
#include <numbers>

namespace tools {
namespace {

using namespace shapes;
using glm::vec2;
using glm::vec4;

// 16:9, large enough to fill a window without looking soft, small enough to load fast.
constexpr int kWidth = 960;
constexpr int kHeight = 540;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBorder = 6.0f;

// Unpacks 0xRRGGBB into channels from 0 to 1: 0xffd23f gives about (1.0, 0.82, 0.25). Alpha is
// separate and is not multiplied into the colour.
vec4 Rgb(int hex, float alpha = 1.0f) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, alpha};
}

const vec4 kInk = Rgb(0x2a2238);

// Shapes give a negative distance inside, so a constant far below zero covers the whole canvas
// with no edge.
Shape Everything() {
    return [](vec2) { return -1000.0f; };
}

// Sky over sea, the backdrop of every ad; the text goes over the lower band.
void Backdrop(SpriteCanvas& c, int sky, int sea) {
    // Scaling the colour darkens alpha too, so the added vector restores it: 0.85 + 0.15 = 1. The
    // sea does the same with 0.7 and 0.3.
    c.Fill(Everything(), Rgb(sky), Rgb(sky) * 0.85f + vec4(0, 0, 0, 0.15f));
    c.Fill(RoundedBox({kWidth / 2.0f, kHeight * 0.86f}, {kWidth * 0.6f, kHeight * 0.2f}, 0),
           Rgb(sea), Rgb(sea) * 0.7f + vec4(0, 0, 0, 0.3f));
    for (int i = 0; i < 6; ++i) {
        // Six wave dashes start at x = 80, 245 and so on up to 905; the last one ends at 975, past
        // the right edge.
        const float x = 80.0f + static_cast<float>(i) * 165.0f;
        c.Fill(Capsule({x, kHeight * 0.7f}, {x + 70.0f, kHeight * 0.7f}, 4), Rgb(0xffffff, 0.5f));
    }
}

// The hero's round body with its eyes, wearing whatever is drawn on it next.
void Hero(SpriteCanvas& c, vec2 at, float size, int body) {
    c.FillOutlined(Circle(at, size), Rgb(body), kInk, kBorder);
    // Eyes scale with the body: at size 110 the radius is 24.2. The pupil's offset and radius add
    // up to 0.65 of that, so it stays within the white.
    const float eye = size * 0.22f;
    for (float side : {-1.0f, 1.0f}) {
        const vec2 e = at + vec2(side * size * 0.35f, -size * 0.1f);
        c.FillOutlined(Circle(e, eye), Rgb(0xffffff), kInk, 3.0f);
        c.Fill(Circle(e + vec2(0, eye * 0.2f), eye * 0.45f), kInk);
    }
}

void Crown(SpriteCanvas& c, vec2 at, float w) {
    // The point passed in is the middle of the crown's box, so its base lies h / 2 lower.
    const float h = w * 0.55f;
    c.FillOutlined(Polygon({at + vec2(-w / 2, h / 2), at + vec2(-w / 2, -h / 2),
                            at + vec2(-w / 4, 0), at + vec2(0, -h / 2), at + vec2(w / 4, 0),
                            at + vec2(w / 2, -h / 2), at + vec2(w / 2, h / 2)}),
                   Rgb(0xffd23f), kInk, kBorder);
    c.Fill(Circle(at + vec2(0, h * 0.15f), w * 0.07f), Rgb(0xe63946));
}

void PirateHat(SpriteCanvas& c, vec2 at, float w) {
    c.FillOutlined(Polygon({at + vec2(-w / 2, w * 0.1f), at + vec2(0, -w * 0.35f),
                            at + vec2(w / 2, w * 0.1f)}),
                   Rgb(0x333344), kInk, kBorder);
    c.Fill(Circle(at + vec2(0, -w * 0.05f), w * 0.08f), Rgb(0xffffff));
}

void StrawHat(SpriteCanvas& c, vec2 at, float w) {
    c.FillOutlined(RoundedBox(at + vec2(0, w * 0.08f), {w / 2, w * 0.07f}, w * 0.07f),
                   Rgb(0xf4d35e), kInk, kBorder);
    c.FillOutlined(RoundedBox(at - vec2(0, w * 0.08f), {w * 0.25f, w * 0.14f}, w * 0.1f),
                   Rgb(0xf4d35e), kInk, kBorder);
    c.Fill(RoundedBox(at, {w * 0.25f, w * 0.04f}, 2), Rgb(0xe63946));
}

void SkinsAd(SpriteCanvas& c) {
    Backdrop(c, 0x7fd1f5, 0x1f7a8c);
    const float y = kHeight * 0.42f;
    Hero(c, {kWidth * 0.5f, y}, 110, 0xff8fab);
    // At width 150 the base lands at y - 84, below the top of the head at y - 110, so the crown
    // overlaps the head instead of floating.
    Crown(c, {kWidth * 0.5f, y - 125}, 150);
    Hero(c, {kWidth * 0.2f, y + 40}, 70, 0x8ecae6);
    PirateHat(c, {kWidth * 0.2f, y - 35}, 140);
    Hero(c, {kWidth * 0.8f, y + 40}, 70, 0xb5e48c);
    StrawHat(c, {kWidth * 0.8f, y - 30}, 150);
}

void PowerUpsAd(SpriteCanvas& c) {
    Backdrop(c, 0xffc971, 0x2a9d8f);
    // The seagull glider over the sea.
    const vec2 g{kWidth * 0.28f, kHeight * 0.32f};
    c.FillOutlined(
        Polygon({g + vec2(-150, 10), g + vec2(-40, -40), g, g + vec2(40, -40), g + vec2(150, 10),
                 g + vec2(40, -5), g + vec2(0, 25), g + vec2(-40, -5)}),
        Rgb(0xffffff), kInk, kBorder);
    // A TNT crate.
    const vec2 t{kWidth * 0.55f, kHeight * 0.45f};
    c.FillOutlined(RoundedBox(t, {75, 75}, 10), Rgb(0xd62828), kInk, kBorder);
    c.Fill(RoundedBox(t, {75, 18}, 0), Rgb(0xfcbf49));
    // The nitro's flame.
    const vec2 n{kWidth * 0.8f, kHeight * 0.42f};
    std::vector<vec2> flame;
    for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) / 24.0f * 2.0f * kPi;
        // The cosine makes five tongues, and the sine stretches the top to 1.3 times and shrinks
        // the bottom to 0.7. Straight up, at i = 18, the radius is 90 * 0.75 * 1.3, about 88.
        const float r = 90.0f * (0.75f + 0.25f * std::cos(a * 5.0f)) * (1.0f - 0.3f * std::sin(a));
        flame.push_back(n + vec2(std::cos(a) * r * 0.7f, std::sin(a) * r));
    }
    c.FillOutlined(Polygon(flame), Rgb(0xff7b00), kInk, kBorder);
    c.Fill(Circle(n + vec2(0, 20), 38), Rgb(0xffd23f));
}

void LevelsAd(SpriteCanvas& c) {
    Backdrop(c, 0x90e0ef, 0x0077b6);
    // An island with its flag, and the gold medal to race for.
    const vec2 i{kWidth * 0.38f, kHeight * 0.6f};
    // The centre is low enough for the circle to run off the bottom, leaving only a dome above the
    // edge.
    c.FillOutlined(Circle(i + vec2(0, 120), 200), Rgb(0xf4d35e), kInk, kBorder);
    c.Fill(Circle(i + vec2(-40, 60), 70), Rgb(0x52b788));
    c.Fill(Capsule(i + vec2(60, -160), i + vec2(60, -20), 6), kInk);
    c.FillOutlined(Polygon({i + vec2(66, -160), i + vec2(160, -130), i + vec2(66, -100)}),
                   Rgb(0xe63946), kInk, 4.0f);
    const vec2 m{kWidth * 0.75f, kHeight * 0.36f};
    c.Fill(Polygon({m + vec2(-40, -150), m + vec2(0, -40), m + vec2(40, -150)}), Rgb(0xe63946));
    c.FillOutlined(Circle(m, 90), Rgb(0xffd23f), kInk, kBorder);
    c.Fill(Ring(m, 68, 6), Rgb(0xe8a317));
    c.Fill(Star(m, 45, 20), Rgb(0xfff3b0));
}

}  // namespace

std::vector<Icon> AdCreatives() {
    return {
        {"ad_skins", kWidth, kHeight, SkinsAd},
        {"ad_powerups", kWidth, kHeight, PowerUpsAd},
        {"ad_levels", kWidth, kHeight, LevelsAd},
    };
}

}  // namespace tools
