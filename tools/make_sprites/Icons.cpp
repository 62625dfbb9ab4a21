/*
 * Builds the list of named interface pictures, each entry holding a name, a pixel size and a
 * painter that draws on a canvas. Shapes are functions from a point to a distance, negative
 * inside, and are combined before filling, so a joined shape gets one border around its whole
 * silhouette. Painters work from back to front. Plain functions draw fixed pictures, while
 * factories capture colours, a number or a symbol by value, because the painter they return
 * outlives the call. AllIcons joins its own table, the numbered pictures and two lists built
 * elsewhere.
 */
#include "tools/make_sprites/Icons.h"

#include "engine/render/Screenshot.h"
#include "engine/render/TextRasterizer.h"
#include "tools/make_sprites/AdCreatives.h"
#include "tools/make_sprites/RewardIcons.h"
#include "tools/make_sprites/SpriteCanvas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tools {
namespace {

using namespace shapes;
using glm::vec2;
using glm::vec4;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kIcon = 128;
// Every icon has a dark border this wide, so it reads on any background.
constexpr float kBorder = 4.0f;

// Takes 0xRRGGBB; alpha is passed apart and stays unmultiplied. For example 0x3d8bfd becomes about
// (0.24, 0.55, 0.99).
vec4 Rgb(int hex, float alpha = 1.0f) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, alpha};
}

const vec4 kInk = Rgb(0x2a2238);
// Translucent, so one highlight colour suits every fill it is laid on; it has to be drawn after
// that fill.
const vec4 kShine = Rgb(0xffffff, 0.45f);
// The centre of a kIcon canvas only. Painters for larger canvases, such as the panels, spell out
// their own centre.
const vec2 kMid{64, 64};

// White text centred on a point, tinted.
void Label(SpriteCanvas& c, const std::string& text, int size, vec2 centre, vec4 color,
           bool outlined = true) {
    engine::Picture picture;
    engine::TextRasterizer::Instance().Render(text, size, 0, engine::TextAlignment::Center,
                                              picture);
    // Text that rasterizes to nothing leaves no pixels to centre or blit.
    if (picture.width == 0) {
        return;
    }
    // Turns the centre into the picture's top left corner in whole pixels: a picture 41 wide
    // centred on 64 starts at 44.
    glm::ivec2 at(static_cast<int>(centre.x) - picture.width / 2,
                  static_cast<int>(centre.y) - picture.height / 2);
    // The border is the text itself stamped in ink at each whole offset within 3 pixels, 29 copies
    // in all. The test on the squared distance keeps the corners round, and the tinted text must
    // come last to cover the middle.
    if (outlined) {
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                if (dx * dx + dy * dy <= 9) {
                    c.Blit(picture.rgba, picture.width, picture.height, at + glm::ivec2(dx, dy),
                           kInk);
                }
            }
        }
    }
    c.Blit(picture.rgba, picture.width, picture.height, at, color);
}

void Coin(SpriteCanvas& c) {
    c.FillOutlined(Circle(kMid, 54), Rgb(0xffd23f), kInk, kBorder);
    c.Fill(Ring(kMid, 42, 4), Rgb(0xe8a317));
    c.Fill(RoundedBox(kMid, {9, 24}, 6), Rgb(0xe8a317));
    c.Fill(Capsule({40, 38}, {52, 28}, 5), kShine);
}

void Gem(SpriteCanvas& c) {
    std::vector<vec2> outline{{34, 22}, {94, 22}, {116, 50}, {64, 112}, {12, 50}};
    // The whole stone goes down first in the base green. The facets after it are narrower than the
    // outline, so slivers of that base remain at both sides as facets of their own.
    c.FillOutlined(Polygon(outline), Rgb(0x2ecc71), kInk, kBorder);
    c.Fill(Polygon({{34, 22}, {94, 22}, {104, 50}, {24, 50}}), Rgb(0x7dffb0));
    c.Fill(Polygon({{24, 50}, {104, 50}, {64, 112}}), Rgb(0x27ae60));
    c.Fill(Polygon({{46, 50}, {82, 50}, {64, 112}}), Rgb(0x45d98a));
    c.Fill(Capsule({40, 30}, {52, 30}, 3), kShine);
}

// Draws an outlined star, then shades its lower right. The shade is a smaller star cut by a circle
// pushed down and right: at size 58 the circle's centre is about 45 pixels away and its radius 52,
// so the shade reaches only some 7 pixels past the star's centre towards the upper left.
void StarShape(SpriteCanvas& c, vec2 centre, float size, vec4 fill, vec4 shade) {
    c.FillOutlined(Star(centre, size, size * 0.48f), fill, kInk, kBorder);
    c.Fill(Intersect(Star(centre, size * 0.72f, size * 0.34f),
                     Circle(centre + vec2(size, size) * 0.55f, size * 0.9f)),
           shade);
}

void GoldStar(SpriteCanvas& c) {
    StarShape(c, {64, 68}, 58, Rgb(0xffd23f), Rgb(0xf5b016));
}
void EmptyStar(SpriteCanvas& c) {
    StarShape(c, {64, 68}, 58, Rgb(0x8a8598), Rgb(0x6f6a80));
}

// A mission star not yet won, as the level pop-up shows it: a dull steel star.
void IronEmptyStar(SpriteCanvas& c) {
    StarShape(c, {64, 70}, 56, Rgb(0xaab2bf), Rgb(0x7d8594));
}

