#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class GooglePlayGamesScript;

// The wallet: what the player owns, kept in the obscured store, with one class-wide change event
// raised by every setter. Long-lived: the first instance survives every scene load.
class GameSettingsScript : public engine::Component {
public:
    using RefreshValue = std::function<void()>;

    // Level last launched, set by whatever launches a run.
    int lastLevel = 0;
    int life = 0;
    // Levels whose best time earns gold, and missions met: recounted on every menu load.
    int medalGold = 0;
    int stars = 0;
    // Cards needed to go from upgrade level n to n + 1, at entry n - 1.
    std::vector<int> levelUpRef;
    // The current run is a daily challenge.
    bool challenge = false;

    inline static bool exist = false;
    inline static engine::Event<> OnValueChange;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Properties: the getter reads the field; the setter stores the value, then raises
    // OnValueChange (also when the value is unchanged).
    int MyGold() const { return gold; }
    void MyGold(int value);
    int MyDiamond() const { return diamond; }
    void MyDiamond(int value);
    int MyLife() const { return life; }
    // Ignores `value`: every write of lives gives the lives clock's maximum.
    void MyLife(int value);
    int MySeagull() const { return seagull; }
    void MySeagull(int value);
    int MyTNT() const { return TNT; }
    void MyTNT(int value);
    int MyNitro() const { return nitro; }
    void MyNitro(int value);
    int MyShield() const { return shield; }
    void MyShield(int value);
    int MySleep() const { return sleep; }
    void MySleep(int value);
    int MySpeed() const { return speed; }
    void MySpeed(int value);
    int MyLevelSeagull() const { return levelSeagull; }
    void MyLevelSeagull(int value);
    int MyLevelTNT() const { return levelTNT; }
    void MyLevelTNT(int value);
    int MyLevelNitro() const { return levelNitro; }
    void MyLevelNitro(int value);
    int MyStars() const { return stars; }
    void MyStars(int value);
    int MyMedalGold() const { return medalGold; }
    // Not stored: the count is rebuilt from the best times.
    void MyMedalGold(int value);

    // Cards that count toward the next upgrade of each power-up.
    int GetCurrentSeagull() const;
    int GetCurrentTNT() const;
    int GetCurrentNitro() const;

private:
    int allLevelBefore(int maxLevel) const;
    int CurrentCards(int cards, int level) const;
    void Store(std::string_view key, int value);
    void NoNull() {}
    void OnSceneLoaded(const std::string& scene);
    void CountMedal();
    void CountStars();

    int gold = 0;
    int diamond = 0;
    int seagull = 1;
    int TNT = 1;
    int nitro = 1;
    int shield = 0;
    int sleep = 0;
    int speed = 0;
    int levelSeagull = 1;
    int levelTNT = 1;
    int levelNitro = 1;  // fresh values: cards and upgrade levels 1, the rest 0
    engine::Ref<GooglePlayGamesScript> googlePlayGames_;
    uint64_t sceneLoadedToken_ = 0;
    bool owner_ = false;
};

}  // namespace game
