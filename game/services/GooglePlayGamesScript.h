#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Text;
enum class GamesTimeSpan;
}  // namespace engine

namespace game {

// The long-lived games-service component on "GooglePlayGames": signs the player in, posts the
// levels' times, fills the small rankings of the results screen, the level pop-up and the
// challenge panel, opens the service's own screens and reports the achievements, each once.
class GooglePlayGamesScript : public engine::Component {
public:
    enum class achievements {
        first_medal,
        medal_10,
        medal_100,
        stars_3,
        stars_50,
        stars_100,
        first_world,
        second_world,
        third_world,
        gold_coin_retained
    };
    static constexpr int kRankingRows = 10;
    // Names this long or longer are cut to kCutLength code points.
    static constexpr size_t kLongName = 13;
    static constexpr size_t kCutLength = 9;
    static constexpr const char* kNoProfile = "PhanNone";
    // Times of this many milliseconds or fewer are never posted.
    static constexpr std::int64_t kShortestPosted = 10000;

    // "1." to "10.", the positions of a ranking.
    std::vector<std::string> posString;

    inline static bool exist = false;
    // Raised when a sign-in succeeds.
    using RefreshValue = engine::Event<>;
    inline static RefreshValue OnValueChange;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Connect();
    void UnlockAchievement(achievements achievement);
    // A finishing time in seconds.
    void SubmitScore(int level, float score);
    // Fills a ranking with the level's best times over `span`, as many rows as the screen has.
    void ShowMiniBoard(int level, engine::GamesTimeSpan span,
                       std::vector<engine::Ref<engine::Text>> pos,
                       std::vector<engine::Ref<engine::Text>> allName,
                       std::vector<engine::Ref<engine::Text>> allScore);
    void ShowLevelLeaderBoard(int level);
    void ShowAchievements();
    // The results screen's two texts for the player's own place ("12. NAME", its time).
    void DefineText(engine::Ref<engine::Text> tmp, engine::Ref<engine::Text> timer);
    // Writes the player's place and best time on the level's board over `span` into the texts
    // of DefineText; both empty when the player has none there.
    void ShowPlayerRank(int level, engine::GamesTimeSpan span);

    static bool IsSignedIn();
    // The identifier an achievement reports under, and its saved flag's key.
    static const std::string& AchievementId(achievements achievement);
    // Whole milliseconds of a time in seconds, cut towards zero from the decimal value the
    // float stands for (12.344 is 12344, not the 12343.99... its binary form holds).
    static std::optional<std::int64_t> Milliseconds(float seconds);
    // A player's name as a ranking shows it: 13 code points or more cut to the first 9, then in
    // capitals.
    static std::string RankingName(const std::string& name);
    // A displayed value of milliseconds as seconds with two decimals, grouped, then "sec";
    // nothing for a value that is not a number.
    static std::optional<std::string> RankingTime(const std::string& displayed);

private:
    // This is the instance kept across loads, not a duplicate on its way out.
    bool owner_ = false;
    std::set<std::string> reporting_;
    engine::Ref<engine::Text> tmp_;
    engine::Ref<engine::Text> timer_;
};

}  // namespace game
