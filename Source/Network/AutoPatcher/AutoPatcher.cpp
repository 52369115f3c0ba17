/*
 * Asks the web service whether the version in the local file is out of date and, if so, hands over
 * to a dialog that drives the download one chunk per call. The shared status tells CheckForUpdate
 * how the dialog ended, and only a finished download goes on to the checks and launch. The
 * announced length taken from the response head outlives the closing of the download, because
 * LaunchPatch compares the file on disk with it. Once a chunk has failed, both handles are closed
 * and the partial file is removed, so a caller must return at once.
 */
#include "Network/AutoPatcher/AutoPatcher.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Application/Reporting/ErrorReporter.h"
#include "Application/Settings/Files/ServiceSettings.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "Application/WebServices/WebClient.h"
#include "Network/AutoPatcher/UrlFile.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Dialog/MessageBox.h"
#include "Platform/Files/FileLookup.h"
#include "Platform/Process/Process.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

CAutoPatcher AutoPatcher;

// CheckForUpdate passes m_szPatchHost straight to the web client, so both sides must agree on the
// buffer size.
static_assert(AutoPatcher_c_iHostNameSize == (int32_t)WebClient_c_uiHostBufferSize);

namespace {

constexpr uint8_t c_aElfMagic[4] = {0x7F, 'E', 'L', 'F'};
// A signature answer is tiny; anything bigger is not one.
constexpr size_t c_uiMaxSignatureResponse = 16384;

void Report(const std::string& text) { ErrorReporter.ReportEventNow("AutoPatcher", text, 0); }

std::string ErrorText(int error) { return std::strerror(error); }

[[noreturn]] void EndProcess(int exitCode) {
    // _Exit runs no static destructors and need not flush stdio, so buffered output is written out
    // first.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

bool StartsWithNoCase(const char* text, size_t length, const char* prefix) {
    // Only the text is lowered, so the prefix must be given in lower case.
    const size_t n = std::strlen(prefix);
    if (length < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// "HTTP/<digit>.<digit> <3 digits>" at the start of the line; 0 when it is not.
int32_t ParseStatusLine(const char* line, size_t length) {
    // The shortest line accepted has 12 characters, such as "HTTP/1.1 200". There the version scan
    // stops at index 8, the blank, and the digits at 9 to 11 give 2, 20, 200. "HTTP/1.1 2000"
    // gives 0, because a fourth digit follows where a blank or the end must be.
    if (length < 12 || std::memcmp(line, "HTTP/", 5) != 0) return 0;
    size_t i = 5;
    while (i < length && (std::isdigit((unsigned char)line[i]) || line[i] == '.')) ++i;
    if (i == 5 || i >= length || line[i] != ' ') return 0;
    ++i;
    if (i + 3 > length) return 0;
    int32_t status = 0;
    for (size_t k = 0; k < 3; ++k) {
        if (!std::isdigit((unsigned char)line[i + k])) return 0;
        status = status * 10 + (line[i + k] - '0');
    }
    if (i + 3 < length && line[i + 3] != ' ') return 0;
    return status;
}

// The value of a Content-Length line; false unless it is a plain decimal
// number that fits 32 bits.
bool ParseContentLength(const char* value, size_t length, uint32_t& out) {
    size_t begin = 0, end = length;
    while (begin < end && IsBlank(value[begin])) ++begin;
    while (end > begin && IsBlank(value[end - 1])) --end;
    // Ten digits are enough for 4294967295, the largest value allowed, and cannot overflow the
    // 64-bit sum. 4294967296 passes here and is refused by the range check below. On failure the
    // output is left untouched.
    if (begin == end || end - begin > 10) return false;
    uint64_t number = 0;
    for (size_t i = begin; i < end; ++i) {
        if (!std::isdigit((unsigned char)value[i])) return false;
        number = number * 10 + (uint64_t)(value[i] - '0');
    }
    if (number > 0xFFFFFFFFull) return false;
    out = (uint32_t)number;
    return true;
}

// "wb+", but never through a link, and private until it has been verified.
FILE* OpenPatchOutput() {
    // The mode counts only when the file is created. It has no execute bit, which LaunchPatch adds
    // after the signature has verified.
    const int fd = ::open(AutoPatcher_c_szPatchFileName, O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, "wb+");
    if (!file) {
        // The close may overwrite errno, which the caller puts in its report.
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

} // namespace

void ShowAutoPatcherMessage(const char* key) {
    // Each char is widened on its own, so keys must be plain ASCII.
    std::u16string wideKey(key, key + std::strlen(key));
    const char16_t* text = FindString(wideKey.c_str());
    Platform::ShowMessageBox(std::u16string(ApplicationSettings.m_szWindowName), std::u16string(text ? text : u""),
                             Platform::MessageBoxIcon::Warning);
}

CAutoPatcher::CAutoPatcher()
    : m_uiGuard1(AutoPatcher_c_uiGuard), m_szPatchHost{}, m_bAutomaticDownload(false), m_bDownloadOpen(false),
      m_eDownloadStatus(eDownloadUpdateStatus_NotStarted), m_pUrlFile(nullptr), m_pOutputFile(nullptr),
      m_uiContentLength(0), m_aBuffer{}, m_uiBytesWritten(0), m_bHeaderParsed(false), m_pfnRunDialog(nullptr),
      m_pfnEndProcess(&EndProcess), m_uiGuard2(AutoPatcher_c_uiGuard) {}

CAutoPatcher::~CAutoPatcher() {
    // The guard words stand before and after the other members; a changed one means something
    // wrote over the object's memory.
    QV_ASSERT(m_uiGuard1 == 0xFDFDFDFD && m_uiGuard2 == 0xFDFDFDFD, "CAutoPatcher m_uiGuard1=%x m_uiGuard2=%x",
              m_uiGuard1, m_uiGuard2);
    CloseDownload();
}

void CAutoPatcher::SetUpdate(const char* host, bool automatic) {
    std::snprintf(m_szPatchHost, sizeof m_szPatchHost, "%s", host ? host : "");
    m_bAutomaticDownload = automatic;
}

void CAutoPatcher::ResetForTest() {
    CloseDownload();
    std::memset(m_szPatchHost, 0, sizeof m_szPatchHost);
    m_bAutomaticDownload = false;
    m_eDownloadStatus = eDownloadUpdateStatus_NotStarted;
    m_uiContentLength = 0;
    m_uiBytesWritten = 0;
    m_bHeaderParsed = false;
    m_pfnRunDialog = nullptr;
    m_pfnEndProcess = &EndProcess;
}

// ---------------------------------------------------------------------------

void CAutoPatcher::DeletePatchFile() {
    try {
        const char* name = AutoPatcher_c_szPatchFileName;
        struct stat st;
        const bool present = ::lstat(name, &st) == 0;
        // Only a file of that name is touched, never what a link points to.
        if (!present)
            Report("SetFileAttributes failed. Error: " + ErrorText(errno));
        else if (S_ISREG(st.st_mode) && ::chmod(name, S_IRUSR | S_IWUSR) != 0)
            Report("SetFileAttributes failed. Error: " + ErrorText(errno));
        // Gives a patch program that has only just ended time to let go of its
        // file. Nothing to wait for when there is no file.
        if (present) Platform::SleepMilliseconds(AutoPatcher_c_uiDeleteWaitMs);
        // Runs even when lstat found nothing; a file that is already gone is the wanted result and
        // is not reported.
        if (::unlink(name) != 0 && errno != ENOENT)
            Report("INVALID_FILE_ATTRIBUTES of patch file error: " + ErrorText(errno));
    } catch (...) {
        Report("Exception occurred when attempting to delete patch file");
    }
}

float CAutoPatcher::ReadVersionFile() {
    FILE* file = Platform::OpenFileNoCase(AutoPatcher_c_szVersionFileName, "rb");
    if (!file) return -1.0f;
    char token[64] = {};
    const bool read = std::fscanf(file, "%63s", token) == 1;
    std::fclose(file);
    if (!read) return 0.0f;
    float version = 0.0f;
    const char* end = token + std::strlen(token);
    // Parsing does not depend on the locale and stops at the first character that is not part of
    // the number, so "1.5b" gives 1.5 and "abc" gives 0.0.
    if (std::from_chars(token, end, version).ec != std::errc()) return 0.0f;
    return version;
}

bool CAutoPatcher::CheckForUpdate() {
    const float version = ReadVersionFile();
    // A negative version stands for a file that could not be opened. A file without a number gives
    // 0.0 and still goes to the server.
    if (version < 0.0f) {
        ShowAutoPatcherMessage("APTEVF");
        Report("cannot read version file");
        return false;
    }
    std::snprintf(m_szPatchHost, sizeof m_szPatchHost, "%s", AutoPatcherSettings.m_szHostName);
    bool automatic = false;
    if (!WebClient.DoesClientNeedPatching(m_szPatchHost, automatic, version)) return true;
    m_bAutomaticDownload = automatic;

    // Clears the outcome of an earlier run: without this a dialog that ends at once could leave an
    // old Finished behind, and the cleared flag makes the first DownloadStep open a new transfer.
    m_eDownloadStatus = eDownloadUpdateStatus_NotStarted;
    m_bDownloadOpen = false;
    if (m_pfnRunDialog) m_pfnRunDialog();
    // The dialog may end in the middle of a transfer, for example when the user cancels, so the
    // reader and the file are released here whatever the status. After a finished or failed
    // download this does nothing more.
    CloseDownload();

    switch (m_eDownloadStatus) {
    case eDownloadUpdateStatus_NotStarted: Report("Error: eDownloadUpdateStatus_NotStarted"); return false;
    case eDownloadUpdateStatus_Error: Report("Error: eDownloadUpdateStatus_Error"); return false;
    case eDownloadUpdateStatus_CancelledByUser: Report("eDownloadUpdateStatus_CancelledByUser"); return false;
    case eDownloadUpdateStatus_ClosedOnDownloadURL: Report("eDownloadUpdateStatus_ClosedOnDownloadURL"); return false;
    case eDownloadUpdateStatus_Downloading:
        // The dialog cannot end while downloading; never run what is half there.
        Report("Error: eDownloadUpdateStatus_Downloading");
        return false;
    case eDownloadUpdateStatus_Finished: break;
    }
    if (LaunchPatch()) {
        // The default function does not return; the return below serves a replacement that does.
        m_pfnEndProcess(0);
        return false;
    }
    ShowAutoPatcherMessage("APTELP");
    return false;
}

// ---------------------------------------------------------------------------

SPatchResponseHeader CAutoPatcher::ParseHeader(const uint8_t* data, size_t size) {
    // For "HTTP/1.1 200 OK", "Content-Length: 5", an empty line and "hello", with CR LF line ends,
    // the lines take 17, 19 and 2 bytes. The result is status 200, length 5 and body offset 38.
    SPatchResponseHeader header;
    const char* text = (const char*)data;
    // Treated as text up to its first zero byte (inside the head there is none).
    size_t limit = 0;
    while (limit < size && text[limit] != '\0') ++limit;

    size_t pos = 0;
    // Each pass reads one head, and the position carries on between passes, so the body offset
    // counts from the start of the data even after a skipped 1xx head. Eight informational heads
    // in a row count as no answer.
    for (int block = 0; block < 8; ++block) {
        header = SPatchResponseHeader();
        bool first = true, lengthSeen = false, lengthBad = false;
        uint32_t length = 0;
        int lines = 0;
        while (pos < limit) {
            size_t end = pos;
            while (end < limit && text[end] != '\n') ++end;
            if (end >= limit) return SPatchResponseHeader{header.iStatus, 0, false, 0}; // the head does not end here
            size_t lineEnd = end;
            if (lineEnd > pos && text[lineEnd - 1] == '\r') --lineEnd;
            const char* line = text + pos;
            const size_t lineLength = lineEnd - pos;
            pos = end + 1;
            if (first) {
                header.iStatus = ParseStatusLine(line, lineLength);
                if (header.iStatus == 0) return SPatchResponseHeader();
                first = false;
                continue;
            }
            if (lineLength == 0) { // the empty line ends the head
                header.bHasBody = true;
                header.uiBodyOffset = pos;
                break;
            }
            if (++lines > 256) return SPatchResponseHeader{header.iStatus, 0, false, 0};
            if (StartsWithNoCase(line, lineLength, "content-length:")) {
                uint32_t value = 0;
                // The 15 is the length of "content-length:". A repeated header with the same value
                // is accepted; a bad or differing one spoils the length for this head, even if a
                // good one follows, and it is then given as 0.
                if (!ParseContentLength(line + 15, lineLength - 15, value) || (lengthSeen && value != length))
                    lengthBad = true;
                length = value;
                lengthSeen = true;
            }
        }
        if (!header.bHasBody) return SPatchResponseHeader{header.iStatus, 0, false, 0};
        header.uiContentLength = lengthSeen && !lengthBad ? length : 0;
        if (header.iStatus >= 200) return header;
        // "100 Continue" and its kind come before the real answer.
    }
    return SPatchResponseHeader();
}

void CAutoPatcher::CloseDownload() {
    if (m_pUrlFile) m_pUrlFile->Close();
    m_pUrlFile = nullptr;
    if (m_pOutputFile) std::fclose(m_pOutputFile);
    m_pOutputFile = nullptr;
    m_bDownloadOpen = false;
}

void CAutoPatcher::FailDownload(const char* messageKey, const std::string& report) {
    // Must be read before CloseDownload clears the pointer. The file is removed only when this
    // download had opened it.
    const bool wroteFile = m_pOutputFile != nullptr;
    CloseDownload();
    // What came is unverified and incomplete; it is not left lying around.
    if (wroteFile) ::unlink(AutoPatcher_c_szPatchFileName);
    ShowAutoPatcherMessage(messageKey);
    Report(report);
    m_eDownloadStatus = eDownloadUpdateStatus_Error;
}

bool CAutoPatcher::WriteBody(const uint8_t* data, size_t size) {
    // The first four body bytes may be spread over several chunks, so the index counts from the
    // start of the body. If the first chunk brings only two of them, the next is compared from the
    // third, 'L'. This comes before the write, so a chunk that does not match never reaches the
    // file.
    for (size_t i = 0; i < size && m_uiBytesWritten + i < sizeof c_aElfMagic; ++i) {
        if (data[i] != c_aElfMagic[m_uiBytesWritten + i]) {
            FailDownload("APTEAV", "Error patch data array values incorrect!");
            return false;
        }
    }
    // Written bytes never exceed the announced length, so the subtraction cannot wrap. With 10000
    // announced and 8000 written, a chunk of 2500 is refused because only 2000 are left.
    if (size > m_uiContentLength - m_uiBytesWritten) {
        FailDownload("APTEND", "Patch data longer than announced! Content-Length: " + std::to_string(m_uiContentLength));
        return false;
    }
    if (size && std::fwrite(data, 1, size, m_pOutputFile) != size) {
        FailDownload("APTEOF", "Error writing patch output file! errno:" + ErrorText(errno));
        return false;
    }
    m_uiBytesWritten += (uint32_t)size;
    return true;
}

void CAutoPatcher::DownloadStep() {
    // The first call connects, opens the file and then goes on to read its first chunk in the same
    // step.
    if (!m_bDownloadOpen) {
        char url[256];
        std::snprintf(url, sizeof url, "http://%s/patch/%s", m_szPatchHost, AutoPatcher_c_szPatchFileName);
        m_pUrlFile = CUrlFile::Open(url, "r");
        if (!m_pUrlFile) {
            ShowAutoPatcherMessage("APTEPS");
            Report("Error connecting to patch server!");
            m_eDownloadStatus = eDownloadUpdateStatus_Error;
            return;
        }
        m_pOutputFile = OpenPatchOutput();
        if (!m_pOutputFile) {
            // The open fails when a link has the patch name or, on Linux, when a program of that
            // name is still running. Deleting removes the name itself, so the second try can
            // create a new file.
            DeletePatchFile();
            m_pOutputFile = OpenPatchOutput();
        }
        if (!m_pOutputFile) {
            const int error = errno;
            CloseDownload();
            ShowAutoPatcherMessage("APTEOF");
            Report("Error opening patch output file! errno:" + ErrorText(error));
            m_eDownloadStatus = eDownloadUpdateStatus_Error;
            return;
        }
        m_uiBytesWritten = 0;
        m_uiContentLength = 0;
        m_bHeaderParsed = false;
        m_bDownloadOpen = true;
    }

    // Read waits until the whole buffer can be filled or the transfer has ended, so a head that
    // fits in 8192 bytes is complete in the first chunk. A response of 20000 bytes comes as 8192,
    // 8192 and 3616, and a fourth call gets 0 and settles the result.
    const size_t got = m_pUrlFile->Read(m_aBuffer, 1, sizeof m_aBuffer);
    if (got == 0) {
        const bool complete = m_pUrlFile->IsComplete();
        if (!m_bHeaderParsed) {
            FailDownload("APTEND", "NULL patch data encountered!");
            return;
        }
        // Both tests are needed: the first catches a transfer that ended in an error, the second a
        // body shorter than its announced length.
        if (!complete || m_uiBytesWritten != m_uiContentLength) {
            FailDownload("APTEPS", "Patch download incomplete: " + std::to_string(m_uiBytesWritten) + " of " +
                                       std::to_string(m_uiContentLength) + " bytes!");
            return;
        }
        // Closing flushes what stdio still holds, so the file has its full size on disk before
        // LaunchPatch measures it.
        CloseDownload();
        m_eDownloadStatus = eDownloadUpdateStatus_Finished;
        return;
    }

    const uint8_t* body = m_aBuffer;
    size_t bodySize = got;
    if (!m_bHeaderParsed) {
        const SPatchResponseHeader header = ParseHeader(m_aBuffer, got);
        // Tested before the status, so an error answer without a usable length is reported as
        // missing data and not by its status number.
        if (header.uiContentLength == 0 || !header.bHasBody) {
            FailDownload("APTEND", "NULL patch data encountered!");
            return;
        }
        if (header.iStatus != 200) {
            FailDownload("APTEPS", "Patch server answered status " + std::to_string(header.iStatus) + "!");
            return;
        }
        m_uiContentLength = header.uiContentLength;
        m_bHeaderParsed = true;
        body = m_aBuffer + header.uiBodyOffset;
        bodySize = got - header.uiBodyOffset;
    }
    // The chunk may end exactly with the head; an empty body part passes and writes nothing.
    if (!WriteBody(body, bodySize)) return;
    m_eDownloadStatus = eDownloadUpdateStatus_Downloading;
}

float CAutoPatcher::GetProgress() const {
    if (m_uiContentLength == 0) return 0.0f;
    return (float)m_uiBytesWritten / (float)m_uiContentLength;
}

// ---------------------------------------------------------------------------

bool CAutoPatcher::FetchSignature(uint8_t (&signature)[64]) {
    char url[256];
    std::snprintf(url, sizeof url, "http://%s/patch/%s", m_szPatchHost, AutoPatcher_c_szSignatureFileName);
    CUrlFile* reader = CUrlFile::Open(url, "r");
    if (!reader) return false;
    std::vector<uint8_t> response;
    uint8_t chunk[4096];
    size_t got;
    while ((got = reader->Read(chunk, 1, sizeof chunk)) > 0) {
        // Checked before the chunk is added, so the collected response never grows beyond the
        // limit.
        if (response.size() + got > c_uiMaxSignatureResponse) {
            reader->Close();
            return false;
        }
        response.insert(response.end(), chunk, chunk + got);
    }
    const bool complete = reader->IsComplete();
    reader->Close();
    const SPatchResponseHeader header = ParseHeader(response.data(), response.size());
    // The order matters: the body offset means something only once the end of the head was found.
    // The announced length and the bytes that really came must both be 64.
    if (!complete || header.iStatus != 200 || !header.bHasBody || header.uiContentLength != sizeof signature ||
        response.size() - header.uiBodyOffset != sizeof signature)
        return false;
    std::memcpy(signature, response.data() + header.uiBodyOffset, sizeof signature);
    return true;
}

bool CAutoPatcher::LaunchPatch() {
    // A repeated call returns 1, which is no failure; only a negative value is.
    if (sodium_init() < 0) {
        Report("Patch not started: the signature check is not available");
        return false;
    }
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    size_t keyLength = 0;
    const char* keyText = ServiceSettings.m_szPatchPublicKey;
    const char* keyEnd = nullptr;
    // The key is 32 bytes, so exactly 64 hex digits are expected. Because an end pointer is
    // passed, sodium_hex2bin leaves it to the caller to notice text it did not parse, hence the
    // test for the closing zero. That pointer is read only after the call has succeeded.
    if (std::strlen(keyText) != 2 * sizeof publicKey ||
        sodium_hex2bin(publicKey, sizeof publicKey, keyText, std::strlen(keyText), nullptr, &keyLength, &keyEnd) != 0 ||
        keyLength != sizeof publicKey || *keyEnd != '\0') {
        Report("Patch not started: no patch public key in the settings");
        return false;
    }

    // The file that is checked is the file that runs: one descriptor for both.
    const int fd = ::open(AutoPatcher_c_szPatchFileName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        Report("Patch not started: the patch file cannot be opened. errno:" + ErrorText(errno));
        return false;
    }
    struct stat st;
    // Ties the file to the download made by this object: without one the length is 0 and nothing
    // is started. It also keeps an empty file away from mmap, which refuses a length of 0.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || m_uiContentLength == 0 ||
        (uint64_t)st.st_size != (uint64_t)m_uiContentLength) {
        ::close(fd);
        Report("Patch not started: the patch file is not the size announced");
        return false;
    }
    void* mapped = ::mmap(nullptr, (size_t)st.st_size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) {
        ::close(fd);
        Report("Patch not started: the patch file cannot be read. errno:" + ErrorText(errno));
        return false;
    }
    const uint8_t* bytes = (const uint8_t*)mapped;
    const bool isProgram = st.st_size >= 4 && std::memcmp(bytes, c_aElfMagic, sizeof c_aElfMagic) == 0;
    uint8_t signature[crypto_sign_BYTES];
    // The signature is requested only for an ELF file, and the buffer is read below only when it
    // was filled.
    const bool haveSignature = isProgram && FetchSignature(signature);
    const bool verified = haveSignature && crypto_sign_verify_detached(signature, bytes, (unsigned long long)st.st_size,
                                                                        publicKey) == 0;
    ::munmap(mapped, (size_t)st.st_size);
    if (!verified) {
        ::close(fd);
        Report(!isProgram       ? "Patch not started: the patch file is not a program"
               : !haveSignature ? "Patch not started: no signature for the patch"
                                : "Patch not started: the patch signature does not verify");
        return false;
    }
    // The file gets its execute right only here, through the descriptor whose contents were just
    // verified.
    if (::fchmod(fd, S_IRWXU) != 0) {
        const int error = errno;
        ::close(fd);
        Report("Returns 0 launching " + std::string(AutoPatcher_c_szPatchFileName) + ". GetLastError " +
               std::to_string(error));
        return false;
    }
    const Platform::SStartProgramResult started = Platform::StartProgramFromFile(fd, {AutoPatcher_c_szPatchFileName});
    ::close(fd);
    if (!started.bStarted) {
        Report("Returns 0 launching " + std::string(AutoPatcher_c_szPatchFileName) + ". GetLastError " +
               std::to_string(started.iError));
        return false;
    }
    Report("Launching Patch ok");
    return true;
}
