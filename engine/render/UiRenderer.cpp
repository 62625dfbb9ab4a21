/*
 * Turns the UI of a frame into a list of coloured, textured quads in draw order and sends it to GL
 * in batches. Prepare walks the order given by UiSystem and fills quads_, with contents_ beside it
 * holding one value per quad for what its texture shows, and rects_ when damage is tracked.
 * DrawPrepared then draws the whole list or only the quads near a rectangle, and has to be given
 * the size that Prepare had. Initialize comes first, with a GL context current. Layouts and rects_
 * count y from the bottom, quads from the top.
 */
#include "engine/render/UiRenderer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/RenderTargets.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Positions are pixels from the top left, while GL's y grows upwards: on a target 600 high, y 0
// maps to 1 and y 600 to -1. aFlags.x turns the colour grey and aFlags.y ignores the texture; both
// are flat because a quad's vertices all carry the same values.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aFlags;
uniform vec2 uScreen;
out vec2 vUv;
flat out vec4 vColor;
flat out vec2 vFlags;
void main() {
    vUv = aUv;
    vColor = aColor;
    vFlags = aFlags;
    vec2 ndc = vec2(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// A plain quad is drawn with whatever texture its neighbours use and takes white instead.
const char* const kUiFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
flat in vec2 vFlags;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = (vFlags.y > 0.5 ? vec4(1.0) : texture(uTexture, vUv)) * vColor;
    vec3 grey = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    fragColor = vec4(mix(c.rgb, grey, vFlags.x), c.a);
}
)";

// Wedges of a radial fill.
constexpr int kRadialSegments = 48;
// Text textures unseen for this many frames are freed.
constexpr uint64_t kTextMaxAge = 120;

// Where a ray from the rectangle's centre at `angle` (clockwise from up) leaves it.
glm::vec2 RectEdge(glm::vec2 min, glm::vec2 max, float angle) {
    glm::vec2 c = (min + max) * 0.5f;
    glm::vec2 half = (max - min) * 0.5f;
    // Screen y grows downwards here: up is -y.
    glm::vec2 d(std::sin(angle), -std::cos(angle));
    // The side reached first ends the ray, and a direction parallel to a side gets a huge distance
    // in place of a division by zero. In a 100 by 40 rectangle at a quarter turn, tx is 50 and ty
    // 1e9, so the ray leaves 50 to the right of the centre.
    float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e9f;
    float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e9f;
    return c + d * std::min(tx, ty);
}

}  // namespace

// The corners go top left, bottom left, bottom right, top right. Draw's triangles and the partial
// fills in AddImageQuads depend on that order: 2 and 3 are the right edge, 0 and 3 the top.
UiQuad UiQuad::FromRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, unsigned texture) {
    UiQuad q;
    q.corners[0] = {min.x, min.y};
    q.corners[1] = {min.x, max.y};
    q.corners[2] = {max.x, max.y};
    q.corners[3] = {max.x, min.y};
    q.color = color;
    q.texture = texture;
    return q;
}

UiRenderer::UiRenderer()
    : textures_(std::make_unique<TextureCache>()), texts_(std::make_unique<TextCache>()) {}

UiRenderer::~UiRenderer() {
    // A vertex array exists only once the shader has built, and the buffer and white texture are
    // made after it, so one test covers all three. The two caches delete their textures after this
    // body, so the GL context must outlive the renderer.
    if (vao_) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &buffer_);
        glDeleteTextures(1, &white_);
    }
}

