#pragma once

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "tests/support/GameTestFixture.h"

#include <string>
#include <vector>

namespace game::test {

// Stands in for the menu's controller on "MenuManager": it keeps what the map asked of it.
class MenuSectionsProbe : public engine::Component {
public:
    std::vector<int> mapPositions;
    int gemShopOpened = 0;

    void PosContentMap(int pos) { mapPositions.push_back(pos); }
    void GoShopGems() { ++gemShopOpened; }

    static void Register() {
        static bool done = false;
        if (done) {
            return;
        }
        done = true;
        engine::TypeRegistry::Instance()
            .Register<MenuSectionsProbe>("MenuSectionsProbe")
            .Operation("PosContentMap", &MenuSectionsProbe::PosContentMap)
            .Operation("GoShopGems", &MenuSectionsProbe::GoShopGems);
    }
};

using engine::test::EndWorld;
using MapWorld = GameTestFixture;

}  // namespace game::test
