#include "tools/make_music/OggWriter.h"
#include "tools/make_music/Renderer.h"
#include "tools/make_music/Score.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace music {
namespace {

const std::string kMusic = std::string(GLUBBARA_CONTENT_DIR) + "/music";

Score Load(const std::filesystem::path& path) {
    std::ifstream in(path);
    return Score::Parse(nlohmann::json::parse(in));
}

std::vector<std::filesystem::path> Scores() {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(kMusic)) {
        if (entry.path().extension() == ".json") {
            out.push_back(entry.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A small score that uses every part, a held note, a chord with its seventh and ambience.
const char* kSmall = R"({
  "tempo": 150, "key": "G", "mode": "minor", "seed": 3,
  "patterns": {"p": {"bars": 2,
    "drums": {"kick": "x...x...x...x...", "snare": "..x...x.", "hat": "xoxoxoxo xoxoxoxo"},
    "bass": "1 - 5, . | 6, - 7, 1",
    "chords": "1 47",
    "lead": "5 - - 3' | 1 . 2 -"}},
  "sections": ["p", "p"],
  "ambience": [{"sound": "wind", "volume": 0.2, "period": 1.5}]
})";

TEST(MusicToolTest, TheSameScoreGivesTheSameBytes) {
    Score score = Score::Parse(nlohmann::json::parse(kSmall));
    std::vector<uint8_t> first = OggWriter::Encode(Renderer::Render(score), Renderer::kRate, 0.2f);
    std::vector<uint8_t> second = OggWriter::Encode(
        Renderer::Render(Score::Parse(nlohmann::json::parse(kSmall))), Renderer::kRate, 0.2f);
    ASSERT_GT(first.size(), 1000u);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(std::equal(first.begin(), first.begin() + 4, "OggS"));
}

// The committed files are what the tool makes of their scores today: nobody edited a score
// and forgot to render it, or the other way round.
TEST(MusicToolTest, CommittedTracksAreTheToolsRenderOfTheirScores) {
    for (const auto& path : Scores()) {
        std::filesystem::path ogg = path;
        ogg.replace_extension(".ogg");
        std::ifstream in(ogg, std::ios::binary);
        ASSERT_TRUE(in) << ogg << " is missing";
        std::vector<uint8_t> committed((std::istreambuf_iterator<char>(in)), {});
        std::vector<uint8_t> rendered =
            OggWriter::Encode(Renderer::Render(Load(path)), Renderer::kRate, 0.2f);
        EXPECT_TRUE(committed == rendered) << ogg.filename() << " differs from its score";
    }
}

float SeamJump(const std::vector<float>& s) {
    return std::max(std::abs(s[s.size() - 2] - s[0]), std::abs(s[s.size() - 1] - s[1]));
}

// How far a loop's end may sit from its start: what the piece itself moves between two
// samples almost everywhere (its 99th percentile, with a little room), far below the click of
// a note cut off mid-swing. Noise moves more than a held tone, so the bound is the piece's own.
float SeamTolerance(const std::vector<float>& s) {
    std::vector<float> steps;
    steps.reserve(s.size());
    for (size_t i = 2; i < s.size(); ++i) {
        steps.push_back(std::abs(s[i] - s[i - 2]));
    }
    auto at = steps.begin() + static_cast<long>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), at, steps.end());
    return std::max(1.5f * *at, 0.005f);
}

