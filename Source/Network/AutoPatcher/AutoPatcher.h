#pragma once
// Before the client goes online it asks the patch server whether a newer
// client exists; if so it downloads the patch program (or shows where to get
// the new version) and the client ends.
//
// A downloaded patch is run only when everything about it checks out: the
// server answered 200 with a Content-Length, exactly that many bytes were
// written, the file is an ELF program, and its detached Ed25519 signature,
// published beside it as "<patch>.sig", verifies against the public key of
// "Services.set" (PatchPublicKey). Anything less and nothing is started.
//
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class CUrlFile;

enum eDownloadUpdateStatus : int32_t {
    eDownloadUpdateStatus_NotStarted = 0,
    eDownloadUpdateStatus_Downloading = 1,
    eDownloadUpdateStatus_Finished = 2,
    eDownloadUpdateStatus_Error = 3,
    eDownloadUpdateStatus_CancelledByUser = 4,
    eDownloadUpdateStatus_ClosedOnDownloadURL = 5,
};

constexpr uint32_t AutoPatcher_c_uiGuard = 0xFDFDFDFDu;
constexpr int32_t AutoPatcher_c_iHostNameSize = 64;
constexpr size_t AutoPatcher_c_uiBufferSize = 8192;
// The patch program and its signature, in the working folder and under
// "http://<host>/patch/" on the server.
constexpr const char* AutoPatcher_c_szPatchFileName = "ZentroPatch";
constexpr const char* AutoPatcher_c_szSignatureFileName = "ZentroPatch.sig";
constexpr const char* AutoPatcher_c_szVersionFileName = "Version.txt";
constexpr uint32_t AutoPatcher_c_uiDeleteWaitMs = 500;

// What the head of an HTTP response says.
struct SPatchResponseHeader {
    int32_t iStatus = 0;          // 0: no status line
    uint32_t uiContentLength = 0; // 0: none, or not a plain decimal number
    bool bHasBody = false;        // the end of the head was found
    size_t uiBodyOffset = 0;      // where the body starts in the chunk
};

class CAutoPatcher {
public:
    using DialogRunner = void (*)();
    using ProcessEnder = void (*)(int exitCode);

    CAutoPatcher();
    ~CAutoPatcher();
    CAutoPatcher(const CAutoPatcher&) = delete;
    CAutoPatcher& operator=(const CAutoPatcher&) = delete;

    // Removes a patch program left by an earlier update.
    void DeletePatchFile();
    // True: the client may go on. False: it must end. Does not return once a
    // patch was launched (the process ends with exit code 0).
    bool CheckForUpdate();
    // One step of the download (at most 8192 bytes); the dialog calls it once
    // per frame in automatic mode.
    void DownloadStep();
    // Bytes written / content length; 0 while the length is 0.
    float GetProgress() const;
    // The first token of "Version.txt" as a decimal number; -1.0 when the file
    // cannot be opened, 0.0 when it holds no number.
    float ReadVersionFile();
    // Verifies the downloaded patch and starts it; false when any check fails
    // or it cannot be started.
    bool LaunchPatch();

    // The head of a response: status line, the Content-Length header (name in
    // any case, blanks around the value allowed; a value that is not a plain
    // decimal number that fits 32 bits, or two different values, count as
    // none) and the end of the head (an empty line). Informational 1xx heads
    // before the real one are skipped. Never reads past size bytes.
    static SPatchResponseHeader ParseHeader(const uint8_t* data, size_t size);

    // The patcher dialog reads and sets these.
    const char* GetPatchHost() const { return m_szPatchHost; }
    bool IsAutomaticDownload() const { return m_bAutomaticDownload; }
    eDownloadUpdateStatus GetDownloadStatus() const { return m_eDownloadStatus; }
    void SetDownloadStatus(eDownloadUpdateStatus status) { m_eDownloadStatus = status; }
    uint32_t GetBytesWritten() const { return m_uiBytesWritten; }
    uint32_t GetContentLength() const { return m_uiContentLength; }
    bool IsDownloadOpen() const { return m_bDownloadOpen; }

    // The patcher dialog runs through this (start-up installs it); without one
    // the download never starts and the update ends as an error.
    void SetDialogRunner(DialogRunner runner) { m_pfnRunDialog = runner; }
    // How the process ends after a launched patch (tests record instead).
    void SetProcessEnder(ProcessEnder ender) { m_pfnEndProcess = ender; }
    // What the version check answered: the host to download from or to show,
    // and whether to download (the patcher dialog's tests and tools).
    void SetUpdate(const char* host, bool automatic);
    // Back to the state of a new object (tests); guards kept.
    void ResetForTest();
    // Lets tests break a guard word.
    uint32_t* GuardWordForTest(int which) { return which == 1 ? &m_uiGuard1 : &m_uiGuard2; }

private:
    void FailDownload(const char* messageKey, const std::string& report);
    void CloseDownload();
    bool WriteBody(const uint8_t* data, size_t size);
    // The signature from the server; false unless it is exactly 64 bytes with
    // status 200.
    bool FetchSignature(uint8_t (&signature)[64]);

    uint32_t m_uiGuard1;
    char m_szPatchHost[AutoPatcher_c_iHostNameSize];
    bool m_bAutomaticDownload;
    bool m_bDownloadOpen;
    eDownloadUpdateStatus m_eDownloadStatus;
    CUrlFile* m_pUrlFile;
    FILE* m_pOutputFile;
    uint32_t m_uiContentLength;
    uint8_t m_aBuffer[AutoPatcher_c_uiBufferSize];
    uint32_t m_uiBytesWritten;
    bool m_bHeaderParsed;
    DialogRunner m_pfnRunDialog;
    ProcessEnder m_pfnEndProcess;
    uint32_t m_uiGuard2;
};

extern CAutoPatcher AutoPatcher;

// The message boxes of the patcher: the language text of the key, the window
// name as caption, the exclamation sign.
void ShowAutoPatcherMessage(const char* key);
