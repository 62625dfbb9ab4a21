/*
 * Builds the list of 128-pixel reward pictures as drawing functions and paints nothing itself.
 * RewardIcons() puts the open chests and the reward card first, then appends the skin cards that
 * SkinCards() makes from a Look and a rarity. The drawings run later, when a caller hands an
 * entry's draw function a SpriteCanvas, so the closures hold their colours by value. Inside a
 * drawing, order is depth: a later call paints over an earlier one, which is how lids, coins,
 * faces and hats overlap. Coordinates are absolute pixels with y growing downwards.
 */
#include "tools/make_sprites/RewardIcons.h"

#include "tools/make_sprites/SpriteCanvas.h"

#include <functional>
#include <string>

namespace tools {
namespace {

using namespace shapes;
using glm::vec2;
using glm::vec4;

// The coordinates below are written for this size and are not derived from it, so changing it
// alone would crop the drawings or leave them in a corner.
constexpr int kIcon = 128;
// FillOutlined puts the border outside the shape, so a shape needs this much free room around it.
constexpr float kBorder = 4.0f;

vec4 Rgb(int hex, float alpha = 1.0f) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, alpha};
}

// Shared outline colour, also used for pupils, mouths and other dark details.
const vec4 kInk = Rgb(0x2a2238);
const vec4 kShine = Rgb(0xffffff, 0.45f);

// The chest opened: the lid thrown back, light and coins spilling from it.
std::function<void(SpriteCanvas&)> OpenChest(int body, int lid, int trim) {
    // Captures by value, because the function runs after OpenChest has returned and its parameters
    // are gone.
    return [=](SpriteCanvas& c) {
        // The glow goes first so that the lid and the chest cover its ends and it shows only
        // around and between them.
        c.Fill(Polygon({{20, 70}, {8, 6}, {120, 6}, {108, 70}}), Rgb(0xfff3b0, 0.55f));
        c.FillOutlined(RoundedBox({64, 28}, {52, 14}, 6), Rgb(lid), kInk, kBorder);
        c.Fill(RoundedBox({64, 28}, {8, 12}, 2), Rgb(trim));
        // The dark inside, from y 48 to 68, is drawn before the coins so they appear to lie in it.
        c.FillOutlined(RoundedBox({64, 58}, {54, 10}, 4), Rgb(0x2a1a10), kInk, kBorder);
        c.FillOutlined(Circle({46, 54}, 9), Rgb(0xffd23f), kInk, 2);
        c.FillOutlined(Circle({66, 50}, 10), Rgb(0xffd23f), kInk, 2);
        c.FillOutlined(Circle({84, 55}, 8), Rgb(0x4cd97b), kInk, 2);
        // The front starts at y 60, or 56 with its border, and is drawn after the coins to hide
        // their lower edges. The coin centred at y 54 with radius 9 reaches 63, so it looks half
        // sunk in the chest.
        c.FillOutlined(RoundedBox({64, 88}, {56, 28}, 6), Rgb(body), kInk, kBorder);
        c.Fill(RoundedBox({22, 88}, {7, 26}, 3), Rgb(trim));
        c.Fill(RoundedBox({106, 88}, {7, 26}, 3), Rgb(trim));
        c.FillOutlined(RoundedBox({64, 80}, {11, 13}, 4), Rgb(trim), kInk, 3);
        c.Fill(Star({96, 18}, 9, 3, 4), Rgb(0xffffff));
        c.Fill(Star({30, 22}, 6, 2, 4), Rgb(0xffffff));
    };
}

// The reward card's face: a deep panel with a light band where the picture sits.
void RewardCard(SpriteCanvas& c) {
    // The five-argument form shades from the first colour to the second and takes the outline
    // last. The panel spans y 4 to 124, so its 4-pixel border just reaches the top and bottom of
    // the canvas.
    c.FillOutlined(RoundedBox({64, 64}, {58, 60}, 12), Rgb(0x3b2f6b), Rgb(0x231b45), kBorder, kInk);
    c.Fill(RoundedBox({64, 58}, {50, 30}, 8), Rgb(0xffffff, 0.08f));
    c.Fill(Capsule({20, 14}, {60, 14}, 2), kShine);
}

