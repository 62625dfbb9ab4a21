/*
 * Keeps the table of known analytics events and looks events up in it by a small pattern language.
 * Find walks the rows in order, filtering by service, then by name, then by parameter where the
 * row has one. Matches splits a pattern into its alternatives, and MatchesOne compares one
 * alternative with the name from left to right, without backtracking. The table is constant and
 * the functions keep no state, so the order of calls does not matter, but the order of rows does.
 */
#include "game/services/AnalyticsCatalogue.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace game {
namespace {

using Service = AnalyticsCatalogue::Service;
using Entry = AnalyticsCatalogue::Entry;
constexpr Service E = Service::Event;
constexpr Service D = Service::Design;

// One row per line of the catalogue; a row that names alternatives ("challenge_wood",
// "challenge_iron" or "challenge_gold") is met by any of them.
constexpr std::array kEntries{
    // The menu.
    Entry{E, "MenuScene", {}, {}, "MenuManagerScript", {}, {}, false},
    Entry{E, "Show_shop", {}, {}, "MenuManagerScript", "GoShop", {}, false},
    Entry{E, "Show_promo", {}, {}, "MenuManagerScript", "GoShop", "PanelShopScript", false},
    Entry{E, "Show_challenge", {}, {}, "MenuManagerScript", "GoChallenge", {}, false},
    Entry{E, "Show_settings", {}, {}, "MenuManagerScript", "GoSettings", {}, false},
    // A level and its boosts.
    Entry{E, "Launch_#", {}, {}, "LevelDataScript", {}, {}, false},
    Entry{E, "UseBoost", {}, {}, "BoostScript", {}, {}, false},
    Entry{E, "challenge_boost", {}, {}, "BoostScript", {}, "PanelChallengeScript", false},
    // The daily challenge.
    Entry{E, "challenge_launch", {}, {}, "PanelChallengeScript", "LaunchChallenge", {}, false},
    Entry{E,
          "challenge_wood|challenge_iron|challenge_gold",
          {},
          {},
          "PanelChallengeScript",
          {},
          {},
          false},
    Entry{E, "Rez", {}, {}, "PanelRezScript", {}, {}, false},
    // Unlocking levels by video (which needs the ad mediation) or for gems, boosts, upgrades.
    Entry{E,
          "rewarded_unlock_level|rewarded_unlock_boss",
          {},
          {},
          "UnlockLevelScript",
          "LaunchVideo",
          "MAXManager",
          false},
    Entry{E, "rewarded_video", {}, {}, "UnlockLevelScript", "LaunchVideo", "MAXManager", false},
    Entry{E,
          "emerald_unlock_level|emerald_unlock_boss",
          {},
          {},
          "UnlockLevelScript",
          "Buy",
          {},
          false},
    Entry{E,
          "rewarded_shield|rewarded_sleep|rewarded_speed",
          {},
          {},
          "PanelBoostScript",
          "RewardBoost",
          "MAXManager",
          false},
    Entry{E,
          "emerald_shield|emerald_sleep|emerald_speed",
          {},
          {},
          "PanelBoostScript",
          "BuySmall",
          {},
          false},
    Entry{E, "Upgrade_fly", {}, {}, "PanelUpgradeScript", "Upgrade", {}, false},
    Entry{E, "Upgrade_tnt", {}, {}, "PanelUpgradeScript", "Upgrade", {}, false},
    // Skins, shops and lives.
    Entry{E, "Skins", {}, {}, "SkinsSettingsScript", {}, "PanelSkinsScript", false},
    Entry{E, "buy_cards_*", {}, {}, "PanelCardShopScript", {}, {}, false},
    Entry{E, "emerald_need", {}, {}, "PanelNeedEmeraldScript", {}, {}, false},
    Entry{E, "emerald_gold_medium", {}, {}, "PanelShopScript", {}, {}, false},
    Entry{E, "emerald_life", {}, {}, "PanelLifeMenuScript", "Buy", {}, false},
    // Rating, settings and sharing.
    Entry{E, "Rate_panelRate", {}, {}, "PanelRateScript", "Rate", {}, false},
    Entry{E, "Rate_later", {}, {}, "PanelRateScript", "Later", {}, false},
    Entry{E, "Rate_never", {}, {}, "PanelRateScript", "Close", {}, false},
    Entry{E, "Rate_option", {}, {}, "SettingsScript", "Rate", {}, false},
    Entry{E, "ToggleOption", {}, {}, "SettingsScript", "ToggleSounds", {}, false},
    Entry{E, "Share", "from", "settings", "SettingsScript", "Share", {}, false},
    Entry{E, "Share", "from", "level", "PanelEndScript", "Share", {}, true},
    // The A/B draw, made when the tutorial overlay starts, and the comic intro.
    Entry{E, "Choosen", {}, {}, "PanelTutoScript", {}, {}, false},
    Entry{E, "Skip_show", {}, {}, "BDScript", "ShowButtonSkip", {}, true},
    Entry{E, "Skip_bd", {}, {}, "BDScript", "Skip", {}, true},
    // Design events.
    Entry{D, "Launch:#", {}, {}, "LevelDataScript", {}, {}, false},
    Entry{D, "Timer:#", {}, {}, "LevelDataScript", {}, {}, true},
    Entry{D, "Level:#:gold|Level:#:iron|Level:#:wood", {}, {}, "PanelEndScript", {}, {}, true},
    Entry{D, "Die:#:*", {}, {}, "PlayerController", {}, {}, true},
    Entry{D, "Tutorial:Start", {}, {}, "PanelTutoScript", {}, {}, true},
    Entry{D, "Tutorial:*", {}, {}, "TutorialAreaScript", {}, {}, false},
};

// A level number: digits, no leading zero.
size_t LevelLength(std::string_view text) {
    // Counts the leading digits and leaves the rest to the caller: "12:gold" gives 2, while "x1",
    // "0" and "07" give 0, which means no level number. Testing n > 0 first keeps text[0] from
    // being read on an empty text.
    size_t n = 0;
    while (n < text.size() && std::isdigit(static_cast<unsigned char>(text[n]))) {
        ++n;
    }
    return n > 0 && text[0] != '0' ? n : 0;
}

}  // namespace