// A locked level or a boss gate: a padlock with a round shackle.
void Lock(SpriteCanvas& c) {
    // The shackle is a closed loop, a rounded box with a smaller one cut out. Its lower bar ends
    // at y = 76, and the body, drawn next from y = 48 down, hides it.
    c.FillOutlined(Subtract(RoundedBox({64, 42}, {30, 34}, 28), RoundedBox({64, 46}, {16, 24}, 15)),
                   Rgb(0xc9ced6), kInk, kBorder);
    // With two fill colours the border's width comes before its colour; with a single fill colour
    // the order is the other way round.
    c.FillOutlined(RoundedBox({64, 82}, {42, 34}, 10), Rgb(0xffd23f), Rgb(0xe8a317), kBorder, kInk);
    c.Fill(Circle({64, 76}, 9), kInk);
    c.Fill(Capsule({64, 80}, {64, 98}, 4.5f), kInk);
    c.Fill(Capsule({34, 60}, {50, 60}, 4), kShine);
}

// A world of the level map: a soft-edged island, white to be tinted in the world's colour.
void Island(SpriteCanvas& c) {
    // The coordinates assume the 512 by 256 canvas given in the icon table, with an 8 pixel margin
    // for the border.
    c.FillOutlined(RoundedBox({256, 128}, {248, 120}, 100), Rgb(0xffffff), Rgb(0xd9dde6), 6,
                   Rgb(0x2a2238, 0.55f));
    c.Fill(Capsule({110, 30}, {402, 30}, 7), Rgb(0xffffff, 0.35f));
}

// The earned star of a mission slot: one gold star with a glint, so each slot shows its own.
void Stars(SpriteCanvas& c) {
    StarShape(c, {64, 70}, 56, Rgb(0xffd23f), Rgb(0xf5b016));
    c.Fill(Star({100, 22}, 14, 4, 4), Rgb(0xffffff));
    c.Fill(Star({24, 30}, 8, 2.5f, 4), Rgb(0xffffff, 0.85f));
}

// Returns a painter for one metal. The ribbon tails are drawn before the disc, which hides their
// lower ends at y = 60 to 64, since its top edge is at y = 42.
std::function<void(SpriteCanvas&)> Medal(int metal, int shade, int ribbon) {
    return [=](SpriteCanvas& c) {
        c.FillOutlined(Polygon({{30, 4}, {56, 4}, {74, 60}, {50, 64}}), Rgb(ribbon), kInk, kBorder);
        c.FillOutlined(Polygon({{98, 4}, {72, 4}, {54, 60}, {78, 64}}), Rgb(ribbon), kInk, kBorder);
        c.FillOutlined(Circle({64, 82}, 40), Rgb(metal), kInk, kBorder);
        c.Fill(Ring({64, 82}, 31, 3), Rgb(shade));
        c.Fill(Star({64, 84}, 22, 10), Rgb(shade));
        c.Fill(Capsule({44, 66}, {54, 58}, 4), kShine);
    };
}

void Chest(SpriteCanvas& c) {
    c.FillOutlined(RoundedBox({64, 84}, {54, 30}, 6), Rgb(0xa0612b), kInk, kBorder);
    // The lid is a box whose upper corners are cut by a large circle. The box gives the flat seam
    // at y = 62, and the circle lowers the top from y = 18 in the middle to about 45 at the sides.
    c.FillOutlined(Intersect(Circle({64, 76}, 62), RoundedBox({64, 40}, {54, 22}, 6)),
                   Rgb(0xc27a3a), kInk, kBorder);
    c.Fill(RoundedBox({64, 62}, {56, 4}, 2), kInk);
    c.Fill(RoundedBox({20, 72}, {6, 40}, 3), Rgb(0xffd23f));
    c.Fill(RoundedBox({108, 72}, {6, 40}, 3), Rgb(0xffd23f));
    c.FillOutlined(RoundedBox({64, 70}, {11, 14}, 4), Rgb(0xffd23f), kInk, 3);
    c.Fill(Circle({64, 68}, 4), kInk);
}

// The reward chest, closed, trimmed in the metal of the medal that fills it.
std::function<void(SpriteCanvas&)> ClosedChest(int body, int lid, int trim) {
    // Same build as Chest with slightly larger parts and its colours left open. The seam, straps
    // and lock follow the two wooden parts because they lie across both.
    return [=](SpriteCanvas& c) {
        c.FillOutlined(RoundedBox({64, 86}, {56, 30}, 6), Rgb(body), kInk, kBorder);
        c.FillOutlined(Intersect(Circle({64, 82}, 64), RoundedBox({64, 42}, {56, 22}, 6)), Rgb(lid),
                       kInk, kBorder);
        c.Fill(RoundedBox({64, 64}, {58, 4}, 2), kInk);
        c.Fill(RoundedBox({22, 72}, {7, 42}, 3), Rgb(trim));
        c.Fill(RoundedBox({106, 72}, {7, 42}, 3), Rgb(trim));
        c.FillOutlined(RoundedBox({64, 72}, {12, 15}, 4), Rgb(trim), kInk, 3);
        c.Fill(Circle({64, 70}, 4), kInk);
        c.Fill(Capsule({34, 36}, {54, 30}, 4), kShine);
    };
}

// Round arrow: play the level again.
Shape ReplayArrow() {
    // Cuts the upper right quarter out of the ring, then puts an arrowhead on the open end. The
    // ring's top is at (64, 38), 26 above the centre, which is also the height of the arrow's tip,
    // so it points clockwise into the gap.
    Shape arc = Subtract(Ring(kMid, 26, 7), Polygon({{64, 64}, {64, 10}, {118, 10}, {118, 64}}));
    return Union(arc, Polygon({{56, 22}, {86, 38}, {56, 54}}));
}

// Three linked dots: share.
Shape ShareSign() {
    // Dots and links become one shape, so the caller's border runs around the whole sign and does
    // not cross where a link meets a dot.
    Shape links = Union(Capsule({46, 64}, {82, 42}, 5), Capsule({46, 64}, {82, 86}, 5));
    return Union(links,
                 Union(Circle({44, 64}, 13), Union(Circle({84, 40}, 13), Circle({84, 88}, 13))));
}