// How a skin changes the creature: its body colour, its eyes and what it wears.
struct Look {
    // SkinCards() fills these fields by position, so their order is part of the contract: body,
    // bigEyes, eyes, wear.
    int body = 0x3d8bfd;
    // Big eyes alone (no pupils drawn small), as the eye skins have.
    bool bigEyes = false;
    // Colour of the eyeball; the pupils are always drawn in kInk.
    int eyes = 0xffffff;
    // Draws on top of the finished creature. May be empty, in which case the creature wears
    // nothing.
    std::function<void(SpriteCanvas&)> wear;
};

// Card frame by rarity: blue normal, purple rare, gold epic.
constexpr int kFrames[] = {0x5ec2e8, 0xb28dff, 0xffc93c};

// Returns the drawing of one card, from back to front: frame, light window, creature, then what it
// wears. The rarity indexes kFrames unchecked, so it must be 0, 1 or 2.
std::function<void(SpriteCanvas&)> SkinPicture(int rarity, Look look) {
    return [=](SpriteCanvas& c) {
        c.FillOutlined(RoundedBox({64, 64}, {58, 60}, 12), Rgb(kFrames[rarity]), kInk, kBorder);
        // The window is 10 pixels smaller than the frame on each side, which leaves a band of the
        // full rarity colour around a paler tint of it.
        c.Fill(RoundedBox({64, 64}, {48, 50}, 8), Rgb(0xffffff, 0.35f));
        // The body spans y 50 to 110, so hats placed around y 54 rest on its top edge.
        c.FillOutlined(Circle({64, 80}, 30), Rgb(look.body), kInk, 3);
        // Big eyes get an outline and pupils moved 2 pixels towards each other; the plain ones
        // have no outline and pupils moved 1 pixel right and down.
        if (look.bigEyes) {
            c.FillOutlined(Circle({52, 76}, 10), Rgb(look.eyes), kInk, 2);
            c.FillOutlined(Circle({76, 76}, 10), Rgb(look.eyes), kInk, 2);
            c.Fill(Circle({54, 78}, 4), kInk);
            c.Fill(Circle({74, 78}, 4), kInk);
        } else {
            c.Fill(Circle({54, 76}, 7), Rgb(look.eyes));
            c.Fill(Circle({74, 76}, 7), Rgb(look.eyes));
            c.Fill(Circle({55, 77}, 3.5f), kInk);
            c.Fill(Circle({75, 77}, 3.5f), kInk);
        }
        c.Fill(Capsule({58, 94}, {70, 94}, 2), kInk);
        // Runs last so that it can cover the face as well as the head. The check matters because
        // calling an empty std::function throws.
        if (look.wear) {
            look.wear(c);
        }
    };
}

// A hat's crown over the head and a brim across it.
void Hat(SpriteCanvas& c, int crown, int brim, float width) {
    c.FillOutlined(RoundedBox({64, 42}, {20, 14}, 6), Rgb(crown), kInk, 3);
    // The width is half the brim's span: 36 reaches from x 28 to 100, while 22 barely passes the
    // crown's 20. Drawn second, the brim hides the crown's lower edge.
    c.FillOutlined(RoundedBox({64, 54}, {width, 5}, 4), Rgb(brim), kInk, 3);
}