bool UiRenderer::Initialize() {
    // Built before any other GL object, so a failure here leaves nothing for the destructor to
    // delete.
    if (!program_.Build(kUiVertex, kUiFragment)) {
        error_ = "ui shader: " + program_.error();
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the buffer has to
    // be bound before the attributes are described.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, flags)));
    glBindVertexArray(0);
    // Plain colour quads sample a white pixel, so one shader serves everything.
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = TextureCache::Upload(white, 1, 1, false);
    return true;
}

void UiRenderer::Draw(const std::vector<UiQuad>& quads, int width, int height) {
    drawCalls_ = 0;
    // Returns before touching any GL state.
    if (quads.empty()) {
        return;
    }
    vertices_.clear();
    for (const UiQuad& q : quads) {
        glm::vec2 flags(q.grey ? 1.0f : 0.0f, q.texture ? 0.0f : 1.0f);
        // Two triangles that share the diagonal from corner 0 to corner 2. Each quad takes six
        // vertices, so quad n starts at vertex 6n, which the draw calls below rely on.
        for (int i : {0, 1, 2, 0, 2, 3}) {
            vertices_.push_back({q.corners[i], q.uvs[i], q.color, flags});
        }
    }
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Straight alpha over the picture; the target keeps its own alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(program_.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Replaces the whole store each time, so the driver can hand out fresh memory and need not
    // wait for an earlier draw that still reads the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    // A draw ends only where a quad needs another texture than the one its run has taken.
    size_t start = 0;
    while (start < quads.size()) {
        unsigned texture = 0;
        size_t end = start;
        for (; end < quads.size(); ++end) {
            unsigned t = quads[end].texture;
            // Quads with textures 0, 5, 0, 5, 7 make two draws: the first four with 5, the last
            // with 7. Quads are never reordered, since blending depends on what is already
            // underneath.
            if (t && texture && t != texture) {
                break;
            }
            texture = t ? t : texture;
        }
        // A run made only of plain quads has no texture of its own and binds the white one.
        glBindTexture(GL_TEXTURE_2D, texture ? texture : white_);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6),
                     static_cast<GLsizei>((end - start) * 6));
        ++drawCalls_;
        start = end;
    }
    glBindVertexArray(0);
    // Depth test and culling stay off, so a later pass that needs them has to enable them.
    glDisable(GL_BLEND);
}

void UiRenderer::AddImage(const Image& image, glm::vec2 min, glm::vec2 max) {
    unsigned texture = 0;
    float aspect = 0.0f;
    if (!image.sprite.empty()) {
        std::shared_ptr<const Sprite> sprite = SpriteLibrary::Instance().Get(image.sprite);
        texture = textures_->Get(sprite);
        if (sprite && sprite->height > 0) {
            aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
        }
    }
    if (image.preserveAspect && aspect > 0.0f) {
        glm::vec2 size = max - min;
        glm::vec2 centre = (min + max) * 0.5f;
        // Shrinks the side that is too long and keeps the centre: a square sprite in a box of 200
        // by 100 becomes 100 by 100, with 50 free on either side. The lower bound keeps a box
        // without height from dividing by zero.
        if (size.x / std::max(size.y, 1e-4f) > aspect) {
            size.x = size.y * aspect;
        } else {
            size.y = size.x / aspect;
        }
        min = centre - size * 0.5f;
        max = centre + size * 0.5f;
    }
    UiQuad q = UiQuad::FromRect(min, max, image.color, texture);
    q.grey = image.grey;
    uint64_t content =
        FrameDamage::Mix(FrameDamage::kSeed, image.sprite.data(), image.sprite.size());
    size_t before = quads_.size();
    AddImageQuads(image, q, min, max);
    // AddImageQuads may add no quad, one, or up to 48, so the count is read afterwards. The first
    // resize brings contents_ level with the older quads, and the second gives the sprite's hash
    // to the new ones only.
    contents_.resize(before);
    contents_.resize(quads_.size(), content);
}

void UiRenderer::AddRawImage(const RawImage& image, glm::vec2 min, glm::vec2 max) {
    // Without a set of targets, or with a name that is not among them, nothing is drawn.
    const RenderTargets::Target* target = targets_ ? targets_->Find(image.texture) : nullptr;
    if (!target || image.color.a <= 0.0f) {
        return;
    }
    UiQuad q = UiQuad::FromRect(min, max, image.color, target->texture);
    // GL's rows start at the bottom of the picture, a sprite's at the top.
    for (glm::vec2& uv : q.uvs) {
        uv.y = 1.0f - uv.y;
    }
    quads_.push_back(q);
    // Keeps contents_ the same length as quads_, which Prepare needs when it reads both by one
    // index.
    contents_.resize(quads_.size() - 1);
    contents_.push_back(FrameDamage::Mix(FrameDamage::kSeed, target->look));
}

