#include "engine/view/RenderScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

bool RenderScale::Parse(std::string_view text, float& scale) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    // from_chars takes "nan" and "inf", which the range test below would not all turn away.
    if (text.empty() || error != std::errc() || last != end || !std::isfinite(value) ||
        value < kSmallest || value > 1.0f) {
        return false;
    }
    scale = value;
    return true;
}

glm::ivec2 RenderScale::SceneSize(int width, int height, float scale) {
    float kept = std::clamp(scale, kSmallest, 1.0f);
    auto side = [kept](int pixels) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * kept)));
    };
    return {side(width), side(height)};
}

}  // namespace engine
