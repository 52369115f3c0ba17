// zentro-patchsign: keys and signatures for client patches.
//
//   zentro-patchsign keygen SECRET.key          makes a key pair; the secret key
//                                               is written 0600 as hexadecimal
//                                               text, the public key printed for
//                                               "Services.set" (PatchPublicKey)
//   zentro-patchsign sign SECRET.key PATCH      writes PATCH.sig beside PATCH
//   zentro-patchsign verify PUBLICHEX PATCH     checks PATCH against PATCH.sig
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "PatchSign.h"
#include "Platform/Files/WholeFile.h"

namespace {

bool ReadWhole(const std::string& path, std::string& out) { return Platform::ReadWholeFile(path, out); }

// Never readable by anybody else, not even for a moment; never replaces a file.
bool WriteSecret(const std::string& path, const std::string& text) {
    // O_EXCL makes the open fail when the path already exists. The mode is given at creation, so
    // there is no moment with wider permissions before a later chmod.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A short write counts as a failure, since part of a key is of no use.
    bool ok = ::write(fd, text.data(), text.size()) == (ssize_t)text.size();
    // close() comes first in the expression so that the descriptor is released even after a failed
    // write.
    ok = (::close(fd) == 0) && ok;
    // Reached only when this call created the file, so an older key is never removed here.
    if (!ok) ::unlink(path.c_str());
    return ok;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
        if (!out) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

int Usage() {
    std::cerr << "usage: zentro-patchsign keygen SECRET.key\n"
                 "       zentro-patchsign sign SECRET.key PATCH\n"
                 "       zentro-patchsign verify PUBLICHEX PATCH\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Needed before argv[1] is read into a string.
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "keygen" && argc == 3) {
        PatchSign::SKeyPair keys;
        if (!PatchSign::MakeKeyPair(keys)) {
            std::cerr << "cannot make a key pair\n";
            return 1;
        }
        // The secret key is stored before the public key is printed, so no public key is shown
        // whose secret half was not kept.
        if (!WriteSecret(argv[2], PatchSign::ToHex(keys.aSecret) + "\n")) {
            std::cerr << argv[2] << ": cannot be written (" << std::strerror(errno) << "); an existing file is kept\n";
            return 1;
        }
        std::cout << PatchSign::ToHex(keys.aPublic) << "\n";
        return 0;
    }
    if (command == "sign" && argc == 4) {
        std::string keyText, patch;
        std::vector<uint8_t> secret, signature;
        if (!ReadWhole(argv[2], keyText)) {
            std::cerr << argv[2] << ": cannot be read\n";
            return 1;
        }
        while (!keyText.empty() && (keyText.back() == '\n' || keyText.back() == '\r')) keyText.pop_back();
        // FromHex wants exactly 128 digits, which is why the newline that keygen appends is
        // stripped above.
        if (!PatchSign::FromHex(keyText, PatchSign::c_uiSecretKeyBytes, secret)) {
            std::cerr << argv[2] << ": not a secret key\n";
            return 1;
        }
        // The patch is held in memory as a whole because Sign and Verify take the message in one
        // piece.
        if (!ReadWhole(argv[3], patch)) {
            std::cerr << argv[3] << ": cannot be read\n";
            return 1;
        }
        // The short circuit means that no ".sig" is written when signing fails.
        if (!PatchSign::Sign(secret, patch, signature) || !WriteFile(std::string(argv[3]) + ".sig", signature)) {
            std::cerr << argv[3] << ": cannot be signed\n";
            return 1;
        }
        return 0;
    }
    if (command == "verify" && argc == 4) {
        std::string patch, signatureBytes;
        std::vector<uint8_t> key;
        // The key is decoded before any file is read, so a mistyped key is reported as such and
        // not as a failed signature.
        if (!PatchSign::FromHex(argv[2], PatchSign::c_uiPublicKeyBytes, key)) {
            std::cerr << "not a public key\n";
            return 1;
        }
        if (!ReadWhole(argv[3], patch) || !ReadWhole(std::string(argv[3]) + ".sig", signatureBytes)) {
            std::cerr << argv[3] << ": the patch or its signature cannot be read\n";
            return 1;
        }
        // The length is not tested here: Verify refuses anything but 64 bytes, so a truncated
        // ".sig" ends as a signature that does not verify.
        const std::vector<uint8_t> signature(signatureBytes.begin(), signatureBytes.end());
        if (!PatchSign::Verify(key, patch, signature)) {
            std::cerr << argv[3] << ": signature does not verify\n";
            return 1;
        }
        std::cout << "ok\n";
        return 0;
    }
    // An unknown command or a wrong number of arguments ends here with status 2; failures inside a
    // command give 1.
    return Usage();
}
