#pragma once

#include <span>
#include <string_view>

namespace game {

// Every analytics event the game sends, with the component that sends it and whether it still
// goes while the language is Chinese. Names built from a level, a slot or a cause are patterns:
// '#' stands for a level number, '*' for any text without a ':'; '|' separates the names a row
// offers in its stead.
class AnalyticsCatalogue {
public:
    enum class Service { Event, Design };

    struct Entry {
        Service service;
        std::string_view pattern;
        // The parameter that tells two rows of one name apart ("from" of "Share"), with its
        // value; empty when the name alone decides.
        std::string_view param;
        std::string_view value;
        // The registered component type that sends it, and the operation it sends it from;
        // no operation when a hook of the engine sends it (start, trigger, death).
        std::string_view sender;
        std::string_view operation;
        // Another type without which it cannot be sent (the ad mediation for rewarded videos);
        // empty when the sender is enough.
        std::string_view needs;
        bool sentInChinese;
    };

    static std::span<const Entry> Entries();
    // The first row that an event matches (rows are ordered so that an exact name comes before
    // a pattern that would also take it), or null for an event unknown to the catalogue.
    static const Entry* Find(Service service, std::string_view name, std::string_view param = {},
                             std::string_view value = {});
    static bool Matches(std::string_view pattern, std::string_view name);

private:
    static bool MatchesOne(std::string_view pattern, std::string_view name);
};

}  // namespace game
