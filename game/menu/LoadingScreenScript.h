#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class AsyncOperation;
class Slider;
class Text;
}  // namespace engine

namespace game {

// The boot scene's loading screen: loads the first level until the tutorial is finished, the
// menu afterwards, and shows the load's progress as a bar and a percentage.
class LoadingScreenScript : public engine::Component {
public:
    // The tutorial level, loaded until "tutoFinish" is 1.
    static constexpr const char* kTutorialScene = "level_1";
    static constexpr int kTutorialLevel = 1;

    engine::Ref<engine::Slider> loading;
    // Loaded once the tutorial is finished.
    std::string name_scene = "menu";
    engine::Ref<engine::Text> valuePercent;
    std::string percent = "%";
    // The last rounded progress, 0 to 1.
    float value = 0.0f;

    void Start() override;
    void Update() override;

    // Progress 0 to 1 as whole hundredths, halves to the even neighbour (0.625 gives 0.62).
    static float RoundProgress(float progress);

private:
    void Show(float progress);

    std::shared_ptr<engine::AsyncOperation> async_;
};

}  // namespace game
