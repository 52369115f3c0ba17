/*
 * Wraps libsodium's Ed25519 calls and its hexadecimal conversion: the key and signature functions
 * start the library through Ready and check sizes first, because libsodium gets bare pointers and
 * cannot see how long a key or signature buffer is.
 */
#include "PatchSign.h"

#include <sodium.h>

namespace PatchSign {

namespace {
// sodium_init gives 0 on the first start and 1 when already started, so calling this before each
// operation is fine.
bool Ready() { return sodium_init() >= 0; }
} // namespace

bool MakeKeyPair(SKeyPair& out) {
    if (!Ready()) return false;
    out.aPublic.assign(crypto_sign_PUBLICKEYBYTES, 0);
    out.aSecret.assign(crypto_sign_SECRETKEYBYTES, 0);
    return crypto_sign_keypair(out.aPublic.data(), out.aSecret.data()) == 0;
}

bool Sign(const std::vector<uint8_t>& secretKey, const std::string& message, std::vector<uint8_t>& signature) {
    if (!Ready() || secretKey.size() != crypto_sign_SECRETKEYBYTES) return false;
    signature.assign(crypto_sign_BYTES, 0);
    return crypto_sign_detached(signature.data(), nullptr, (const unsigned char*)message.data(), message.size(),
                                secretKey.data()) == 0;
}

bool Verify(const std::vector<uint8_t>& publicKey, const std::string& message, const std::vector<uint8_t>& signature) {
    if (!Ready() || publicKey.size() != crypto_sign_PUBLICKEYBYTES || signature.size() != crypto_sign_BYTES)
        return false;
    return crypto_sign_verify_detached(signature.data(), (const unsigned char*)message.data(), message.size(),
                                       publicKey.data()) == 0;
}

std::string ToHex(const std::vector<uint8_t>& bytes) {
    // sodium_bin2hex also writes a terminating zero: one byte needs 3 characters, and the last is
    // then removed.
    std::string text(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
    text.pop_back();
    return text;
}

bool FromHex(const std::string& text, size_t bytes, std::vector<uint8_t>& out) {
    if (text.size() != bytes * 2) return false;
    out.assign(bytes, 0);
    size_t length = 0;
    const char* end = nullptr;
    if (sodium_hex2bin(out.data(), bytes, text.c_str(), text.size(), nullptr, &length, &end) != 0) return false;
    // A character that is no hexadecimal digit only stops the parser early, so success also needs
    // the full length and the end of the text.
    return length == bytes && end == text.c_str() + text.size();
}

} // namespace PatchSign
