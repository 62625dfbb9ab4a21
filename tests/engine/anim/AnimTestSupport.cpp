/*
 * Builds controllers from JSON text in tests; text that does not parse throws nlohmann's error
 * before FromJson runs.
 */
#include "AnimTestSupport.h"

#include <nlohmann/json.hpp>

namespace engine::test {

std::shared_ptr<const AnimatorController> ControllerFrom(const std::string& json) {
    return AnimatorController::FromJson(nlohmann::json::parse(json), "test", "test.json",
                                        ANIM_FIXTURES);
}

}  // namespace engine::test
