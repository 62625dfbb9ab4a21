/*
 * Turns raw score posts into a board for one span of time. SpanStart gives a cut-off instant, and
 * Rank, given such an instant, keeps one post per user and orders what is left. Neither keeps
 * state between calls.
 */
#include "engine/platform/GamesBoard.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

using Days = std::chrono::days;

// 1970-01-01 was a Thursday: three days after a Monday.
constexpr int kEpochDaysAfterMonday = 3;

}  // namespace

Instant GamesBoard::SpanStart(GamesTimeSpan span, Instant now) {
    const auto today = std::chrono::floor<Days>(now);
    switch (span) {
        case GamesTimeSpan::Daily:
            return today;
        case GamesTimeSpan::Weekly: {
            // Day 0 gives (0 + 3) % 7 = 3, so Monday 1969-12-29. Day -4, a Sunday, gives -1, which
            // the second modulo turns into 6.
            const auto days = today.time_since_epoch().count();
            // Floored modulo, so the days before 1970 fall in their own week too.
            const auto sinceMonday = ((days + kEpochDaysAfterMonday) % 7 + 7) % 7;
            return today - Days(sinceMonday);
        }
        case GamesTimeSpan::AllTime:
            break;
    }
    // No time lies before this, so Rank skips nothing.
    return Instant::min();
}

std::vector<GamesScore> GamesBoard::Rank(const std::vector<GamesPostedScore>& posted,
                                         Instant since) {
    // Points into `posted`; rows are copied only at the end.
    std::map<std::string, const GamesPostedScore*> best;
    for (const GamesPostedScore& score : posted) {
        if (score.time < since) {
            continue;
        }
        auto [it, added] = best.try_emplace(score.userId, &score);
        const GamesPostedScore& held = *it->second;
        if (!added &&
            (score.value < held.value || (score.value == held.value && score.time < held.time))) {
            it->second = &score;
        }
    }
    std::vector<const GamesPostedScore*> order;
    order.reserve(best.size());
    for (const auto& [id, score] : best) {
        order.push_back(score);
    }
    std::sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
        if (a->value != b->value) {
            return a->value < b->value;
        }
        if (a->time != b->time) {
            return a->time < b->time;
        }
        return a->userId < b->userId;
    });
    std::vector<GamesScore> ranked;
    ranked.reserve(order.size());
    for (const GamesPostedScore* score : order) {
        // The size is read before the push, so the first row gets 1. Equal values still take
        // consecutive ranks.
        ranked.push_back({score->userId, score->value, std::to_string(score->value),
                          static_cast<int>(ranked.size()) + 1});
    }
    return ranked;
}

}  // namespace engine