void Shield(SpriteCanvas& c) {
    std::vector<vec2> outline{{64, 8}, {112, 24}, {106, 74}, {64, 120}, {22, 74}, {16, 24}};
    c.FillOutlined(Polygon(outline), Rgb(0x3d8bfd), kInk, kBorder);
    // Covers only the part right of the centre line x = 64, which makes the shield look folded
    // along its middle.
    c.Fill(Polygon({{64, 20}, {100, 32}, {96, 72}, {64, 106}}), Rgb(0x2c6fd6));
    c.Fill(Capsule({34, 34}, {40, 64}, 4), kShine);
}

void Sleep(SpriteCanvas& c) {
    // A circle with a shifted circle cut out leaves a crescent, thickest at the lower left.
    c.FillOutlined(Subtract(Circle({56, 70}, 46), Circle({80, 54}, 40)), Rgb(0xb28dff), kInk,
                   kBorder);
    // Draws one letter from its top left corner: top bar, diagonal and bottom bar, each s wide.
    // Joining the strokes first gives the letter a single border.
    auto z = [&](vec2 at, float s) {
        Shape zig = Union(Union(Capsule(at, at + vec2(s, 0), 3.5f),
                                Capsule(at + vec2(s, 0), at + vec2(0, s), 3.5f)),
                          Capsule(at + vec2(0, s), at + vec2(s, s), 3.5f));
        c.FillOutlined(zig, Rgb(0xffffff), kInk, 3);
    };
    z({76, 14}, 20);
    z({100, 44}, 14);
}

void Speed(SpriteCanvas& c) {
    std::vector<vec2> bolt{{78, 6}, {28, 72}, {60, 72}, {46, 122}, {102, 50}, {68, 50}};
    c.FillOutlined(Polygon(bolt), Rgb(0xffd23f), kInk, kBorder);
    c.Fill(Polygon({{72, 18}, {40, 64}, {54, 64}}), kShine);
}

void Glider(SpriteCanvas& c) {
    // A gull from the front: two wings bent at the elbows, a round body and a beak.
    Shape wings = Union(Union(Capsule({10, 52}, {40, 40}, 7), Capsule({40, 40}, {60, 62}, 7)),
                        Union(Capsule({118, 52}, {88, 40}, 7), Capsule({88, 40}, {68, 62}, 7)));
    c.FillOutlined(wings, Rgb(0xffffff), kInk, kBorder);
    // Drawn after the wings to cover their inner ends, which stop inside this circle.
    c.FillOutlined(Circle({64, 70}, 16), Rgb(0xf2f2f2), kInk, kBorder);
    c.Fill(Polygon({{58, 76}, {70, 76}, {64, 90}}), Rgb(0xff9f1c));
    c.Fill(Circle({58, 66}, 3), kInk);
    c.Fill(Circle({70, 66}, 3), kInk);
}

void GroundPound(SpriteCanvas& c) {
    std::vector<vec2> arrow{{46, 8}, {82, 8}, {82, 54}, {104, 54}, {64, 96}, {24, 54}, {46, 54}};
    c.FillOutlined(Polygon(arrow), Rgb(0xff6b35), kInk, kBorder);
    c.FillOutlined(RoundedBox({64, 112}, {52, 6}, 5), Rgb(0x8d6e63), kInk, 3);
    c.Fill(Capsule({18, 92}, {8, 80}, 4), Rgb(0xffd23f));
    c.Fill(Capsule({110, 92}, {120, 80}, 4), Rgb(0xffd23f));
}

void Nitro(SpriteCanvas& c) {
    // The round base and the jagged tongues overlap and are joined, so no border shows between
    // them. Two smaller, lighter flames are then stacked on top for the glow.
    Shape flame =
        Union(Circle({64, 84}, 34),
              Polygon({{36, 74}, {50, 30}, {60, 52}, {70, 6}, {84, 48}, {92, 36}, {94, 76}}));
    c.FillOutlined(flame, Rgb(0xff5e3a), kInk, kBorder);
    c.Fill(Union(Circle({64, 92}, 20), Polygon({{48, 88}, {60, 54}, {68, 70}, {76, 50}, {82, 88}})),
           Rgb(0xffd23f));
    c.Fill(Circle({64, 98}, 9), Rgb(0xfff3b0));
}

void Tnt(SpriteCanvas& c) {
    c.FillOutlined(RoundedBox({64, 78}, {36, 42}, 8), Rgb(0xe63946), kInk, kBorder);
    c.Fill(RoundedBox({64, 78}, {37, 12}, 2), Rgb(0xf1faee));
    // No ink border here, because the letters already stand on the pale band.
    Label(c, "TNT", 22, {64, 78}, Rgb(0xe63946), false);
    // The fuse starts at y = 36, exactly the top of the crate, and ends just short of the spark's
    // centre.
    c.Fill(Capsule({64, 36}, {80, 14}, 3), kInk);
    c.Fill(Star({84, 10}, 10, 4, 6), Rgb(0xffd23f));
}

void SkinCard(SpriteCanvas& c) {
    c.FillOutlined(RoundedBox({64, 64}, {44, 58}, 10), Rgb(0x5ec2e8), kInk, kBorder);
    c.Fill(RoundedBox({64, 52}, {34, 36}, 6), Rgb(0xbfeaf8));
    c.FillOutlined(Circle({64, 56}, 22), Rgb(0x3d8bfd), kInk, 3);
    c.Fill(Circle({56, 50}, 6), Rgb(0xffffff));
    c.Fill(Circle({72, 50}, 6), Rgb(0xffffff));
    c.Fill(Circle({57, 51}, 3), kInk);
    c.Fill(Circle({73, 51}, 3), kInk);
    c.Fill(Star({64, 104}, 10, 5), Rgb(0xffd23f));
}

