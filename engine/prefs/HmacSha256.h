#pragma once

#include "engine/prefs/Sha256.h"

#include <string_view>

namespace engine {

// HMAC-SHA-256 (RFC 2104) under one key, kept pre-hashed so each tag costs two compressions.
class HmacSha256 {
public:
    explicit HmacSha256(std::string_view key);

    Sha256::Digest Sign(std::string_view message) const;

    static Sha256::Digest Compute(std::string_view key, std::string_view message);

private:
    Sha256 inner_;
    Sha256 outer_;
};

}  // namespace engine