void UiRenderer::AddImageQuads(const Image& image, UiQuad q, glm::vec2 min, glm::vec2 max) {
    // Anything but a partly filled image is one whole quad.
    if (image.type != ImageType::Filled || image.fillAmount >= 1.0f) {
        quads_.push_back(q);
        return;
    }
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) {
        return;
    }
    switch (image.fillMethod) {
        case FillMethod::Horizontal: {
            // Moves the right edge and cuts u by the same share, so the picture is cropped and not
            // squeezed: from 10 to 110 at a fill of 0.25, the edge lies at 35 and u ends at 0.25.
            float x = min.x + (max.x - min.x) * fill;
            q.corners[2].x = q.corners[3].x = x;
            q.uvs[2].x = q.uvs[3].x = fill;
            quads_.push_back(q);
            break;
        }
        case FillMethod::Vertical: {
            // Fills from the bottom up.
            float y = max.y - (max.y - min.y) * fill;
            // The top edge moves down and v follows: at a fill of 0.25 v starts at 0.75, which
            // shows the lowest quarter of the picture.
            q.corners[0].y = q.corners[3].y = y;
            q.uvs[0].y = q.uvs[3].y = 1.0f - fill;
            quads_.push_back(q);
            break;
        }
        case FillMethod::Radial360: {
            // Clockwise from the top, as wedges from the centre (each a quad folded in two).
            glm::vec2 centre = (min + max) * 0.5f;
            glm::vec2 size = max - min;
            auto uvOf = [&](glm::vec2 p) { return (p - min) / size; };
            float total = 2.0f * std::numbers::pi_v<float> * fill;
            // The wedge count grows with the fill, so a wedge never spans more than 7.5 degrees: a
            // quarter takes 12, and the smallest fill still gets one.
            int segments = std::max(1, static_cast<int>(std::ceil(kRadialSegments * fill)));
            for (int i = 0; i < segments; ++i) {
                float a0 = total * static_cast<float>(i) / static_cast<float>(segments);
                float a1 = total * static_cast<float>(i + 1) / static_cast<float>(segments);
                glm::vec2 p0 = RectEdge(min, max, a0);
                glm::vec2 p1 = RectEdge(min, max, a1);
                UiQuad w = q;
                w.corners[0] = centre;
                w.corners[1] = p0;
                w.corners[2] = p1;
                // The third point is repeated, so the second triangle of the quad has no area and
                // the first is the wedge.
                w.corners[3] = p1;
                w.uvs[0] = uvOf(centre);
                w.uvs[1] = uvOf(p0);
                w.uvs[2] = w.uvs[3] = uvOf(p1);
                quads_.push_back(w);
            }
            break;
        }
    }
}

void UiRenderer::AddText(const Text& text, glm::vec2 min, glm::vec2 max, float pixelsPerUnit) {
    if (text.text.empty() || text.color.a <= 0.0f) {
        return;
    }
    // Never 0, because a width of 0 passed on below means no wrapping.
    int boxWidth = std::max(1, static_cast<int>(max.x - min.x));
    int boxHeight = std::max(1, static_cast<int>(max.y - min.y));
    // Sizes are scaled to the target's pixels and rounded: 14 at a scale of 1.5 is drawn at 21.
    int pixelSize = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * pixelsPerUnit)));
    if (text.bestFit) {
        int lo = std::max(
            1, static_cast<int>(std::lround(static_cast<float>(text.minSize) * pixelsPerUnit)));
        // Never below lo, so FitSize gets a range that holds at least one size, even when maxSize
        // is smaller than minSize.
        int hi = std::max(
            lo, static_cast<int>(std::lround(static_cast<float>(text.maxSize) * pixelsPerUnit)));
        pixelSize = texts_->FitSize(text, lo, hi, boxWidth, boxHeight, text.wrap);
    }
    // The alignment counts row by row in threes: 5 gives column 2 and row 1, the right edge at
    // middle height.
    int column = static_cast<int>(text.alignment) % 3;
    int row = static_cast<int>(text.alignment) / 3;
    TextAlignment alignment = column == 0   ? TextAlignment::Left
                              : column == 1 ? TextAlignment::Center
                                            : TextAlignment::Right;
    const TextCache::Entry& entry =
        texts_->Get(text, pixelSize, text.wrap ? boxWidth : 0, alignment, frame_);
    if (!entry.texture) {
        return;
    }
    glm::vec2 size(static_cast<float>(entry.width), static_cast<float>(entry.height));
    glm::vec2 at;
    // Text larger than its box is not clipped: when centred it sticks out evenly on both sides,
    // otherwise past the edge opposite its alignment.
    at.x = column == 0 ? min.x : column == 1 ? (min.x + max.x - size.x) * 0.5f : max.x - size.x;
    at.y = row == 0 ? min.y : row == 1 ? (min.y + max.y - size.y) * 0.5f : max.y - size.y;
    // Whole pixels keep the glyphs sharp.
    at = glm::floor(at);
    // The whole block decides the position, but the quad covers only the inked part: a block
    // placed at x 100 with inkX 3 starts its quad at 103.
    glm::vec2 inkMin =
        at + glm::vec2(static_cast<float>(entry.inkX), static_cast<float>(entry.inkY));
    glm::vec2 inkSize(static_cast<float>(entry.inkWidth), static_cast<float>(entry.inkHeight));
    quads_.push_back(UiQuad::FromRect(inkMin, inkMin + inkSize, text.color, entry.texture));
    contents_.resize(quads_.size() - 1);
    // GL can give a freed texture's name to a new one, so the entry's generation goes into the
    // hash along with the name.
    contents_.push_back(entry.generation);
}

