/*
 * Tells whether an entry number is a slot kept without text.
 */
#include "game/i18n/StringTable.h"

#include <algorithm>

namespace game {

bool StringTable::IsReserved(int entry) {
    return std::find(kReserved.begin(), kReserved.end(), entry) != kReserved.end();
}

}  // namespace game
