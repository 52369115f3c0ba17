#pragma once
// One HTTP download read like a file: the received bytes (the response header
// first, as the server sent it, then the body) are buffered as libcurl hands
// them over and taken from the front by Read. Every reader is driven through
// one libcurl multi handle, made on the first Open and kept for the life of
// the process. Main thread only.
#include <cstddef>
#include <cstdint>
#include <curl/curl.h>

constexpr uint32_t UrlFile_c_uiPerformTimeoutMs = 10000;
constexpr uint32_t UrlFile_c_uiSocketWaitMs = 60000;
constexpr long UrlFile_c_lConnectTimeoutMs = 10000;
// A patch may be large, but no transfer may hang for ever.
constexpr long UrlFile_c_lTotalTimeoutMs = 60L * 60L * 1000L;

class CUrlFile {
public:
    // Starts the download and waits (at most 10000 ms) for the first bytes;
    // null when nothing arrived by then or the transfer ended without any.
    // Only http and https are fetched; redirects are not followed. The mode is
    // accepted for form's sake ("r").
    static CUrlFile* Open(const char* url, const char* mode);

    // Up to size x count bytes into destination; answers the number of whole
    // items copied (0 once the transfer has ended and everything was taken).
    size_t Read(void* destination, size_t size, size_t count);

    // Ends the transfer and frees the reader.
    void Close();

    bool IsRunning() const { return !m_bDone; }
    // After the end: whether libcurl completed the transfer without error (a
    // connection that broke off mid-body is not complete).
    bool IsComplete() const { return m_bDone && m_eResult == CURLE_OK; }
    size_t GetHeldBytes() const { return m_uiHeld; }

    static size_t WriteCallback(char* data, size_t size, size_t count, void* reader);

private:
    CUrlFile() = default;
    ~CUrlFile();
    CUrlFile(const CUrlFile&) = delete;
    CUrlFile& operator=(const CUrlFile&) = delete;

    // curl_multi_perform once more, then every finished transfer is told.
    static bool Perform();
    void Detach();

    CURL* m_pEasy = nullptr;
    uint8_t* m_pBuffer = nullptr;
    size_t m_uiBufferSize = 0;
    size_t m_uiHeld = 0;
    bool m_bDone = false;
    CURLcode m_eResult = CURLE_OK;
};