// Captures n by value and makes its text only when the painter runs. One and two digit numbers
// share the same size, since Label centres whatever width comes out.
std::function<void(SpriteCanvas&)> LevelNumber(int n) {
    return [n](SpriteCanvas& c) {
        c.FillOutlined(RoundedBox(kMid, {54, 54}, 22), Rgb(0x4cc9f0), Rgb(0x3a86c8), kBorder, kInk);
        Label(c, std::to_string(n), 64, {64, 62}, Rgb(0xffffff));
    };
}

// Takes the symbol as a function and calls it each time the button is painted, so an entry stores
// no finished shape until then. The symbol must fit within the disc's radius of 56 around the
// middle.
std::function<void(SpriteCanvas&)> RoundButton(int color, std::function<Shape()> symbol) {
    return [=](SpriteCanvas& c) {
        c.FillOutlined(Circle(kMid, 56), Rgb(color), kInk, kBorder);
        // The gloss is the overlap of two circles and ends at y = 80 on the centre line. It comes
        // before the symbol so that the symbol stays pure white.
        c.Fill(Intersect(Circle(kMid, 50), Circle({64, 30}, 50)), Rgb(0xffffff, 0.22f));
        c.FillOutlined(symbol(), Rgb(0xffffff), kInk, 3);
    };
}

Shape Gear() {
    Shape teeth = Circle(kMid, 28);
    for (int i = 0; i < 8; ++i) {
        // Eight teeth, 45 degrees apart. Each starts at radius 26, inside the 28 pixel disc, so it
        // joins on without a gap, and its round end reaches 36 + 8 = 44.
        float a = kPi * 2.0f * static_cast<float>(i) / 8.0f;
        vec2 d(std::cos(a), std::sin(a));
        teeth = Union(teeth, Capsule(kMid + d * 26.0f, kMid + d * 36.0f, 8));
    }
    return Subtract(teeth, Circle(kMid, 12));
}

void Panel(SpriteCanvas& c) {
    // The box gives half its width and height, so it spans 10 to 246 on the 256 canvas and leaves
    // room for the border outside it.
    c.FillOutlined(RoundedBox({128, 128}, {118, 118}, 28), Rgb(0xfdf6e3), Rgb(0xf1e4c3), kBorder,
                   kInk);
    c.Fill(RoundedBox({128, 24}, {100, 4}, 4), Rgb(0xffffff, 0.7f));
}

void PanelDark(SpriteCanvas& c) {
    // Same outline as Panel, so the two can be swapped without the frame changing size; only the
    // fill lets a little of the background through.
    c.FillOutlined(RoundedBox({128, 128}, {118, 118}, 28), Rgb(0x3b3355, 0.92f),
                   Rgb(0x2a2238, 0.92f), kBorder, kInk);
}

// The on-screen joystick: a translucent ring for its base and a solid knob.
void JoystickBase(SpriteCanvas& c) {
    c.Fill(Circle({128, 128}, 124), Rgb(0xffffff, 0.18f));
    c.Fill(Ring({128, 128}, 118, 6), Rgb(0xffffff, 0.85f));
    for (int i = 0; i < 4; ++i) {
        // Four arrowheads at quarter turns. With i = 1 the direction is (0, 1), which points down,
        // giving a tip at (128, 228) and a base 16 pixels nearer the centre.
        float a = kPi * 0.5f * static_cast<float>(i);
        vec2 d(std::cos(a), std::sin(a));
        vec2 tip = vec2(128, 128) + d * 100.0f;
        // The direction turned by 90 degrees, used to spread the arrowhead's base 14 pixels to
        // either side.
        vec2 side(-d.y, d.x);
        c.Fill(Polygon({tip, tip - d * 16.0f + side * 14.0f, tip - d * 16.0f - side * 14.0f}),
               Rgb(0xffffff, 0.7f));
    }
}

void JoystickKnob(SpriteCanvas& c) {
    c.FillOutlined(Circle(kMid, 56), Rgb(0xffffff, 0.9f), Rgb(0xd8e6f0, 0.9f), kBorder, kInk);
    c.Fill(Capsule({42, 40}, {56, 30}, 6), kShine);
}

// A picture that repeats with period `size`: each point takes the nearest copy of the shape
// among the neighbouring tiles, so strokes that cross an edge come back on the other side.
Shape Tiled(Shape shape, vec2 size) {
    // Checks the point against nine shifted positions and keeps the smallest distance. With a
    // period of 128, a point at x = 2 is also tested at x = 130, so a stroke running past the
    // right edge appears at the left. One ring of neighbours is enough only for strokes that reach
    // less than a whole tile beyond the edge.
    return [shape = std::move(shape), size](vec2 p) {
        float d = 1e9f;
        for (int ty = -1; ty <= 1; ++ty) {
            for (int tx = -1; tx <= 1; ++tx) {
                d = std::min(d, shape(p + vec2(tx, ty) * size));
            }
        }
        return d;
    };
}

