#pragma once

#include "engine/data/EnumNames.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <string>

namespace engine {

// Where a text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                      "LowerLeft",  "LowerCenter",  "LowerRight"};
};

// A label: UTF-8 text in a colour and size, aligned and wrapped in its rectangle; the renderer
// shapes and draws it. Labels let touches through unless told otherwise.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    // In canvas units.
    int fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Off: one line, overflowing the rectangle.
    bool wrap = true;
    // Shrinks the size (down to minSize, up to maxSize) until the text fits its rectangle.
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 72;
    // A font family known to fontconfig; empty for the default.
    std::string font;
};

}  // namespace engine
