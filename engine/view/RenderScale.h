#pragma once

#include <glm/glm.hpp>

#include <string_view>

namespace engine {

// How large the 3D pass is drawn against the picture it ends in, stretched to fill it; the UI
// is always drawn at the picture's own size. Full size by default: on software GL the stretch
// costs more than the smaller picture saves (README, "Performance"), so this is for GPUs that
// fill pixels slowly.
class RenderScale {
public:
    // Below this the picture is too coarse to play.
    static constexpr float kSmallest = 0.25f;

    // Reads a share of the picture's size from 0.25 to 1 ("0.5", "1"); false, with `scale`
    // untouched, on anything else.
    static bool Parse(std::string_view text, float& scale);
    // The 3D picture's size for a picture of width x height at `scale` (kept from 0.25 to 1),
    // at least one pixel each way.
    static glm::ivec2 SceneSize(int width, int height, float scale);
};

}  // namespace engine
