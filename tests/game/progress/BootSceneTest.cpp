/*
 * Loads the boot scene through the test runtime and checks what it leaves behind: one live copy of
 * each service the first test counts, even after a second load, and reference lists with no gap or
 * misplaced value. The first test changes the wallet between the two loads, so a replaced or reset
 * wallet would show. The second reads the medal times and upgrade steps by index, where their
 * order matters.
 */
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/i18n/LanguageScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/MedalReferenceScript.h"
#include "game/progress/SkinsSettingsScript.h"
#include "tests/game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game {
namespace {

// The boot scene holds every long-lived service, so it needs every game type.
class BootSceneTest : public test::ProgressWorld {
protected:
    template <typename T>
    int CountOf() const {
        int n = 0;
        for (const auto& object : runtime.objects()) {
            // An object that is still listed but no longer live does not count as a second copy.
            if (object->live() && object->GetComponent<T>()) {
                ++n;
            }
        }
        return n;
    }
};

TEST_F(BootSceneTest, LoadingItTwiceKeepsOneOfEachService) {
    runtime.scenes().LoadNow("boot");
    auto* wallet = engine::GameObject::Find("GameSettings")->GetComponent<GameSettingsScript>();
    wallet->MyGold(4321);
    runtime.scenes().LoadNow("boot");
    runtime.Step(0.02);
    EXPECT_EQ(CountOf<GameSettingsScript>(), 1);
    EXPECT_EQ(CountOf<MedalReferenceScript>(), 1);
    // The same pointer proves that the first wallet survived, not a new one that read the gold
    // back.
    EXPECT_EQ(engine::GameObject::Find("GameSettings")->GetComponent<GameSettingsScript>(), wallet);
    EXPECT_EQ(CountOf<LanguageScript>(), 1);
    EXPECT_EQ(wallet->MyGold(), 4321);
    EXPECT_EQ(CountOf<SkinsSettingsScript>(), 1);
}

TEST_F(BootSceneTest, HoldsMedalTimesForEveryLevelAndTheUpgradeSteps) {
    runtime.scenes().LoadNow("boot");
    auto* medals = engine::GameObject::Find("MedalReference")->GetComponent<MedalReferenceScript>();
    ASSERT_NE(medals, nullptr);
    for (int level = 1; level <= 16; ++level) {
        const std::vector<int>* times = medals->GetTimer(level);
        ASSERT_NE(times, nullptr) << level;
        ASSERT_EQ(times->size(), 3u) << level;
        // Wood is the slowest time shown, gold the fastest.
        EXPECT_GT((*times)[0], (*times)[1]) << level;
        EXPECT_GT((*times)[1], (*times)[2]) << level;
        EXPECT_GT((*times)[2], 0) << level;
    }
    EXPECT_EQ(medals->GetTimer(17), nullptr);
    EXPECT_EQ(medals->choosen.size(), 3u);

    auto* wallet = engine::GameObject::Find("GameSettings")->GetComponent<GameSettingsScript>();
    // The loop below reads up to index 6, for level 7, so it needs seven entries at least.
    ASSERT_GE(wallet->levelUpRef.size(), 7u);
    // A fresh save counts from 0 toward each power-up's next level, never below, and every step
    // from a starting level up costs cards, more at each level.
    EXPECT_EQ(wallet->GetCurrentSeagull(), 0);
    EXPECT_EQ(wallet->GetCurrentTNT(), 0);
    EXPECT_GE(wallet->GetCurrentNitro(), 0);
    const int lowestStart =
        std::min({wallet->MyLevelSeagull(), wallet->MyLevelTNT(), wallet->MyLevelNitro()});
    for (int level = lowestStart; level < 8; ++level) {
        EXPECT_GT(wallet->levelUpRef[level - 1], 0) << level;
        // The lowest level has no earlier step to compare with. Starting from 1, the first
        // comparison is at level 2: index 1 against index 0.
        if (level > lowestStart) {
            EXPECT_GT(wallet->levelUpRef[level - 1], wallet->levelUpRef[level - 2]) << level;
        }
    }
}

}  // namespace
}  // namespace game
