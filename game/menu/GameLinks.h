#pragma once

#include <string_view>

namespace game {

// The publisher's pages the menu opens; the store page names the game's package.
struct GameLinks {
    static constexpr std::string_view kStorePage =
        "https://play.google.com/store/apps/details?id=com.glubbara.game";
    static constexpr std::string_view kSocialPage = "https://www.facebook.com/glubbara.game";
    static constexpr std::string_view kPrivacyPolicy = "https://glubbara.game/privacy";
};

}  // namespace game
