#pragma once

#include "tools/make_sprites/Icons.h"

#include <vector>

namespace tools {

// The reward chest's pictures: the open chests, the reward card and one card picture per skin,
// named after the skin.
std::vector<Icon> RewardIcons();

}  // namespace tools