// The keyboard's focus: a bright frame just outside the button, over everything else.
void UiRenderer::AddFocusFrame(const Rect& screen, float sx, float sy, float height) {
    constexpr glm::vec4 kFocusColor{1.0f, 0.86f, 0.2f, 1.0f};
    // Five pixels at full scale, but never under two, so the frame stays visible on a small
    // target.
    float t = std::max(2.0f, std::round(5.0f * sy));
    glm::vec2 min(screen.min.x * sx - t, height - screen.max.y * sy - t);
    glm::vec2 max(screen.max.x * sx + t, height - screen.min.y * sy + t);
    // The top and bottom bars take the full width and the side bars fit between them. contents_ is
    // left to the caller to fill.
    quads_.push_back(UiQuad::FromRect(min, {max.x, min.y + t}, kFocusColor));
    quads_.push_back(UiQuad::FromRect({min.x, max.y - t}, max, kFocusColor));
    quads_.push_back(UiQuad::FromRect({min.x, min.y + t}, {min.x + t, max.y - t}, kFocusColor));
    quads_.push_back(UiQuad::FromRect({max.x - t, min.y + t}, {max.x, max.y - t}, kFocusColor));
}

void UiRenderer::Render(Runtime& runtime, int width, int height) {
    // With no damage to track, rects_ stays empty and DrawPrepared draws everything.
    Prepare(runtime, width, height, nullptr);
    DrawPrepared(width, height);
}

