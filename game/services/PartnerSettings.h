#pragma once

#include <string>

namespace game {

// The platform family the build runs as, and the partner deal's install-report settings, read
// from content/config/partner.json (a missing file or key keeps the defaults: the Android
// family, no report address). Read once, on first use.
class PartnerSettings {
public:
    enum class Platform { Android, iOS, amazon };

    Platform platform = Platform::Android;
    // The partner's affiliate tracking service, e.g. "https://partner.example"; empty: none.
    std::string reportAddress;
    // A 6-digit and a 4-digit number, as the deal gives them.
    std::string offerId;
    std::string affId;

    static const PartnerSettings& Current();
    // Replaces what was read (tests, or a host that knows better).
    static void Set(const PartnerSettings& settings);
    // Forgets what was read, so that the next use reads the file again.
    static void Reload();

    // Reads a settings file; a missing one gives the defaults, a bad one logs and gives them.
    static PartnerSettings Read(const std::string& path);
};

}  // namespace game
