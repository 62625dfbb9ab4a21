/*
 * Connects the game to the games service: sign-in, achievements, score posting and rankings.
 * Requests go to the current service with callbacks that may be answered much later, so these hold
 * copies or Refs and test a text before writing to it. A ranking takes two requests, first the
 * scores with their user ids, then the profiles that give those ids names. An achievement's state
 * lives in the preferences once confirmed, and in reporting_ while its report is under way.
 */
#include "game/services/GooglePlayGamesScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/GamesServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/LongLivedService.h"
#include "game/i18n/CultureNumber.h"
#include "game/i18n/LanguageScript.h"
#include "game/progress/SavedKeys.h"
#include "game/services/GPGSIds.h"

#include <array>
#include <charconv>
#include <cmath>

namespace game {
namespace {

using TextRefs = std::vector<engine::Ref<engine::Text>>;

constexpr int kLoadingText = 18;
constexpr int kSecText = 36;
constexpr double kUnlocked = 100.0;
// The board of a level without one: posting there reaches nobody's ranking.
constexpr const char* kNoBoard = "tmp";

// The identifier constants, in the order of the enumeration.
constexpr std::array<const char*, 10> kAchievementConstants{
    "achievement_first_medal",       "achievement_10_medals",    "achievement_100_medals",
    "achievement_3_stars",           "achievement_50_stars",     "achievement_100_stars",
    "achievement_first_world",       "achievement_second_world", "achievement_third_world",
    "achievement_gold_coin_retainer"};

// In UTF-8 the bytes after a character's first one have the top bits 10. "é" is C3 A9: C3 masks to
// C0 and counts as a character, A9 masks to 80 and does not.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

size_t CodePoints(const std::string& text) {
    size_t count = 0;
    for (unsigned char byte : text) {
        count += IsContinuation(byte) ? 0 : 1;
    }
    return count;
}

// The first `count` code points, never ending inside one.
std::string FirstCodePoints(const std::string& text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The counter moves only on a character's first byte, because the test before it
        // short-circuits. With a count of 1, "éa" passes C3, skips A9 and stops at the "a", index
        // 2, so the two bytes of "é" are returned.
        if (!IsContinuation(static_cast<unsigned char>(text[i])) && seen++ == count) {
            return text.substr(0, i);
        }
    }
    return text;
}

void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) {
        label->text = text;
    }
}

void Empty(const TextRefs& texts) {
    for (const auto& label : texts) {
        Write(label, "");
    }
}

// The request's screen is gone once its first name text is.
bool Gone(const TextRefs& names) {
    return names.empty() || !names.front();
}

}  // namespace

void GooglePlayGamesScript::Awake() {
    if (!LongLivedService::Claim(*this, exist)) {
        return;
    }
    // Set only after a successful claim: a duplicate keeps it false, and its OnDestroy then leaves
    // the shared flag of the kept instance alone.
    owner_ = true;
    posString.clear();
    for (int i = 1; i <= kRankingRows; ++i) {
        posString.push_back(std::to_string(i) + ".");
    }
}

void GooglePlayGamesScript::Start() {
    // A failed or cancelled sign-in is not tried again on its own; the menu's button still can.
    if (engine::PlayerPrefs::GetInt(SavedKeys::kCancelGooglePlay.name,
                                    SavedKeys::kCancelGooglePlay.defaultValue) == 0) {
        Connect();
    }
}

void GooglePlayGamesScript::OnDestroy() {
    if (owner_) {
        exist = false;
    }
}

bool GooglePlayGamesScript::IsSignedIn() {
    return engine::GamesServices::Current().IsAuthenticated();
}

void GooglePlayGamesScript::Connect() {
    engine::GamesService& service = engine::GamesServices::Current();
    service.Activate();
    // The callback captures nothing and uses only static state, so it does not depend on this
    // component still being there. The saved 1 is what makes Start skip the sign-in on later
    // launches; a success from here or from the menu's button sets it back to 0.
    service.Authenticate([](bool ok) {
        if (ok) {
            OnValueChange.Raise();
            engine::PlayerPrefs::SetInt(SavedKeys::kCancelGooglePlay.name, 0);
        } else {
            engine::PlayerPrefs::SetInt(SavedKeys::kCancelGooglePlay.name, 1);
        }
    });
}

// The enumeration's value is the index into kAchievementConstants, so both lists must change
// together and keep one order: stars_3 is 3 and finds "achievement_3_stars". A value past the
// table gives an empty identifier, which UnlockAchievement ignores.
const std::string& GooglePlayGamesScript::AchievementId(achievements achievement) {
    const auto index = static_cast<size_t>(achievement);
    static const std::string kNone;
    return index < kAchievementConstants.size() ? GPGSIds::Get(kAchievementConstants[index])
                                                : kNone;
}

