#pragma once

#include "tests/support/GameTestFixture.h"

namespace game::test {

using engine::test::EndWorld;

// The progress tests need nothing beyond the common world: an empty store of their own, the
// analytics recorded, the log captured and the shipped content.
using ProgressWorld = GameTestFixture;

}  // namespace game::test
