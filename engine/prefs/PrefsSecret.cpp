#include "engine/prefs/PrefsSecret.h"

#include "engine/core/Log.h"
#include "engine/data/ContentError.h"

#include <fmt/format.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

namespace engine {
namespace {

// The key of the config file, or nothing when there is no file. A file that is there but holds
// no usable key is an error: sealing with a fallback key would make every saved obscured value
// read as tampered, and the next save would overwrite them.
std::optional<std::string> ReadConfig(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) {
        return std::nullopt;
    }
    auto fail = [&](const std::string& what) { return ContentError(file.string(), "", "", what); };
    if (ec) {
        throw fail(ec.message());
    }
    if (!fs::is_regular_file(status)) {
        throw fail("not a file");
    }
    std::string text;
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            throw fail("cannot be opened");
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure& e) {
        throw fail(std::string("cannot be read: ") + e.what());
    }
    nlohmann::json config = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (config.is_discarded() || !config.is_object()) {
        throw fail("not a JSON object");
    }
    auto found = config.find("obscuredKey");
    if (found == config.end() || !found->is_string() || found->get<std::string>().empty()) {
        throw ContentError(file.string(), "", "obscuredKey", "expected a string that is not empty");
    }
    return found->get<std::string>();
}

// The SHA-256 of `text` in lower-case hex, or nothing if libcrypto fails.
std::optional<std::string> Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        return std::nullopt;
    }
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        fmt::format_to(std::back_inserter(hex), "{:02x}", digest[i]);
    }
    return hex;
}

}  // namespace

std::string PrefsSecret::Resolve(const std::filesystem::path& contentDir,
                                 const std::filesystem::path& dataDir) {
    if (const char* fromEnvironment = std::getenv(kEnvironmentVariable);
        fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    std::filesystem::path configFile = contentDir / kConfigFile;
    if (std::optional<std::string> fromConfig = ReadConfig(configFile)) {
        return *fromConfig;
    }
    Log::Warning("prefs: no obscured key in ${} or {}; using one derived from the data folder {}",
                 kEnvironmentVariable, configFile.string(), dataDir.string());
    return DerivedFromFolder(dataDir);
}

std::optional<std::string> PrefsSecret::FromConfig(const std::filesystem::path& contentDir) {
    return ReadConfig(contentDir / kConfigFile);
}

std::string PrefsSecret::DerivedFromFolder(const std::filesystem::path& dataDir) {
    // Absolute and normalised, so "./data" and "/home/me/data" give one key.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(dataDir, error);
    if (error) {
        absolute = dataDir;
    }
    std::filesystem::path normal = absolute.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) {
        normal = normal.parent_path();  // "/data/" and "/data" are one folder
    }
    std::string text = "glubbara prefs folder key: " + normal.string();
    if (std::optional<std::string> hashed = Sha256Hex(text)) {
        return *hashed;
    }
    // Still one key per folder, only not the one earlier runs sealed with.
    ERR_clear_error();
    Log::Error("prefs: libcrypto could not hash the data folder's path; using the path itself");
    return text;
}

}  // namespace engine
