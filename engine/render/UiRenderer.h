#pragma once

#include "engine/render/FrameDamage.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiLayout.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Image;
class RawImage;
class RenderTargets;
class Runtime;
class Text;
class TextureCache;
class TextCache;
struct Sprite;

// One textured quad of the UI pass: corners in pixels from the top left of the target,
// counter-clockwise from the top left (top left, bottom left, bottom right, top right).
struct UiQuad {
    glm::vec2 corners[4]{};
    glm::vec2 uvs[4]{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    glm::vec4 color{1.0f};
    // 0 draws plain colour.
    unsigned texture = 0;
    bool grey = false;

    static UiQuad FromRect(glm::vec2 min, glm::vec2 max, glm::vec4 color, unsigned texture = 0);
};

// Draws the screen-space pass over the 3D picture: images (sprites, colour, grey, fills),
// sliders (their fill and handle images) and texts, back to front as the UI orders them.
class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Initialize();
    const std::string& error() const { return error_; }

    // The UI widgets of the world, drawn over whatever the framebuffer holds.
    void Render(Runtime& runtime, int width, int height);
    // Render in two steps: Prepare lays the quads out and notes them in `damage` (when given),
    // DrawPrepared draws them.
    void Prepare(Runtime& runtime, int width, int height, FrameDamage* damage);
    // `within`, when given, is the box the draw is scissored to: quads outside it are left out.
    void DrawPrepared(int width, int height, const FrameDamage::Rect* within = nullptr);
    // Draws quads over the bound framebuffer in the order given.
    void Draw(const std::vector<UiQuad>& quads, int width, int height);
    int drawCalls() const { return drawCalls_; }
    // Where an Image finds a camera's picture by name before it looks for a sprite.
    void SetRenderTargets(const RenderTargets* targets) { targets_ = targets; }
    TextCache& texts() { return *texts_; }

private:
    // The look rides on the vertices so that quads of any colour, and plain ones over any
    // texture, share a draw: every uniform or texture change costs software GL a copy of its
    // whole shading state.
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        // x: 1 desaturates; y: 1 ignores the texture (a plain colour quad).
        glm::vec2 flags;
    };

    void AddImage(const Image& image, glm::vec2 min, glm::vec2 max);
    void AddImageQuads(const Image& image, UiQuad q, glm::vec2 min, glm::vec2 max);
    void AddRawImage(const RawImage& image, glm::vec2 min, glm::vec2 max);
    void AddText(const Text& text, glm::vec2 min, glm::vec2 max, float pixelsPerUnit);
    void AddFocusFrame(const Rect& screen, float sx, float sy, float height);

    ShaderProgram program_;
    unsigned vao_ = 0;
    unsigned buffer_ = 0;
    unsigned white_ = 0;
    std::string error_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    const RenderTargets* targets_ = nullptr;
    std::vector<UiQuad> quads_;
    // What each quad's texture shows, beyond its name: a text's build, a sprite's name.
    std::vector<uint64_t> contents_;
    // Where each quad lands (GL's bottom-left pixels), and those kept for a scissored draw.
    std::vector<FrameDamage::Rect> rects_;
    std::vector<UiQuad> within_;
    std::vector<GameObject*> order_;
    std::vector<UiLayout> layouts_;
    std::vector<Vertex> vertices_;
    int drawCalls_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