// A short arched stroke, thickest in its middle and thinning to nothing at its ends: the light
// caught on the crest of one ripple.
Shape Crest(vec2 centre, float halfLength, float rise, float thickness) {
    return [=](vec2 p) {
        // Position along the stroke, from -1 at the left end through 0 in the middle to 1 at the
        // right end.
        float u = (p.x - centre.x) / halfLength;
        if (std::fabs(u) >= 1.0f) {
            // Beyond the ends the result is at least the thickness, so nothing is filled there. It
            // ignores the height of the point, so growing a crest by more than its thickness would
            // fill whole vertical strips beside it.
            return std::fabs(u) * halfLength - halfLength + thickness;
        }
        // A quarter cosine to each side: the middle stands a full rise above the centre, and both
        // ends come back to the centre's height.
        float y = centre.y - rise * std::cos(u * kPi * 0.5f);
        // The derivative of the arch. Dividing the vertical gap by sqrt(1 + slope squared)
        // approximates the distance at right angles to the curve, which keeps steep parts from
        // looking thinner.
        float slope = rise * kPi * 0.5f / halfLength * std::sin(u * kPi * 0.5f);
        float along = std::fabs(p.y - y) / std::sqrt(1.0f + slope * slope);
        // The half thickness falls off as a parabola: full at the middle, three quarters at u =
        // 0.5 and zero at the ends.
        return along - thickness * (1.0f - u * u);
    };
}

// Water: light ripples on blue, tileable both ways so a surface can repeat and scroll it.
void Water(SpriteCanvas& c) {
    vec2 size(static_cast<float>(c.width()), static_cast<float>(c.height()));
    // The box reaches a full canvas size from the centre, so its edges lie far outside and no soft
    // border shows at the tile's seams.
    c.Fill(RoundedBox(size * 0.5f, size, 0), Rgb(0x2f7fd0));
    // Ripples on a jittered grid, offset every other row like the scales of a wave field; a
    // fixed little hash keeps the picture the same on every run.
    auto jitter = [](int i, int salt) {
        // Unsigned multiplication wraps by definition, so the result is the same on each run. Ten
        // bits of it are mapped to the range -0.5 to 0.5.
        unsigned h = static_cast<unsigned>(i * 7919 + salt * 104729) * 2654435761u;
        return static_cast<float>((h >> 8) & 1023u) / 1023.0f - 0.5f;
    };
    constexpr int kColumns = 4;
    // Needs to stay even: the last row is then a shifted one and meets the unshifted first row of
    // the tile below, so the pattern continues over the seam.
    constexpr int kRows = 6;
    vec2 cell = size / vec2(kColumns, kRows);
    // Builds one set of 24 crests as a tiled shape. Each crest draws on three salts in a row, so
    // the salts 11 and 23 passed below share no random values.
    auto layer = [&](float lengthScale, float thickness, int salt) {
        std::vector<Shape> crests;
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                int i = row * kColumns + column;
                // In units of cells: odd rows move half a cell right, and the jitter adds up to a
                // quarter cell either way. The last crest of an odd row is centred around the
                // right edge, which is why the layer has to be tiled.
                vec2 centre = (vec2(column, row) + vec2(0.5f + (row % 2) * 0.5f, 0.5f) +
                               vec2(jitter(i, salt), jitter(i, salt + 1)) * 0.5f) *
                              cell;
                // The factor runs from 0.6 to 1.0. With 32 pixel cells and a scale of 0.45 the
                // half lengths fall between about 8.6 and 14.4 pixels.
                float halfLength = cell.x * lengthScale * (0.8f + 0.4f * jitter(i, salt + 2));
                crests.push_back(Crest(centre, halfLength, cell.y * 0.18f, thickness));
            }
        }
        return Tiled(
            [crests = std::move(crests)](vec2 p) {
                // The nearest crest wins. Tiling calls this nine times per point, so each extra
                // crest costs nine more evaluations.
                float d = 1e9f;
                for (const Shape& crest : crests) {
                    d = std::min(d, crest(p));
                }
                return d;
            },
            size);
    };
    // A broad, faint swell under each row, then the bright thin crests.
    c.Fill(Grow(layer(0.7f, 3.0f, 11), 2.0f), Rgb(0x5aa6ea, 0.45f));
    c.Fill(layer(0.45f, 1.6f, 23), Rgb(0xd8f0ff, 0.85f));
}

// Lives: a red heart.
void Heart(SpriteCanvas& c) {
    // The triangle's upper corners lie almost on the two circles, so the lobes run into the
    // straight sides without a visible step.
    Shape heart = Union(Union(Circle({44, 48}, 28), Circle({84, 48}, 28)),
                        Polygon({{18, 58}, {110, 58}, {64, 112}}));
    c.FillOutlined(heart, Rgb(0xff5a6e), Rgb(0xd62846), kBorder, kInk);
    c.Fill(Capsule({34, 40}, {44, 32}, 6), kShine);
}

// The menu's tabs: white, so that each tab's colour tints it; a gloss along the top.
void TabFrame(SpriteCanvas& c) {
    c.FillOutlined(RoundedBox({128, 64}, {122, 58}, 26), Rgb(0xffffff), Rgb(0xd9dee8), kBorder,
                   kInk);
    c.Fill(RoundedBox({128, 20}, {96, 5}, 5), Rgb(0xffffff, 0.8f));
}

void ShopBag(SpriteCanvas& c) {
    // The handle only above the bag's mouth, so it reads as a bag and not a padlock.
    c.FillOutlined(Intersect(Ring({64, 46}, 24, 5), RoundedBox({64, 20}, {40, 26}, 0)),
                   Rgb(0xffffff), kInk, 3);
    c.FillOutlined(Polygon({{26, 44}, {102, 44}, {114, 114}, {14, 114}}), Rgb(0x3d8bfd),
                   Rgb(0x2a63c8), kBorder, kInk);
    c.Fill(RoundedBox({64, 54}, {36, 3}, 2), Rgb(0xffffff, 0.5f));
    c.FillOutlined(Star({64, 82}, 22, 10), Rgb(0xffd23f), kInk, 3);
}

