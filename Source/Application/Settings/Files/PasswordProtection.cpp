/*
 * Seals a password with libsodium's secretbox under a key kept in a file, and turns the result
 * into hex text that a settings file can hold. The sealed bytes are nonce, authentication tag,
 * then encrypted password, and both directions rely on that order and on the fixed sizes below.
 * ProtectPassword creates a key when none can be loaded; UnprotectPassword only loads one, since a
 * new key could not open an existing text.
 */
#include "Application/Settings/Files/PasswordProtection.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/Paths/Paths.h"

namespace Settings {

namespace {

constexpr size_t c_iKeySize = crypto_secretbox_KEYBYTES;
constexpr size_t c_iNonceSize = crypto_secretbox_NONCEBYTES;
constexpr size_t c_iMacSize = crypto_secretbox_MACBYTES;
constexpr size_t c_iPlainSize = 2 * (c_iPasswordLength + 1); // UTF-16LE, zero padded
constexpr size_t c_iSealedSize = c_iNonceSize + c_iMacSize + c_iPlainSize;

struct SKey {
    unsigned char aBytes[c_iKeySize];
    // Wipes the key on every way out of the functions that hold one, early returns included.
    ~SKey() { sodium_memzero(aBytes, sizeof aBytes); }
};

bool SodiumReady() {
    // sodium_init answers 1 when the library was already initialised, so only a negative result is
    // a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Only a key that nobody else could have read or planted is used.
bool LoadKey(const std::string& path, SKey& key) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // fstat examines the opened descriptor, so the checks apply to the very file that is read.
    // Mode 0600 passes; 0640 fails because of its group bit.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
              (st.st_mode & 077) == 0 && st.st_size == (off_t)c_iKeySize;
    size_t done = 0;
    while (ok && done < c_iKeySize) {
        ssize_t n = ::read(fd, key.aBytes + done, c_iKeySize - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file ended before a whole key was read, which fails like an error.
        if (n <= 0) ok = false;
        else done += (size_t)n;
    }
    ::close(fd);
    return ok;
}

bool CreateKey(const std::string& path, SKey& key) {
    randombytes_buf(key.aBytes, sizeof key.aBytes);
    return Platform::WriteFileAtomically(path, key.aBytes, sizeof key.aBytes, 0600);
}

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

} // namespace

std::u16string ProtectPassword(const char16_t* password, const std::string& keyPath) {
    if (!password || !password[0] || !SodiumReady()) return u"";
    SKey key;
    if (!LoadKey(keyPath, key) && !CreateKey(keyPath, key)) return u"";

    // Zero-filled to full size, so each sealed text has the same length and does not show how long
    // the password is. Characters beyond c_iPasswordLength are cut.
    unsigned char plain[c_iPlainSize] = {};
    for (int i = 0; i < c_iPasswordLength && password[i]; ++i) {
        plain[2 * i] = (unsigned char)(password[i] & 0xFF);
        plain[2 * i + 1] = (unsigned char)(password[i] >> 8);
    }
    unsigned char sealed[c_iSealedSize];
    // A fresh nonce for each call makes the same password seal to different text every time.
    randombytes_buf(sealed, c_iNonceSize);
    int result = crypto_secretbox_easy(sealed + c_iNonceSize, plain, sizeof plain, sealed, key.aBytes);
    sodium_memzero(plain, sizeof plain);
    if (result != 0) return u"";

    static const char digits[] = "0123456789abcdef";
    std::u16string text;
    text.reserve(2 * c_iSealedSize);
    for (unsigned char b : sealed) {
        // High half first: byte 0xA7 becomes "a7".
        text += (char16_t)digits[b >> 4];
        text += (char16_t)digits[b & 15];
    }
    return text;
}

bool UnprotectPassword(const char16_t* text, const std::string& keyPath, char16_t (&out)[c_iPasswordLength + 1]) {
    out[0] = 0;
    if (!text || !SodiumReady()) return false;
    unsigned char sealed[c_iSealedSize];
    size_t i = 0;
    for (; text[i] && i < 2 * c_iSealedSize; ++i) {
        int digit = HexDigit(text[i]);
        if (digit < 0) return false;
        // The first digit assigns and the second is OR-ed in, so the uninitialised array is never
        // read: 'a' stores 0xA0, then '7' makes 0xA7.
        if (i % 2 == 0) sealed[i / 2] = (unsigned char)(digit << 4);
        else sealed[i / 2] |= (unsigned char)digit;
    }
    // Rejects text that is too short or too long; the loop stops at the full size, so a further
    // character shows up here.
    if (i != 2 * c_iSealedSize || text[i] != 0) return false;

    SKey key;
    if (!LoadKey(keyPath, key)) return false;
    unsigned char plain[c_iPlainSize];
    // Fails when the key differs or any sealed byte was changed; out is then still the empty
    // string set at the top.
    if (crypto_secretbox_open_easy(plain, sealed + c_iNonceSize, c_iSealedSize - c_iNonceSize, sealed, key.aBytes) != 0)
        return false;
    int length = 0;
    for (; length < c_iPasswordLength; ++length) {
        char16_t c = (char16_t)(plain[2 * length] | (plain[2 * length + 1] << 8));
        if (!c) break;
        out[length] = c;
    }
    out[length] = 0;
    sodium_memzero(plain, sizeof plain);
    return true;
}

} // namespace Settings