// Every shipped loop joins its end to its start without a jump, and stays under its peak.
TEST(MusicToolTest, ShippedLoopsJoinWithoutAJumpAndStayUnderTheirPeak) {
    for (const auto& path : Scores()) {
        Score score = Load(path);
        std::vector<float> s = Renderer::Render(score);
        ASSERT_GT(s.size(), 4u);
        float peak = 0.0f;
        for (float v : s) {
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_LE(peak, std::pow(10.0f, score.peakDb / 20.0f) + 1e-4f) << path.filename();
        EXPECT_GT(peak, 0.1f) << path.filename() << " is near silent";
        if (!score.loop) {
            // A sting rings out to silence instead.
            EXPECT_LT(std::abs(s[s.size() - 2]), 0.01f) << path.filename();
            continue;
        }
        EXPECT_LT(SeamJump(s), SeamTolerance(s)) << path.filename();
    }
}

// A chord held to the very end, over wind: the end is mid-swing, so only the ringing tail
// folded onto the start and the wind's cross-fade make the seam smooth.
TEST(MusicToolTest, ANoteHeldOverTheEndRunsOnIntoTheStart) {
    struct Case {
        const char* name;
        const char* json;
        // Waves end in the trough of a swell, quiet enough that even a hard cut is small.
        bool endsLoud;
    };
    const Case cases[] = {
        {"pad", R"({"tempo": 120, "instruments": {"chords": {"volume": 0.5}},
                    "patterns": {"p": {"chords": "1 - 4 -"}}, "sections": ["p"]})",
         true},
        {"wind", R"({"length": 3, "ambience": [{"sound": "wind", "period": 1.5}]})", true},
        {"waves", R"({"length": 4, "ambience": [{"sound": "waves", "period": 2}]})", false},
    };
    for (const Case& c : cases) {
        Score looped = Score::Parse(nlohmann::json::parse(c.json));
        std::vector<float> s = Renderer::Render(looped);
        float tolerance = SeamTolerance(s);
        EXPECT_LT(SeamJump(s), tolerance) << c.name;
        if (!c.endsLoud) {
            continue;
        }
        // Played once instead, the same piece ends mid-swing and starts from silence: the
        // check would see that jump.
        looped.loop = false;
        std::vector<float> once = Renderer::Render(looped);
        size_t end = s.size();
        float cut = std::max(std::abs(once[end - 2] - once[0]), std::abs(once[end - 1] - once[1]));
        EXPECT_GT(cut, tolerance) << c.name;
    }
}

TEST(MusicToolTest, BadScoresNameTheirFault) {
    struct Case {
        const char* json;
        const char* says;
    };
    const Case cases[] = {
        {R"({"key": "H", "sections": []})", "unknown key"},
        {R"({"mode": "lydian2", "length": 1})", "unknown mode"},
        {R"({"patterns": {"p": {"bars": 2, "bass": "1 2 3"}}, "sections": ["p"]})", "evenly"},
        {R"({"patterns": {"p": {"bass": "8"}}, "sections": ["p"]})", "degree"},
        {R"({"patterns": {"p": {"drums": {"cowbell": "x"}}}, "sections": ["p"]})", "drum"},
        {R"({"patterns": {}, "sections": ["q"]})", "unknown pattern"},
        {R"({"tempo": 100})", "sections or a length"},
        {R"({"length": 4, "ambience": [{"sound": "rain"}]})", "unknown ambience"},
    };
    for (const Case& c : cases) {
        try {
            Score::Parse(nlohmann::json::parse(c.json));
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << c.json << ": " << e.what();
        }
    }
}

TEST(MusicToolTest, DegreesFollowTheKeyAndMode) {
    Score s = Score::Parse(nlohmann::json::parse(R"({
      "key": "A", "mode": "minor", "instruments": {"lead": {"octave": 4}},
      "patterns": {"p": {"lead": "1 3 7, 1' 4# - . 2b", "chords": "57"}}, "sections": ["p"]})"));
    const Pattern& p = s.patterns.at("p");
    std::vector<int> pitches;
    for (const Note& n : p.lead) {
        pitches.push_back(n.pitch);
    }
    // A4 C5 G4 A5 D#5, and Bb4 after a rest.
    EXPECT_EQ(pitches, (std::vector<int>{69, 72, 67, 81, 75, 70}));
    EXPECT_EQ(p.lead[4].length, 2) << "a held note lasts two steps";
    EXPECT_EQ(p.leadSteps, 8);
    ASSERT_EQ(p.chords.size(), 4u) << "a seventh chord stacks four notes";
    // The minor seventh on the fifth degree: E5 G5 B5 D6.
    std::vector<int> chord;
    for (const Note& n : p.chords) {
        chord.push_back(n.pitch);
    }
    EXPECT_EQ(chord, (std::vector<int>{76, 79, 83, 86}));
}

}  // namespace
}  // namespace music