void UpgradeArrow(SpriteCanvas& c) {
    c.FillOutlined(
        Polygon({{64, 10}, {112, 60}, {84, 60}, {84, 116}, {44, 116}, {44, 60}, {16, 60}}),
        Rgb(0x7ddc3c), Rgb(0x38b000), kBorder, kInk);
    c.Fill(Capsule({54, 30}, {40, 46}, 4), kShine);
}

// The map: an island with a flag on it.
void MapFlag(SpriteCanvas& c) {
    // Only the top of a big circle centred below the canvas shows, which makes a low mound. The
    // box cuts it flat at y = 124.
    c.FillOutlined(Intersect(Circle({64, 150}, 64), RoundedBox({64, 104}, {60, 20}, 10)),
                   Rgb(0xf4d58d), Rgb(0xd9b46a), kBorder, kInk);
    c.FillOutlined(RoundedBox({56, 60}, {4, 38}, 3), Rgb(0x8a5a2b), kInk, 3);
    c.FillOutlined(Polygon({{60, 24}, {108, 38}, {60, 54}}), Rgb(0xe63946), kInk, 3);
}

void Trophy(SpriteCanvas& c) {
    // The handles are full rings; the cup is painted over their inner halves, leaving the loops at
    // the sides.
    c.FillOutlined(Union(Ring({30, 44}, 14, 5), Ring({98, 44}, 14, 5)), Rgb(0xffd23f), kInk, 3);
    // The box cuts a flat rim at y = 12, and the circle rounds the bottom, ending at y = 82.
    c.FillOutlined(Intersect(Circle({64, 30}, 52), RoundedBox({64, 48}, {36, 36}, 6)),
                   Rgb(0xffd23f), Rgb(0xe8a317), kBorder, kInk);
    c.FillOutlined(RoundedBox({64, 94}, {8, 12}, 2), Rgb(0xe8a317), kInk, 3);
    c.FillOutlined(RoundedBox({64, 112}, {30, 8}, 4), Rgb(0x8a5a2b), kInk, 3);
    c.Fill(Star({64, 48}, 16, 7), Rgb(0xfff3b0));
}

// Behind the level map: open sea with soft bands of light, and sandy islands along it.
void MapSea(SpriteCanvas& c) {
    vec2 size(static_cast<float>(c.width()), static_cast<float>(c.height()));
    c.Fill(RoundedBox(size * 0.5f, size, 0), Rgb(0x6ccdf2), Rgb(0x2377c0));
    for (int i = 0; i < 6; ++i) {
        float y = 30.0f + 52.0f * static_cast<float>(i);
        // Bands alternate between 30 and 70 percent of the width. Each is 35 percent long to
        // either side, so every one runs off the nearer edge and the middle is covered by both
        // kinds.
        float x = size.x * (0.3f + 0.4f * static_cast<float>(i % 2));
        c.Fill(Crest({x, y}, size.x * 0.35f, 5.0f, 1.2f), Rgb(0xd8f0ff, 0.22f));
    }
    // Small, far apart and near the edges: the level map's own islands go over the middle.
    const vec2 islands[] = {{70, 96}, {300, 236}, {560, 84}, {800, 232}, {980, 100}};
    for (vec2 at : islands) {
        // A halo of shallow water: the same circle grown from radius 12 to 20, painted before the
        // sand so that only its rim shows.
        c.Fill(Grow(Circle(at, 12), 8), Rgb(0x9ee6ff, 0.45f));
        c.FillOutlined(Circle(at, 12), Rgb(0xf4d58d), Rgb(0xd9b46a), 2, Rgb(0x2a2238, 0.5f));
        c.Fill(Circle(at + vec2(-2, -3), 6), Rgb(0x6ab04c));
    }
}

// The daily challenge's picture of a level: its island in the sea, the number on a flag.
std::function<void(SpriteCanvas&)> ChallengeLevel(int n) {
    return [n](SpriteCanvas& c) {
        c.FillOutlined(RoundedBox(kMid, {58, 58}, 18), Rgb(0x3a86c8), kInk, kBorder);
        c.Fill(Ring(kMid, 44, 2), Rgb(0x9ee6ff, 0.35f));
        c.FillOutlined(Circle({64, 92}, 30), Rgb(0xf4d58d), Rgb(0xd9b46a), 3);
        c.Fill(Circle({48, 84}, 12), Rgb(0x6ab04c));
        // The pole goes before the flag, which covers its upper part and hides the top end.
        c.Fill(Capsule({82, 90}, {82, 40}, 3), kInk);
        c.FillOutlined(RoundedBox({64, 40}, {30, 22}, 6), Rgb(0xff9f1c), kInk, 3);
        // Pads to two digits, so 3 is painted as 03, matching the way AllIcons names these
        // pictures.
        Label(c, fmt::format("{:02}", n), 34, {64, 40}, Rgb(0xffffff), false);
    };
}

// Every boss level's challenge picture: the crab king's claws over a red sea.
void ChallengeBoss(SpriteCanvas& c) {
    c.FillOutlined(RoundedBox(kMid, {58, 58}, 18), Rgb(0xb5463c), kInk, kBorder);
    c.FillOutlined(Circle({64, 82}, 30), Rgb(0xe63946), kInk, 3);
    // A claw is a disc with a bite taken from its upper inner side. The right one mirrors it about
    // x = 64: 30 becomes 98 and 40 becomes 88.
    c.FillOutlined(Subtract(Circle({30, 40}, 20), Circle({40, 30}, 10)), Rgb(0xe63946), kInk, 3);
    c.FillOutlined(Subtract(Circle({98, 40}, 20), Circle({88, 30}, 10)), Rgb(0xe63946), kInk, 3);
    c.Fill(Circle({52, 74}, 7), Rgb(0xffffff));
    c.Fill(Circle({76, 74}, 7), Rgb(0xffffff));
    c.Fill(Circle({52, 75}, 3), kInk);
    c.Fill(Circle({76, 75}, 3), kInk);
    c.FillOutlined(Polygon({{44, 22}, {52, 8}, {64, 20}, {76, 8}, {84, 22}}), Rgb(0xffd23f), kInk,
                   2);
}

}  // namespace