void GooglePlayGamesScript::UnlockAchievement(achievements achievement) {
    const std::string& id = AchievementId(achievement);
    if (id.empty() || engine::PlayerPrefs::GetInt(id, SavedKeys::kAchievementDefault) == 1) {
        return;
    }
    // Signed out: dropped, and a later request tries again. One report at a time, so two
    // requests in one frame (the wallet's recount and the results screen) report once.
    if (!IsSignedIn() || reporting_.contains(id)) {
        return;
    }
    // Entered before the call, so that an answer given during the call itself still finds the
    // entry to erase. Added afterwards, the entry would stay and block this achievement for as
    // long as the component lives.
    reporting_.insert(id);
    engine::Ref<GooglePlayGamesScript> self(this);
    engine::GamesServices::Current().ReportProgress(id, kUnlocked, [self, id](bool ok) {
        // The flag is saved only on a confirmed report. After a failure the entry is erased but no
        // flag is written, so a later request reports again.
        if (ok) {
            engine::PlayerPrefs::SetInt(id, 1);
        }
        if (self) {
            self->reporting_.erase(id);
        }
    });
}

// Works on the printed digits: 12.344 prints as "12.344", the whole part gives 12000, and the
// decimals add 3 * 100, 4 * 10 and 4 * 1 for 12344. NaN and infinity give nothing.
std::optional<std::int64_t> GooglePlayGamesScript::Milliseconds(float seconds) {
    if (!std::isfinite(seconds)) {
        return std::nullopt;
    }
    // The shortest decimal that reads back as this float, in fixed notation: its digits are the
    // time as it was meant, so the cut is done on them rather than on the binary value.
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), seconds,
                                            std::chars_format::fixed);
    if (error != std::errc()) {
        return std::nullopt;
    }
    const std::string_view text(buffer.data(), static_cast<size_t>(end - buffer.data()));
    const bool negative = text.starts_with('-');
    // The sign is taken off first and put back at the end, so the cut goes towards zero on both
    // sides: -1.2345 becomes -1234.
    const std::string_view digits = negative ? text.substr(1) : text;
    const size_t point = digits.find('.');
    std::int64_t whole = 0;
    // Without a point the position is npos and substr takes all the digits, so "45" gives 45000.
    const std::string_view wholeDigits = digits.substr(0, point);
    if (std::from_chars(wholeDigits.data(), wholeDigits.data() + wholeDigits.size(), whole).ec !=
        std::errc()) {
        return std::nullopt;
    }
    std::int64_t millis = whole * 1000;
    if (point != std::string_view::npos) {
        std::int64_t scale = 100;
        // The scale runs 100, 10, 1 and then 0, which ends the loop after three decimals; further
        // digits are dropped, not rounded. Missing ones count as zero: "7.5" gives 7500.
        for (size_t i = point + 1; i < digits.size() && scale > 0; ++i, scale /= 10) {
            millis += (digits[i] - '0') * scale;
        }
    }
    return negative ? -millis : millis;
}

void GooglePlayGamesScript::SubmitScore(int level, float score) {
    if (!IsSignedIn()) {
        return;
    }
    const std::string& board = GPGSIds::Leaderboard(level);
    const std::optional<std::int64_t> value = Milliseconds(score);
    // Ten seconds or less is no real run of any level.
    if (!value || *value <= kShortestPosted) {
        return;
    }
    // No callback is passed: the time is sent once and the outcome is not looked at.
    engine::GamesServices::Current().ReportScore(*value, board.empty() ? kNoBoard : board, nullptr);
}

// The length is measured on the name as given, before the capitals: 12 code points stay whole, 13
// become 9.
std::string GooglePlayGamesScript::RankingName(const std::string& name) {
    const std::string shown =
        CodePoints(name) >= kLongName ? FirstCodePoints(name, kCutLength) : name;
    return LanguageScript::ToUpper(shown);
}

std::optional<std::string> GooglePlayGamesScript::RankingTime(const std::string& displayed) {
    double millis = 0.0;
    const char* first = displayed.data();
    const char* last = first + displayed.size();
    const auto [end, error] = std::from_chars(first, last, millis);
    // The whole text has to be a number. "12,344" stops at the comma and is refused, as is
    // trailing text. The finite test is needed because from_chars also accepts "inf" and "nan".
    if (displayed.empty() || error != std::errc() || end != last || !std::isfinite(millis)) {
        return std::nullopt;
    }
    // The service's value is in milliseconds: "12344" becomes 12.344 and is written with two
    // decimals in the current language's format.
    return CultureNumber::Fixed(millis / 1000.0, 2, LanguageScript::Culture(), true) +
           LanguageScript::GetLowerString(kSecText);
}

