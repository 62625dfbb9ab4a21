#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace tools {

// A signed distance in pixels: negative inside the shape, positive outside.
using Shape = std::function<float(glm::vec2)>;

// A picture drawn with antialiased shapes: each shape is a distance function, its coverage
// of a pixel the clamped distance from its edge, composed over what is there.
class SpriteCanvas {
public:
    SpriteCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Paints the shape in a colour, or in a vertical gradient from top to bottom colours.
    void Fill(const Shape& shape, glm::vec4 color);
    void Fill(const Shape& shape, glm::vec4 top, glm::vec4 bottom);
    // The shape with a border of `width` pixels in `border` around its fill.
    void FillOutlined(const Shape& shape, glm::vec4 fill, glm::vec4 border, float width);
    void FillOutlined(const Shape& shape, glm::vec4 top, glm::vec4 bottom, float width,
                      glm::vec4 border);
    // Paints a picture (white text from the rasterizer, say) tinted, with its top left at `at`.
    void Blit(const std::vector<unsigned char>& rgba, int w, int h, glm::ivec2 at, glm::vec4 tint);

    bool WritePng(const std::string& path) const;

private:
    void Blend(int x, int y, glm::vec4 color, float coverage);

    int width_;
    int height_;
    std::vector<glm::vec4> pixels_;
};

// Distance functions of the shapes the icons are built from (pixel coordinates, y down).
namespace shapes {
Shape Circle(glm::vec2 centre, float radius);
Shape RoundedBox(glm::vec2 centre, glm::vec2 halfSize, float radius);
// A stroke between two points with round ends.
Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);
// A closed polygon (either winding).
Shape Polygon(std::vector<glm::vec2> points);
Shape Ring(glm::vec2 centre, float radius, float halfThickness);
// A regular star with `points` tips, the first pointing up.
Shape Star(glm::vec2 centre, float outer, float inner, int points = 5);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Grow(Shape a, float by);
}  // namespace shapes

}  // namespace tools
