#pragma once
// Keys and signatures of client patches: Ed25519 (libsodium). The public key
// goes into "Services.set" as PatchPublicKey (64 hexadecimal digits); the
// signature of a patch is published beside it as "<patch>.sig", the 64 raw
// bytes of the detached signature.
#include <cstdint>
#include <string>
#include <vector>

namespace PatchSign {

constexpr size_t c_uiPublicKeyBytes = 32;
constexpr size_t c_uiSecretKeyBytes = 64;
constexpr size_t c_uiSignatureBytes = 64;

struct SKeyPair {
    std::vector<uint8_t> aPublic; // 32 bytes
    std::vector<uint8_t> aSecret; // 64 bytes
};

// False when libsodium cannot start.
bool MakeKeyPair(SKeyPair& out);
// False for a secret key of the wrong size.
bool Sign(const std::vector<uint8_t>& secretKey, const std::string& message, std::vector<uint8_t>& signature);
bool Verify(const std::vector<uint8_t>& publicKey, const std::string& message, const std::vector<uint8_t>& signature);

std::string ToHex(const std::vector<uint8_t>& bytes);
// False unless the text is exactly 2 x bytes hexadecimal digits.
bool FromHex(const std::string& text, size_t bytes, std::vector<uint8_t>& out);

} // namespace PatchSign
