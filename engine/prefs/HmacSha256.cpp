#include "engine/prefs/HmacSha256.h"

#include "engine/core/Log.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <string>

namespace engine {
namespace {

// libcrypto queues its reasons; say them all in one line and leave the queue empty.
void LogCryptoFailure(const char* what) {
    std::string reasons;
    while (unsigned long code = ERR_get_error()) {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        reasons += reasons.empty() ? "" : "; ";
        reasons += text;
    }
    Log::Error("prefs: {} failed in libcrypto: {}", what, reasons.empty() ? "no reason" : reasons);
}

const unsigned char* Bytes(std::string_view text) {
    // An empty view may have no data pointer, and a null key would mean "keep the old key".
    static const unsigned char kNothing = 0;
    return text.empty() ? &kNothing : reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

HmacSha256::HmacSha256(std::string_view key) {
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, OSSL_MAC_NAME_HMAC, nullptr);
    if (mac == nullptr) {
        LogCryptoFailure("fetching HMAC");
        return;
    }
    keyed_ = EVP_MAC_CTX_new(mac);
    EVP_MAC_free(mac);  // the context holds its own reference
    if (keyed_ == nullptr) {
        LogCryptoFailure("creating an HMAC context");
        return;
    }
    char digest[] = OSSL_DIGEST_NAME_SHA2_256;
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_end(),
    };
    if (EVP_MAC_init(keyed_, Bytes(key), key.size(), params) != 1) {
        LogCryptoFailure("setting the HMAC key");
        EVP_MAC_CTX_free(keyed_);
        keyed_ = nullptr;
    }
}

HmacSha256::~HmacSha256() {
    EVP_MAC_CTX_free(keyed_);
}

std::optional<HmacSha256::Tag> HmacSha256::Sign(std::string_view message) const {
    if (keyed_ == nullptr) {
        return std::nullopt;
    }
    // Each tag works on its own copy of the keyed state, which leaves this object untouched.
    EVP_MAC_CTX* ctx = EVP_MAC_CTX_dup(keyed_);
    if (ctx == nullptr) {
        LogCryptoFailure("copying the HMAC context");
        return std::nullopt;
    }
    Tag tag;
    std::size_t length = 0;
    bool ok = EVP_MAC_update(ctx, Bytes(message), message.size()) == 1 &&
              EVP_MAC_final(ctx, tag.data(), &length, tag.size()) == 1 && length == tag.size();
    EVP_MAC_CTX_free(ctx);
    if (!ok) {
        LogCryptoFailure("computing an HMAC");
        return std::nullopt;
    }
    return tag;
}

bool HmacSha256::Equal(const Tag& a, const Tag& b) {
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace engine