std::vector<Icon> SkinCards() {
    // Makes every skin card the same size and binds its look to the drawing, so an entry below
    // states only name, rarity and look.
    const auto card = [](std::string name, int rarity, Look look) {
        return Icon{std::move(name), kIcon, kIcon, SkinPicture(rarity, std::move(look))};
    };
    return {
        card("Render_Base_Skin", 0,
             {0x3d8bfd, false, 0xffffff, [](SpriteCanvas& c) { Hat(c, 0xe63946, 0xe63946, 22); }}),
        card("Render_Beer_Helmet", 1,
             {0x3d8bfd, false, 0xffffff,
              [](SpriteCanvas& c) {
                  // A dome is a circle cut by a box. The circle spans y 30 to 90 and the box ends
                  // at y 60, which leaves the upper half with a flat base at the circle's centre.
                  // Other helmets below use the same cut.
                  c.FillOutlined(Intersect(Circle({64, 60}, 30), RoundedBox({64, 40}, {30, 20}, 4)),
                                 Rgb(0xffd23f), kInk, 3);
                  c.FillOutlined(RoundedBox({28, 46}, {7, 12}, 3), Rgb(0xe63946), kInk, 2);
                  c.FillOutlined(RoundedBox({100, 46}, {7, 12}, 3), Rgb(0xe63946), kInk, 2);
              }}),
        card("Render_Bonnet", 0,
             {0x3d8bfd, false, 0xffffff,
              [](SpriteCanvas& c) {
                  c.FillOutlined(Intersect(Circle({64, 62}, 30), RoundedBox({64, 44}, {30, 18}, 4)),
                                 Rgb(0x38b000), kInk, 3);
                  c.FillOutlined(RoundedBox({64, 58}, {30, 5}, 3), Rgb(0xf1faee), kInk, 2);
                  c.FillOutlined(Circle({64, 22}, 8), Rgb(0xf1faee), kInk, 2);
              }}),
        card("Render_Conquistadore", 1,
             {0x3d8bfd, false, 0xffffff,
              [](SpriteCanvas& c) {
                  c.FillOutlined(Intersect(Circle({64, 58}, 26), RoundedBox({64, 42}, {26, 16}, 4)),
                                 Rgb(0xc9ced6), kInk, 3);
                  c.FillOutlined(Capsule({24, 56}, {104, 56}, 5), Rgb(0xc9ced6), kInk, 3);
                  // The base at y 30 meets the dome's outline, whose top is at y 29, so no gap
                  // shows between them.
                  c.FillOutlined(Polygon({{56, 30}, {64, 14}, {72, 30}}), Rgb(0xe63946), kInk, 2);
              }}),
        card("Render_Crown", 2,
             {0x3d8bfd, false, 0xffffff,
              [](SpriteCanvas& c) {
                  // The upper edge zigzags between three points, the middle one highest at y 20.
                  // Polygon accepts such concave outlines.
                  c.FillOutlined(
                      Polygon(
                          {{38, 56}, {36, 26}, {50, 40}, {64, 20}, {78, 40}, {92, 26}, {90, 56}}),
                      Rgb(0xffd23f), kInk, 3);
                  c.Fill(Circle({64, 46}, 5), Rgb(0xe63946));
              }}),
        card("Render_Eyes", 1, {0x1f4e8c, true, 0xffffff, {}}),
        card("Render_Helmet", 2,
             {0x2a2238, true, 0xff5e3a,
              [](SpriteCanvas& c) {
                  // This body has the same colour as kInk, so its outline merges with it and the
                  // bright eyes stand out.
                  c.FillOutlined(Intersect(Circle({64, 64}, 32), RoundedBox({64, 46}, {32, 20}, 6)),
                                 Rgb(0x444455), kInk, 3);
                  c.Fill(Capsule({40, 40}, {88, 40}, 3), Rgb(0x8e96a3));
              }}),
        card("Render_Hermes_Helmet", 2,
             {0x3d8bfd, false, 0xffffff,
              [](SpriteCanvas& c) {
                  c.FillOutlined(Intersect(Circle({64, 60}, 28), RoundedBox({64, 42}, {28, 18}, 4)),
                                 Rgb(0xffd23f), kInk, 3);
                  c.FillOutlined(Polygon({{34, 46}, {12, 30}, {18, 42}, {10, 46}, {30, 54}}),
                                 Rgb(0xffffff), kInk, 2);
                  // Mirror image of the wing above about x 64: each x is 128 minus its partner, as
                  // 34 becomes 94. Change both together.
                  c.FillOutlined(Polygon({{94, 46}, {116, 30}, {110, 42}, {118, 46}, {98, 54}}),
                                 Rgb(0xffffff), kInk, 2);
              }}),
        card("Render_Hermit_Crab_Helmet", 0,
             {0x3d8bfd, false, 0xffffff,
              [](SpriteCanvas& c) {
                  c.FillOutlined(Circle({64, 38}, 22), Rgb(0xf4a261), kInk, 3);
                  // The last argument is half the band's thickness, so this covers radii 9 to 15.
                  c.Fill(Ring({64, 38}, 12, 3), Rgb(0xc9713a));
                  c.Fill(Circle({64, 38}, 4), Rgb(0xc9713a));
              }}),
        card("Render_Inca", 2,
             {0x3d8bfd, false, 0xffffff,
              [](SpriteCanvas& c) {
                  for (int i = 0; i < 7; ++i) {
                      // Seven bars stand at x 34, 44 and so on to 94, green for even i and red for
                      // odd. With its outline a bar is 12 wide, so neighbours overlap by 2 pixels
                      // and leave no gap.
                      const float x = 34.0f + 10.0f * static_cast<float>(i);
                      c.FillOutlined(Capsule({x, 50}, {x, 26}, 4), Rgb(i % 2 ? 0xe63946 : 0x38b000),
                                     kInk, 2);
                  }
                  // Drawn after the bars to cover their lower ends.
                  c.FillOutlined(RoundedBox({64, 52}, {32, 6}, 3), Rgb(0xffd23f), kInk, 3);
                  c.FillOutlined(Circle({64, 40}, 10), Rgb(0xffd23f), kInk, 2);
              }}),
        card("Render_Indian", 1,
             {0x3d8bfd, false, 0xffffff,
              [](SpriteCanvas& c) {
                  c.FillOutlined(Capsule({70, 50}, {82, 14}, 6), Rgb(0xffffff), kInk, 2);
                  // Radius 5 inside the shape's 6 keeps the dark tip within the outline already
                  // drawn.
                  c.Fill(Capsule({80, 18}, {82, 14}, 5), kInk);
                  c.FillOutlined(RoundedBox({64, 54}, {32, 5}, 3), Rgb(0xe63946), kInk, 3);
              }}),
        card("Render_Indiana_Jones", 0,
             {0x3d8bfd, false, 0xffffff, [](SpriteCanvas& c) { Hat(c, 0x8a5a2b, 0x6d4220, 36); }}),
        card("Render_Indigene", 2,
             {0x3d8bfd, false, 0xffffff,
              [](SpriteCanvas& c) {
                  c.FillOutlined(Intersect(Circle({64, 70}, 33), RoundedBox({64, 50}, {34, 18}, 2)),
                                 Rgb(0x2a1a10), kInk, 3);
                  // Runs from x 28 to 100, over the side outlines too, to give the cut a straight
                  // lower edge.
                  c.Fill(Capsule({30, 66}, {98, 66}, 2), Rgb(0x2a1a10));
              }}),
        card("Render_Jack_Sparrow", 0,
             {0x3d8bfd, false, 0xffffff,
              [](SpriteCanvas& c) {
                  c.FillOutlined(RoundedBox({64, 56}, {30, 5}, 3), Rgb(0xe63946), kInk, 2);
                  // The fourth vertex lifts the middle of the lower edge to y 40, which makes a
                  // crescent instead of a triangle.
                  c.FillOutlined(Polygon({{26, 50}, {64, 22}, {102, 50}, {64, 40}}), Rgb(0x3a2a1f),
                                 kInk, 3);
              }}),
        card("Render_Lil_Pookle", 1,
             {0xff8fab, false, 0xffffff,
              [](SpriteCanvas& c) {
                  c.FillOutlined(Polygon({{64, 48}, {40, 34}, {40, 62}}), Rgb(0xff4d8d), kInk, 3);
                  c.FillOutlined(Polygon({{64, 48}, {88, 34}, {88, 62}}), Rgb(0xff4d8d), kInk, 3);
                  // Covers the point where the two mirrored triangles meet.
                  c.FillOutlined(Circle({64, 48}, 6), Rgb(0xff4d8d), kInk, 2);
              }}),
        card("Render_One_Piece", 0,
             {0x3d8bfd, false, 0xffffff,
              [](SpriteCanvas& c) {
                  c.FillOutlined(RoundedBox({64, 54}, {46, 6}, 5), Rgb(0xf4d58d), kInk, 3);
                  c.FillOutlined(RoundedBox({64, 40}, {22, 12}, 8), Rgb(0xf4d58d), kInk, 3);
                  // Has the crown's own half width of 22, so the stripe stops at the crown's
                  // outline.
                  c.Fill(RoundedBox({64, 48}, {22, 3}, 1), Rgb(0xe63946));
              }}),
        card("Render_Pirate", 1,
             {0x3d8bfd, false, 0xffffff,
              [](SpriteCanvas& c) {
                  c.FillOutlined(Polygon({{22, 56}, {40, 26}, {64, 34}, {88, 26}, {106, 56}}),
                                 Rgb(0x1d1d2b), kInk, 3);
                  c.Fill(Circle({64, 44}, 6), Rgb(0xffffff));
              }}),
        card("Render_Skull", 1,
             {0x3d8bfd, true, 0x2a2238,
              [](SpriteCanvas& c) {
                  // Covers y 40 to 92 and hides the creature's eyes completely, so the sockets are
                  // drawn again on top.
                  c.FillOutlined(Intersect(Circle({64, 74}, 32), RoundedBox({64, 66}, {32, 26}, 8)),
                                 Rgb(0xf1faee), kInk, 3);
                  c.Fill(Circle({52, 70}, 7), kInk);
                  c.Fill(Circle({76, 70}, 7), kInk);
                  c.Fill(Polygon({{64, 78}, {60, 86}, {68, 86}}), kInk);
              }}),
        card("Render_Tropical_Forest", 1,
             {0x3d8bfd, false, 0xffffff,
              [](SpriteCanvas& c) {
                  // The mask hides the eyes and mouth beneath it, which is why it brings its own.
                  c.FillOutlined(Polygon({{30, 90},
                                          {26, 50},
                                          {44, 30},
                                          {64, 22},
                                          {84, 30},
                                          {102, 50},
                                          {98, 90},
                                          {64, 100}}),
                                 Rgb(0x6ab04c), kInk, 3);
                  c.Fill(Circle({52, 64}, 8), Rgb(0xffd23f));
                  c.Fill(Circle({76, 64}, 8), Rgb(0xffd23f));
                  c.Fill(Capsule({50, 86}, {78, 86}, 3), Rgb(0xe63946));
                  c.FillOutlined(Capsule({64, 22}, {64, 8}, 4), Rgb(0x38b000), kInk, 2);
              }}),
        card("Render_Unicorn", 2,
             {0xffb3d9, true, 0xd6c8ff,
              [](SpriteCanvas& c) {
                  // The base at y 52 reaches below the top of the head at y 50, so the horn joins
                  // it without a gap.
                  c.FillOutlined(Polygon({{56, 52}, {64, 12}, {72, 52}}), Rgb(0xffd23f), kInk, 3);
                  c.Fill(Capsule({60, 40}, {68, 36}, 1.5f), Rgb(0xffffff));
              }}),
        card("Render_Zombi", 1, {0x6ab04c, true, 0xe8f59e, {}}),
    };
}

}  // namespace

std::vector<Icon> RewardIcons() {
    std::vector<Icon> icons{
        {"gold_open", kIcon, kIcon, OpenChest(0xb5463c, 0xd65a4a, 0xffd23f)},
        {"iron_open", kIcon, kIcon, OpenChest(0x8d6e63, 0xa1887f, 0xc9ced6)},
        {"wood_open", kIcon, kIcon, OpenChest(0xa0612b, 0xc27a3a, 0x6d4220)},
        {"reward_card", kIcon, kIcon, RewardCard},
    };
    // The temporary vector lives until the loop ends, so its entries can be moved out rather than
    // copied with their closures.
    for (Icon& icon : SkinCards()) {
        icons.push_back(std::move(icon));
    }
    return icons;
}

}  // namespace tools