// The settings section's switches and links: a ghost (the best run's), a battery, a speaker,
// a bell, a shield with a keyhole (privacy) and a speech bubble (the social page).
Shape GhostSign() {
    // The three hem circles bite into the bottom edge at y = 98 to scallop it. The eyes are real
    // holes, so the button's own colour shows through them.
    Shape body = Union(Circle({64, 54}, 30), RoundedBox({64, 76}, {30, 22}, 2));
    Shape hem = Union(Circle({44, 100}, 10), Union(Circle({64, 100}, 10), Circle({84, 100}, 10)));
    Shape eyes = Union(Circle({52, 54}, 7), Circle({76, 54}, 7));
    return Subtract(Subtract(body, hem), eyes);
}

Shape BatterySign() {
    // Subtracting the inner box leaves a wall 8 pixels thick. The charge inside is 4 pixels clear
    // of the wall on the left, above and below, and the empty space to its right makes it read as
    // partly full.
    Shape shell = Subtract(RoundedBox({60, 64}, {34, 20}, 5), RoundedBox({60, 64}, {26, 12}, 2));
    Shape cap = RoundedBox({99, 64}, {5, 9}, 2);
    return Union(Union(shell, cap), RoundedBox({48, 64}, {10, 8}, 1));
}

Shape SpeakerSign() {
    Shape cone =
        Union(RoundedBox({42, 64}, {10, 13}, 2), Polygon({{44, 52}, {68, 32}, {68, 96}, {44, 76}}));
    // The polygon keeps only the ring's right side, from x = 76 on; without it the ring would also
    // run across the cone.
    Shape wave =
        Intersect(Ring({64, 64}, 30, 5), Polygon({{76, 28}, {112, 28}, {112, 100}, {76, 100}}));
    return Union(cone, wave);
}

Shape BellSign() {
    // The circle forms the top and the polygon flares out to the rim. The clapper begins one pixel
    // under that rim, and the knob overlaps the top.
    Shape dome = Union(Circle({64, 56}, 26), Polygon({{38, 58}, {90, 58}, {100, 88}, {28, 88}}));
    return Union(Union(dome, Circle({64, 98}, 9)), Circle({64, 28}, 6));
}

Shape PrivacySign() {
    Shape crest = Polygon({{64, 22}, {100, 36}, {94, 80}, {64, 106}, {34, 80}, {28, 36}});
    // A round hole and a slot widening downwards, joined before being cut out so that they make
    // one opening.
    Shape keyhole = Union(Circle({64, 58}, 9), Polygon({{59, 60}, {69, 60}, {73, 84}, {55, 84}}));
    return Subtract(crest, keyhole);
}

Shape BubbleSign() {
    // The tail starts at y = 76, inside the bubble, whose lower edge is at y = 84, so the two join
    // without a seam.
    Shape bubble =
        Union(RoundedBox({64, 58}, {36, 26}, 12), Polygon({{44, 76}, {62, 76}, {38, 100}}));
    Shape dots = Union(Circle({48, 58}, 6), Union(Circle({64, 58}, 6), Circle({80, 58}, 6)));
    return Subtract(bubble, dots);
}

