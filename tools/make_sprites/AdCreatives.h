#pragma once

#include "tools/make_sprites/Icons.h"

#include <vector>

namespace tools {

// The full-screen house ads of the local ad network: the game's skins, power-ups and levels.
std::vector<Icon> AdCreatives();

}  // namespace tools
