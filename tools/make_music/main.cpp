// make_music renders every score content/music/<name>.json into content/music/<name>.ogg.
// Run it by hand after changing a score (the Ogg files are committed); it writes the same bytes
// for the same score. With --levels it prints each track's level over time instead (RMS and
// peak per two seconds, in dBFS), to see a mix's shape without listening.
#include "tools/make_music/OggWriter.h"
#include "tools/make_music/Renderer.h"
#include "tools/make_music/Score.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

// Vorbis quality: plenty for synthesized parts, and small files in the repository.
constexpr float kQuality = 0.2f;
constexpr double kLevelWindow = 2.0;

double Db(double v) {
    return 20.0 * std::log10(std::max(v, 1e-6));
}

void PrintLevels(const std::vector<float>& s) {
    size_t window = static_cast<size_t>(kLevelWindow * music::Renderer::kRate) * 2;
    for (size_t at = 0; at < s.size(); at += window) {
        double sum = 0.0, peak = 0.0;
        size_t end = std::min(s.size(), at + window);
        for (size_t i = at; i < end; ++i) {
            sum += static_cast<double>(s[i]) * s[i];
            peak = std::max(peak, static_cast<double>(std::abs(s[i])));
        }
        std::printf("  %5.1f s  rms %6.1f  peak %6.1f\n",
                    static_cast<double>(at) / 2 / music::Renderer::kRate,
                    Db(std::sqrt(sum / static_cast<double>(end - at))), Db(peak));
    }
    std::printf("  seam: last %.4f %.4f, first %.4f %.4f\n", s[s.size() - 2], s[s.size() - 1], s[0],
                s[1]);
}

}  // namespace

int main(int argc, char** argv) {
    bool levels = argc == 3 && std::strcmp(argv[1], "--levels") == 0;
    if (argc != 2 && !levels) {
        std::cerr << "usage: make_music [--levels] CONTENT_MUSIC_DIR\n";
        return 2;
    }
    std::filesystem::path folder = argv[argc - 1];
    std::vector<std::filesystem::path> scores;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".json") {
            scores.push_back(entry.path());
        }
    }
    std::sort(scores.begin(), scores.end());
    for (const auto& path : scores) {
        try {
            std::ifstream in(path);
            music::Score score =
                music::Score::Parse(nlohmann::json::parse(in, nullptr, true, true));
            std::vector<float> samples = music::Renderer::Render(score);
            if (levels) {
                std::printf("%s\n", path.filename().c_str());
                PrintLevels(samples);
                continue;
            }
            std::vector<uint8_t> bytes =
                music::OggWriter::Encode(samples, music::Renderer::kRate, kQuality);
            std::filesystem::path target = path;
            target.replace_extension(".ogg");
            std::ofstream(target, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            std::printf("%s: %.1f s, %zu bytes\n", target.filename().c_str(),
                        static_cast<double>(samples.size()) / 2 / music::Renderer::kRate,
                        bytes.size());
        } catch (const std::exception& e) {
            std::cerr << path.string() << ": " << e.what() << "\n";
            return 1;
        }
    }
    return 0;
}