std::vector<Icon> AllIcons() {
    // Some pictures are listed under more than one name with the same painter and colours, such as
    // medal_gold and icon_gold; a change to one has to be repeated in the other to keep them
    // alike.
    std::vector<Icon> icons{
        {"coin", kIcon, kIcon, Coin},
        {"joystick_base", 256, 256, JoystickBase},
        {"joystick_knob", kIcon, kIcon, JoystickKnob},
        {"gem", kIcon, kIcon, Gem},
        {"star", kIcon, kIcon, GoldStar},
        {"star_empty", kIcon, kIcon, EmptyStar},
        {"stars", kIcon, kIcon, Stars},
        {"stars_empty_iron", kIcon, kIcon, IronEmptyStar},
        {"lock", kIcon, kIcon, Lock},
        {"island", 512, 256, Island},
        {"medal_wood", kIcon, kIcon, Medal(0xb5814c, 0x8a5a2b, 0x6ab04c)},
        {"medal_iron", kIcon, kIcon, Medal(0xc9ced6, 0x8e96a3, 0x3d8bfd)},
        {"medal_gold", kIcon, kIcon, Medal(0xffd23f, 0xe8a317, 0xe63946)},
        {"chest", kIcon, kIcon, Chest},
        // The results screen's medals and closed chests, named as the game asks for them.
        {"icon_gold", kIcon, kIcon, Medal(0xffd23f, 0xe8a317, 0xe63946)},
        {"medaille fer", kIcon, kIcon, Medal(0xc9ced6, 0x8e96a3, 0x3d8bfd)},
        {"medaille bois", kIcon, kIcon, Medal(0xb5814c, 0x8a5a2b, 0x6ab04c)},
        {"gold_close", kIcon, kIcon, ClosedChest(0xb5463c, 0xd65a4a, 0xffd23f)},
        {"iron_close", kIcon, kIcon, ClosedChest(0x8d6e63, 0xa1887f, 0xc9ced6)},
        {"wood_close", kIcon, kIcon, ClosedChest(0xa0612b, 0xc27a3a, 0x6d4220)},
        {"boost_shield", kIcon, kIcon, Shield},
        {"boost_sleep", kIcon, kIcon, Sleep},
        {"boost_speed", kIcon, kIcon, Speed},
        // The reward chest's cards name the boosts and gems by these.
        {"shield", kIcon, kIcon, Shield},
        {"sleep", kIcon, kIcon, Sleep},
        {"speed", kIcon, kIcon, Speed},
        {"emerald", kIcon, kIcon, Gem},
        // The help arrow that points up at something to press.
        {"arrow_help", kIcon, kIcon,
         [](SpriteCanvas& c) {
             c.FillOutlined(
                 Polygon({{64, 8}, {118, 64}, {86, 64}, {86, 120}, {42, 120}, {42, 64}, {10, 64}}),
                 Rgb(0xffe14d), Rgb(0xf4a300), kBorder, kInk);
             c.Fill(Capsule({64, 30}, {40, 54}, 4), kShine);
         }},
        {"powerup_glider", kIcon, kIcon, Glider},
        {"powerup_groundpound", kIcon, kIcon, GroundPound},
        {"powerup_nitro", kIcon, kIcon, Nitro},
        {"powerup_tnt", kIcon, kIcon, Tnt},
        {"skin_card", kIcon, kIcon, SkinCard},
        {"button_play", kIcon, kIcon,
         RoundButton(0x38b000,
                     [] {
                         // The corners average x = 65, near the button's centre, so the triangle
                         // looks balanced although its box lies to the right.
                         return Polygon({{50, 34}, {96, 64}, {50, 94}});
                     })},
        {"button_pause", kIcon, kIcon,
         RoundButton(
             0x3d8bfd,
             [] {
                 return Union(RoundedBox({48, 64}, {9, 28}, 4), RoundedBox({80, 64}, {9, 28}, 4));
             })},
        {"button_back", kIcon, kIcon,
         RoundButton(
             0xff9f1c,
             [] {
                 return Polygon(
                     {{28, 64}, {62, 32}, {62, 50}, {98, 50}, {98, 78}, {62, 78}, {62, 96}});
             })},
        {"button_close", kIcon, kIcon,
         RoundButton(
             0xe63946,
             [] {
                 // Joining the two strokes keeps the ink border from cutting through the place
                 // where they cross.
                 return Union(Capsule({42, 42}, {86, 86}, 9), Capsule({86, 42}, {42, 86}, 9));
             })},
        {"button_settings", kIcon, kIcon, RoundButton(0x8a8598, [] { return Gear(); })},
        {"button_replay", kIcon, kIcon, RoundButton(0x38b000, [] { return ReplayArrow(); })},
        {"button_share", kIcon, kIcon, RoundButton(0x3d8bfd, [] { return ShareSign(); })},
        {"button_rate", kIcon, kIcon, RoundButton(0xff9f1c, [] { return Star(kMid, 34, 15); })},
        {"button_jump", kIcon, kIcon,
         RoundButton(
             0x38b000,
             [] {
                 return Polygon(
                     {{64, 24}, {100, 62}, {78, 62}, {78, 100}, {50, 100}, {50, 62}, {28, 62}});
             })},
        {"panel", 256, 256, Panel},
        {"panel_dark", 256, 256, PanelDark},
        {"water", kIcon, kIcon, Water},
        {"icon_life", kIcon, kIcon, Heart},
        {"button_plus", kIcon, kIcon,
         RoundButton(0x38b000,
                     [] {
                         return Union(RoundedBox(kMid, {30, 9}, 4), RoundedBox(kMid, {9, 30}, 4));
                     })},
        {"tab_frame", 256, 128, TabFrame},
        {"tab_shop", kIcon, kIcon, ShopBag},
        {"tab_upgrade", kIcon, kIcon, UpgradeArrow},
        {"tab_map", kIcon, kIcon, MapFlag},
        {"tab_challenge", kIcon, kIcon, Trophy},
        {"map_sea", 1024, 320, MapSea},
        {"button_ghost", kIcon, kIcon, RoundButton(0x8e7cc3, [] { return GhostSign(); })},
        {"button_battery", kIcon, kIcon, RoundButton(0x38b000, [] { return BatterySign(); })},
        {"button_sound", kIcon, kIcon, RoundButton(0x3d8bfd, [] { return SpeakerSign(); })},
        {"button_notif", kIcon, kIcon, RoundButton(0xff9f1c, [] { return BellSign(); })},
        {"button_privacy", kIcon, kIcon, RoundButton(0x5c677d, [] { return PrivacySign(); })},
        {"button_social", kIcon, kIcon, RoundButton(0x3b5998, [] { return BubbleSign(); })},
    };
    // Names run from level_1 to level_16, with no zero padding, unlike the challenge pictures.
    for (int n = 1; n <= 16; ++n) {
        icons.push_back({fmt::format("level_{}", n), kIcon, kIcon, LevelNumber(n)});
    }
    // The daily challenge: its levels' pictures ("04" stands for every boss level) and the
    // weekday rewards' icons.
    for (int n : {1, 2, 3, 5, 6, 7, 9, 10, 11}) {
        icons.push_back({fmt::format("{:02}", n), kIcon, kIcon, ChallengeLevel(n)});
    }
    icons.push_back({"04", kIcon, kIcon, ChallengeBoss});
    icons.push_back({"shield", kIcon, kIcon, Shield});
    icons.push_back({"sleep", kIcon, kIcon, Sleep});
    icons.push_back({"speed", kIcon, kIcon, Speed});
    // The returned list lives until the loop ends, so its entries can be moved out one by one
    // instead of copied.
    for (Icon& creative : AdCreatives()) {
        icons.push_back(std::move(creative));
    }
    for (Icon& icon : RewardIcons()) {
        icons.push_back(std::move(icon));
    }
    return icons;
}

}  // namespace tools
