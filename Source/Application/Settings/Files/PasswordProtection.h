#pragma once
// The remembered password of "Login.set" is never stored in the clear: it is
// sealed (XSalsa20-Poly1305) under a random key that belongs to the user, kept
// in its own 0600 file, and stored as hexadecimal text. Another user, or the
// same user without the key file, cannot open it: such a value counts as no
// password. Passwords are padded to a fixed size, so the text does not tell
// their length.
#include <cstdint>
#include <string>

namespace Settings {

constexpr int c_iPasswordLength = 15;

// The hexadecimal text for the password (at most 15 characters kept). Makes
// the key file when there is none (or the one there is not trustworthy: not
// a regular file of this user, readable by others, or of the wrong size).
// Empty when the key cannot be had or sealing fails; an empty password gives
// an empty text.
std::u16string ProtectPassword(const char16_t* password, const std::string& keyPath);

// The password sealed in the text, into out[16]; false (and out empty) when it
// cannot be opened with this user's key.
bool UnprotectPassword(const char16_t* text, const std::string& keyPath, char16_t (&out)[c_iPasswordLength + 1]);

} // namespace Settings
