#pragma once
// A transport instance whose connections are sealed: every message travels
// encrypted and authenticated over another instance, so log-in digests,
// session keys and machine records never cross in the clear.
//
// Client role: after the inner connection is accepted the client sends
// {120, its ephemeral X25519 public key}; the server answers {121, a sealed
// confirmation}; both derive per-direction session keys against the
// server's long-term key, which the client pins. The caller sees
// ID_CONNECTION_REQUEST_ACCEPTED (server: ID_NEW_INCOMING_CONNECTION) only
// then. Each message then travels as {122, an 8-byte little-endian counter
// of its direction, XChaCha20-Poly1305 ciphertext and tag}.
//
// A frame that does not open, a counter that is not the next one, any other
// id, or no confirmation within 5 s closes the connection: the caller sees
// ID_CONNECTION_ATTEMPT_FAILED while connecting, ID_CONNECTION_LOST after.
// Sealed connections are one ordered stream: every send travels reliable.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Transport/Transport.h"

namespace Platform {

enum : uint8_t {
    SealedTransport_c_uHello = 120,
    SealedTransport_c_uConfirm = 121,
    SealedTransport_c_uFrame = 122,
};

// Id, counter and tag around every sealed message.
inline constexpr uint32_t SealedTransport_c_uFrameOverhead = 1 + 8 + 16;
inline constexpr uint32_t SealedTransport_c_uHandshakeTimeoutMs = 5000;

using SealedKey = std::array<uint8_t, 32>;

// 64 hexadecimal digits to a key; false for anything else.
bool ParseSealedKey(const std::string& hex, SealedKey& key);
// The public half of a long-term secret key.
SealedKey SealedPublicKey(const SealedKey& secretKey);

// The client of servers holding the secret half of serverPublicKey.
std::unique_ptr<ITransportPeer> CreateSealedClientPeer(std::unique_ptr<ITransportPeer> inner,
                                                       const SealedKey& serverPublicKey);
// A server with this long-term secret key.
std::unique_ptr<ITransportPeer> CreateSealedServerPeer(std::unique_ptr<ITransportPeer> inner,
                                                       const SealedKey& secretKey);

// Opens one frame of the given direction key at the expected counter;
// the plaintext into `out` (frame length − overhead bytes). Used by the
// transport and by its fuzz target.
bool OpenSealedFrame(const uint8_t* frame, uint32_t length, const uint8_t key[32], uint64_t expectedCounter,
                     uint8_t* out);

} // namespace Platform