// Clears the rows, asks for the scores and then for the players' names, and fills the rows only
// when both answers are in. A level without a board returns before the clearing, so the texts then
// keep what they showed.
void GooglePlayGamesScript::ShowMiniBoard(int level, engine::GamesTimeSpan span, TextRefs pos,
                                          TextRefs allName, TextRefs allScore) {
    const std::string& board = GPGSIds::Leaderboard(level);
    if (board.empty()) {
        return;
    }
    Empty(pos);
    Empty(allName);
    Empty(allScore);
    engine::GamesService& service = engine::GamesServices::Current();
    // The positions are copied now: the answer may come after this component has gone.
    service.LoadScores(
        board, span, kRankingRows,
        [positions = posString, pos = std::move(pos), allName = std::move(allName),
         allScore = std::move(allScore)](const engine::GamesScorePage& page) mutable {
            if (Gone(allName)) {
                return;
            }
            if (page.approximateCount == 0 || page.scores.empty()) {
                Empty(pos);
                Empty(allName);
                Empty(allScore);
                return;
            }
            // A placeholder in the first row while the names are fetched. There is at least one
            // score at this point, so filling row 0 replaces it.
            Write(allName.front(),
                  LanguageScript::ToUpper(LanguageScript::get_string(kLoadingText)));
            std::vector<std::string> ids;
            for (const engine::GamesScore& score : page.scores) {
                ids.push_back(score.userId);
            }
            // The texts and positions are moved on into the second callback, which is why the
            // outer one is mutable and can serve only one answer.
            engine::GamesServices::Current().LoadUsers(
                ids, [positions = std::move(positions), scores = page.scores, pos = std::move(pos),
                      allName = std::move(allName), allScore = std::move(allScore)](
                         const std::vector<engine::GamesProfile>& profiles) {
                    // Tested again, since the screen may have closed between the two answers.
                    if (Gone(allName)) {
                        return;
                    }
                    // As many rows as the screen has: the results screen and the challenge
                    // panel hold three of the ten.
                    for (size_t i = 0; i < scores.size(); ++i) {
                        const engine::GamesScore& score = scores[i];
                        // Each column is checked against its own length, so the three lists may
                        // differ in size and surplus scores are passed over.
                        if (i < pos.size() && i < positions.size()) {
                            Write(pos[i], positions[i]);
                        }
                        if (i < allName.size()) {
                            std::string name = kNoProfile;
                            // Profiles are matched by id and not by position, so their order does
                            // not matter and a missing one leaves kNoProfile in the row.
                            for (const engine::GamesProfile& profile : profiles) {
                                if (profile.id == score.userId) {
                                    name = RankingName(profile.name);
                                }
                            }
                            Write(allName[i], name);
                        }
                        if (i < allScore.size()) {
                            const std::optional<std::string> time =
                                RankingTime(score.displayedValue);
                            if (!time) {
                                engine::Log::Warning(
                                    "games service: ranking value '{}' is not a number",
                                    score.displayedValue);
                            }
                            Write(allScore[i], time.value_or(""));
                        }
                    }
                });
        });
}

void GooglePlayGamesScript::DefineText(engine::Ref<engine::Text> tmp,
                                       engine::Ref<engine::Text> timer) {
    tmp_ = std::move(tmp);
    timer_ = std::move(timer);
}

void GooglePlayGamesScript::ShowPlayerRank(int level, engine::GamesTimeSpan span) {
    const std::string& board = GPGSIds::Leaderboard(level);
    if (board.empty() || !tmp_) {
        return;
    }
    Write(tmp_, "");
    Write(timer_, "");
    // The callback takes its own copies of the two Refs, so a later DefineText does not redirect
    // an answer still on its way. Both texts were emptied above and stay so if the player has no
    // score.
    engine::GamesServices::Current().LoadPlayerScore(
        board, span, [tmp = tmp_, timer = timer_](const std::optional<engine::GamesScore>& mine) {
            if (!tmp || !mine) {
                return;
            }
            engine::GamesServices::Current().LoadUsers(
                {mine->userId},
                [tmp, timer, mine = *mine](const std::vector<engine::GamesProfile>& profiles) {
                    if (!tmp) {
                        return;
                    }
                    const std::string name =
                        profiles.empty() ? std::string(kNoProfile) : RankingName(profiles[0].name);
                    Write(tmp, std::to_string(mine.rank) + ". " + name);
                    Write(timer, RankingTime(mine.displayedValue).value_or(""));
                });
        });
}

void GooglePlayGamesScript::ShowLevelLeaderBoard(int level) {
    const std::string& board = GPGSIds::Leaderboard(level);
    if (!board.empty()) {
        engine::GamesServices::Current().ShowLeaderboardUI(board);
    }
}

void GooglePlayGamesScript::ShowAchievements() {
    engine::GamesServices::Current().ShowAchievementsUI();
}

}  // namespace game
