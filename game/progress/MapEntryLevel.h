#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The level a map entry stands for, read by field name so that the map's parts need no
// knowledge of the entry's type.
class MapEntryLevel {
public:
    // Sets `level` from the first component of `entry` with an int field "level"; false when
    // there is none, leaving `level` alone.
    static bool Read(const engine::GameObject& entry, int& level);
};

}  // namespace game