void UiRenderer::Prepare(Runtime& runtime, int width, int height, FrameDamage* damage) {
    ++frame_;
    quads_.clear();
    contents_.clear();
    UiSystem* ui = runtime.FindSystem<UiSystem>();
    if (!ui) {
        return;
    }
    // The layout works in screen pixels; the target may be another size (a capture).
    float sx =
        static_cast<float>(width) / static_cast<float>(std::max(1, Application::screenWidth()));
    float sy =
        static_cast<float>(height) / static_cast<float>(std::max(1, Application::screenHeight()));
    float h = static_cast<float>(height);
    // The two lists run in parallel: layouts_[i] belongs to order_[i].
    ui->CollectDrawOrder(order_, &layouts_);
    for (size_t i = 0; i < order_.size(); ++i) {
        const GameObject* object = order_[i];
        const Image* image = object->GetComponent<Image>();
        const Text* text = object->GetComponent<Text>();
        // An Image on the same object wins over a RawImage, even when the Image is disabled.
        const RawImage* raw = image ? nullptr : object->GetComponent<RawImage>();
        bool drawImage = image && image->isActiveAndEnabled();
        bool drawText = text && text->isActiveAndEnabled();
        bool drawRaw = raw && raw->isActiveAndEnabled();
        if (!drawImage && !drawText && !drawRaw) {
            continue;
        }
        const UiLayout& layout = layouts_[i];
        glm::vec2 a = layout.origin + layout.scale * layout.rect.min;
        glm::vec2 b = layout.origin + layout.scale * layout.rect.max;
        // A negative scale swaps the corners: origin 50, scale -1 and a rectangle from 0 to 10
        // give 50 and 40, which have to be sorted again.
        glm::vec2 lo = glm::min(a, b);
        glm::vec2 hi = glm::max(a, b);
        // Bottom-left screen pixels to top-left target pixels.
        glm::vec2 min(lo.x * sx, h - hi.y * sy);
        // Flipping y swaps the ends too: on a target 600 high at scale 1, a box from 100 to 150 up
        // the screen runs from 450 to 500 down the target.
        glm::vec2 max(hi.x * sx, h - lo.y * sy);
        if (drawImage) {
            AddImage(*image, min, max);
        }
        if (drawRaw) {
            AddRawImage(*raw, min, max);
        }
        // Comes last, so an object's text lies over its own picture.
        if (drawText) {
            AddText(*text, min, max, std::fabs(layout.scale.y) * sy);
        }
    }
    if (const Button* focus = ui->focused()) {
        AddFocusFrame(ScreenRectOf(focus->gameObject()), sx, sy, h);
        // The frame is plain colour, so 0 will do for its content; position and colour are hashed
        // below.
        contents_.resize(quads_.size(), 0);
    }
    // Emptied even without damage, so that rectangles of an earlier frame are not taken for this
    // one's.
    rects_.clear();
    if (damage) {
        for (size_t i = 0; i < quads_.size(); ++i) {
            const UiQuad& q = quads_[i];
            glm::vec2 lo = q.corners[0];
            glm::vec2 hi = q.corners[0];
            // Everything that decides the quad's pixels goes into the hash: content, corners, uvs,
            // colour, texture and grey. A new property of UiQuad that alters the picture belongs
            // here too, or its change will go unnoticed.
            uint64_t look = FrameDamage::Mix(FrameDamage::kSeed, contents_[i]);
            for (int c = 0; c < 4; ++c) {
                lo = glm::min(lo, q.corners[c]);
                hi = glm::max(hi, q.corners[c]);
                look = FrameDamage::Mix(look, q.corners[c]);
                look = FrameDamage::Mix(look, q.uvs[c]);
            }
            look = FrameDamage::Mix(look, q.color);
            look = FrameDamage::Mix(look, q.texture);
            look = FrameDamage::Mix(look, q.grey);
            // Top-left target pixels to GL's bottom-left ones.
            rects_.push_back(
                {static_cast<int>(std::floor(lo.x)), height - static_cast<int>(std::ceil(hi.y)),
                 static_cast<int>(std::ceil(hi.x)), height - static_cast<int>(std::floor(lo.y))});
            // The box is rounded outwards: on a target 600 high, y from 10.3 to 20.6 becomes 579
            // to 590 in GL's rows.
            damage->Note(rects_.back(), look);
        }
    }
}

void UiRenderer::DrawPrepared(int width, int height, const FrameDamage::Rect* within) {
    // The counts match only when Prepare was given a damage tracker (or there are no quads);
    // otherwise everything is drawn.
    if (within && rects_.size() == quads_.size()) {
        within_.clear();
        for (size_t i = 0; i < quads_.size(); ++i) {
            const FrameDamage::Rect& r = rects_[i];
            // A margin of one pixel keeps quads that merely touch the area: one ending at 10 is
            // kept for an area starting at 10. Kept quads are drawn whole and in their old order;
            // nothing here clips them to the area.
            if (r.x0 - 1 < within->x1 && within->x0 < r.x1 + 1 && r.y0 - 1 < within->y1 &&
                within->y0 < r.y1 + 1) {
                within_.push_back(quads_[i]);
            }
        }
        Draw(within_, width, height);
    } else {
        Draw(quads_, width, height);
    }
    // Old texts are looked for once in 60 frames, so a texture can stay somewhat longer than
    // kTextMaxAge.
    if (frame_ % 60 == 0) {
        texts_->Sweep(frame_, kTextMaxAge);
    }
}

}  // namespace engine
