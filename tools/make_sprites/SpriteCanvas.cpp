/*
 * Paints antialiased shapes into a float RGBA buffer and saves it as a PNG. A Shape is a function
 * giving the signed distance from a point to an edge, negative inside; the shapes functions build
 * and combine them. Fill samples the shape at pixel centres, turns distance into coverage and
 * passes it to Blend, which Blit also uses. The buffer starts transparent and keeps straight
 * alpha, so the order of calls decides what lies on top.
 */
#include "tools/make_sprites/SpriteCanvas.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools {

SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width * height), glm::vec4(0.0f)) {}

// Does not check x and y; Fill loops within the canvas and Blit clips before calling.
void SpriteCanvas::Blend(int x, int y, glm::vec4 color, float coverage) {
    float a = color.a * coverage;
    if (a <= 0.0f) {
        return;
    }
    glm::vec4& dst = pixels_[static_cast<size_t>(y * width_ + x)];
    // Straight alpha "over".
    float outA = a + dst.a * (1.0f - a);
    // Dividing by the new alpha returns the colour to straight form. White at 0.5 over opaque
    // black gives grey 0.5 with alpha 1.
    glm::vec3 rgb =
        (glm::vec3(color) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / std::max(outA, 1e-6f);
    dst = glm::vec4(rgb, outA);
}

void SpriteCanvas::Fill(const Shape& shape, glm::vec4 color) {
    Fill(shape, color, color);
}

void SpriteCanvas::Fill(const Shape& shape, glm::vec4 top, glm::vec4 bottom) {
    for (int y = 0; y < height_; ++y) {
        // The gradient spans the canvas height, not the shape, so a small shape shows only part of
        // it.
        glm::vec4 color =
            glm::mix(top, bottom, (static_cast<float>(y) + 0.5f) / static_cast<float>(height_));
        for (int x = 0; x < width_; ++x) {
            float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Makes a one-pixel soft edge: distance -0.5 or less is full, 0 is half, 0.5 or more
            // is nothing.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0.0f) {
                Blend(x, y, color, coverage);
            }
        }
    }
}

// Paints the grown shape first and the fill over it, so the border lies outside the shape and
// shows through a translucent fill.
void SpriteCanvas::FillOutlined(const Shape& shape, glm::vec4 fill, glm::vec4 border, float width) {
    Fill(shapes::Grow(shape, width), border);
    Fill(shape, fill);
}

void SpriteCanvas::FillOutlined(const Shape& shape, glm::vec4 top, glm::vec4 bottom, float width,
                                glm::vec4 border) {
    Fill(shapes::Grow(shape, width), border);
    Fill(shape, top, bottom);
}

void SpriteCanvas::Blit(const std::vector<unsigned char>& rgba, int w, int h, glm::ivec2 at,
                        glm::vec4 tint) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int tx = at.x + x;
            int ty = at.y + y;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) {
                continue;
            }
            // Only the alpha byte is read; the colour comes from the tint.
            float a = rgba[static_cast<size_t>((y * w + x) * 4 + 3)] / 255.0f;
            Blend(tx, ty, tint, a);
        }
    }
}

bool SpriteCanvas::WritePng(const std::string& path) const {
    std::vector<unsigned char> bytes(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        for (int c = 0; c < 4; ++c) {
            bytes[i * 4 + static_cast<size_t>(c)] = static_cast<unsigned char>(
                std::lround(std::clamp(pixels_[i][c], 0.0f, 1.0f) * 255.0f));
        }
    }
    return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

namespace shapes {

Shape Circle(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) - r; };
}

// The half size includes the rounding, so r should not exceed either half extent.
Shape RoundedBox(glm::vec2 c, glm::vec2 half, float r) {
    return [=](glm::vec2 p) {
        glm::vec2 q = glm::abs(p - c) - half + glm::vec2(r);
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}

Shape Capsule(glm::vec2 a, glm::vec2 b, float r) {
    return [=](glm::vec2 p) {
        glm::vec2 pa = p - a;
        glm::vec2 ba = b - a;
        float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - r;
    };
}

// Takes the distance to the nearest edge and flips the sign at each edge crossed level with p.
// Concave outlines and either winding work.
Shape Polygon(std::vector<glm::vec2> v) {
    return [v = std::move(v)](glm::vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            glm::vec2 e = v[j] - v[i];
            glm::vec2 w = p - v[i];
            glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            bool c1 = p.y >= v[i].y;
            bool c2 = p.y < v[j].y;
            bool c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
                s = -s;
            }
        }
        return s * std::sqrt(d);
    };
}

Shape Ring(glm::vec2 c, float r, float t) {
    return [=](glm::vec2 p) { return std::fabs(glm::length(p - c) - r) - t; };
}

Shape Star(glm::vec2 c, float outer, float inner, int points) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate, starting straight up; 4 points give a corner every 45
        // degrees.
        float a = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
        float r = i % 2 ? inner : outer;
        v.push_back(c + glm::vec2(std::sin(a), -std::cos(a)) * r);
    }
    return Polygon(std::move(v));
}

Shape Union(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}
Shape Subtract(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}
// Growing the result equals intersecting the grown shapes, so outlines keep sharp corners at a
// cut.
Shape Intersect(Shape a, Shape b) {
    return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}
Shape Grow(Shape a, float by) {
    return [=](glm::vec2 p) { return a(p) - by; };
}

}  // namespace shapes
}  // namespace tools
