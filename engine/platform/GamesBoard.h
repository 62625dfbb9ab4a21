#pragma once

#include "engine/platform/GamesService.h"
#include "engine/platform/Instant.h"

#include <string>
#include <vector>

namespace engine {

// One score as it was posted: who, the value, when.
struct GamesPostedScore {
    std::string userId;
    std::int64_t value = 0;
    Instant time;
};

// How the offline services rank a board: times, so the lower value is the better; a player
// counts once, with their best value of the span.
class GamesBoard {
public:
    // The first moment of the span that holds `now`, in UTC: the day's midnight, the week's
    // Monday midnight, or the beginning of time.
    static Instant SpanStart(GamesTimeSpan span, Instant now);

    // Each user's best score posted from `since` on (equal values: the earlier first, then by
    // id, so a ranking never depends on the order rows were read), ranked from 1.
    static std::vector<GamesScore> Rank(const std::vector<GamesPostedScore>& posted, Instant since);
};

}  // namespace engine