// The span points into the constant table, so it stays valid for the whole run and callers need
// not copy the rows.
std::span<const Entry> AnalyticsCatalogue::Entries() {
    return kEntries;
}

// Tries the alternatives from left to right. For "Level:12:iron" the gold alternative fails at its
// "g", the pattern is cut after the first bar, and the iron one matches. With no bar left, find
// returns npos and substr takes the whole remainder, so a plain pattern is simply the last
// alternative.
bool AnalyticsCatalogue::Matches(std::string_view pattern, std::string_view name) {
    while (true) {
        const size_t bar = pattern.find('|');
        if (MatchesOne(pattern.substr(0, bar), name)) {
            return true;
        }
        if (bar == std::string_view::npos) {
            return false;
        }
        pattern.remove_prefix(bar + 1);
    }
}

// Both views are local copies that shrink as they are consumed, so the caller's text is untouched.
// With "Die:#:*" and "Die:7:lava", the literal "Die:" goes first, "#" takes "7", ":" matches
// itself and "*" takes "lava", leaving both empty.
bool AnalyticsCatalogue::MatchesOne(std::string_view pattern, std::string_view name) {
    while (!pattern.empty()) {
        const char token = pattern.front();
        pattern.remove_prefix(1);
        if (token == '#') {
            const size_t n = LevelLength(name);
            if (n == 0) {
                return false;
            }
            name.remove_prefix(n);
        } else if (token == '*') {
            // Any text up to the next ':' (or the end), at least one character.
            const size_t n = std::min(name.find(':'), name.size());
            // An empty stretch is refused, so "buy_cards_" alone does not match "buy_cards_*".
            // When there is no colon, find returns npos and the minimum with the size takes the
            // rest of the name.
            if (n == 0) {
                return false;
            }
            name.remove_prefix(n);
        } else {
            if (name.empty() || name.front() != token) {
                return false;
            }
            name.remove_prefix(1);
        }
    }
    // The pattern is used up here, so leftover text means the name is longer than the pattern
    // allows: "Launch_12b" fails "Launch_#" because "b" remains.
    return name.empty();
}

// The first fitting row wins, which is why "Tutorial:Start" must stay above "Tutorial:*": the
// pattern would also take that name, but with another sender and another sentInChinese value.
const Entry* AnalyticsCatalogue::Find(Service service, std::string_view name,
                                      std::string_view param, std::string_view value) {
    for (const Entry& entry : kEntries) {
        if (entry.service != service || !Matches(entry.pattern, name)) {
            continue;
        }
        // A row without a parameter accepts whatever the caller passes. A row with one needs both
        // parts to agree, so "Share" with "from" and "level" skips the settings row and finds the
        // next, while "Share" with no parameter finds none.
        if (!entry.param.empty() && (entry.param != param || entry.value != value)) {
            continue;
        }
        return &entry;
    }
    return nullptr;
}

}  // namespace game
