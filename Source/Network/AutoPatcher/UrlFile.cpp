/*
 * Turns libcurl's callbacks into blocking reads. Open adds an easy handle to the shared multi
 * handle and waits for the first bytes; Perform then moves all transfers on, WriteCallback appends
 * what arrives to the buffer of the reader concerned, and Read takes it from the front. Because
 * the handle is shared, waiting on one reader can also fill or finish another. A reader lives on
 * the heap and must be given back through Close, after which its pointer is dead.
 */
#include "Network/AutoPatcher/UrlFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "Platform/Clock/Clock.h"

namespace {

CURLM* g_pMulti = nullptr;

CURLM* Multi() {
    static std::once_flag s_Once;
    std::call_once(s_Once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // A failed creation leaves the pointer null, so the next call tries again.
    if (!g_pMulti) g_pMulti = curl_multi_init();
    return g_pMulti;
}

} // namespace

// Frees only the buffer; the easy handle must already be detached, since libcurl still holds a
// pointer to this object until then.
CUrlFile::~CUrlFile() { std::free(m_pBuffer); }

bool CUrlFile::Perform() {
    CURLM* multi = Multi();
    if (!multi) return false;
    const uint32_t start = Platform::TimeMilliseconds();
    int running = 0;
    CURLMcode code;
    do {
        code = curl_multi_perform(multi, &running);
        if (code != CURLM_CALL_MULTI_PERFORM) break;
    } while (Platform::TimeMilliseconds() - start < UrlFile_c_uiPerformTimeoutMs);
    if (code == CURLM_CALL_MULTI_PERFORM) return false;
    // The multi handle is shared: each finished transfer is handed to its own
    // reader.
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CUrlFile* reader = nullptr;
        // Gives back the reader that Open stored with CURLOPT_PRIVATE.
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, (char**)&reader);
        if (reader) {
            reader->m_bDone = true;
            reader->m_eResult = message->data.result;
        }
    }
    return code == CURLM_OK;
}

CUrlFile* CUrlFile::Open(const char* url, const char* /*mode*/) {
    CURLM* multi = Multi();
    if (!multi || !url) return nullptr;
    CUrlFile* reader = new CUrlFile();
    reader->m_pEasy = curl_easy_init();
    if (!reader->m_pEasy) {
        delete reader;
        return nullptr;
    }
    CURL* easy = reader->m_pEasy;
    curl_easy_setopt(easy, CURLOPT_URL, url);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, reader);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CUrlFile::WriteCallback);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reader);
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Zentro");
    // Sends the response head through the write callback ahead of the body;
    // CAutoPatcher::ParseHeader depends on finding it there.
    curl_easy_setopt(easy, CURLOPT_HEADER, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, UrlFile_c_lConnectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, UrlFile_c_lTotalTimeoutMs);
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        delete reader;
        return nullptr;
    }
    // Connecting happens in the background: wait, within the time-out, until
    // the server answers or the transfer ends, so a server that is not there
    // is known here.
    const uint32_t start = Platform::TimeMilliseconds();
    bool ok = Perform();
    // Waits in slices of at most 100 ms so that the time limit is checked often. A short answer
    // may already be complete here, and it still counts as opened because its bytes are held.
    while (ok && reader->m_uiHeld == 0 && !reader->m_bDone &&
           Platform::TimeMilliseconds() - start < UrlFile_c_uiPerformTimeoutMs) {
        int sockets = 0;
        ok = curl_multi_wait(multi, nullptr, 0, 100, &sockets) == CURLM_OK && Perform();
    }
    if (!ok || reader->m_uiHeld == 0) {
        reader->Detach();
        delete reader;
        return nullptr;
    }
    return reader;
}

size_t CUrlFile::Read(void* destination, size_t size, size_t count) {
    if (size == 0 || count == 0 || !destination) return 0;
    const size_t wanted = size * count;
    while (!m_bDone && m_uiHeld < wanted) {
        int sockets = 0;
        if (curl_multi_wait(Multi(), nullptr, 0, (int)UrlFile_c_uiSocketWaitMs, &sockets) != CURLM_OK) break;
        if (!Perform()) break;
    }
    if (m_uiHeld == 0) return 0;
    // Whole items only; a partial item stays for the next read.
    const size_t taken = (m_uiHeld < wanted ? m_uiHeld : wanted) / size * size;
    // With 10 bytes held, a size of 4 and a count of 5, 8 bytes are taken, 2 is returned and 2
    // bytes stay. Fewer bytes than one item give 0.
    if (taken == 0) return 0;
    std::memcpy(destination, m_pBuffer, taken);
    m_uiHeld -= taken;
    if (m_uiHeld == 0) {
        std::free(m_pBuffer);
        m_pBuffer = nullptr;
        m_uiBufferSize = 0;
    } else {
        std::memmove(m_pBuffer, m_pBuffer + taken, m_uiHeld);
    }
    return taken / size;
}

size_t CUrlFile::WriteCallback(char* data, size_t size, size_t count, void* context) {
    CUrlFile* reader = static_cast<CUrlFile*>(context);
    size_t bytes = size * count;
    const size_t room = reader->m_uiBufferSize - reader->m_uiHeld;
    // Grows to just what is needed: with 100 of 120 bytes held, 50 new ones find room for 20, so
    // the buffer becomes 150.
    if (bytes > room) {
        const size_t grown = reader->m_uiBufferSize + (bytes - room);
        uint8_t* buffer = (uint8_t*)std::realloc(reader->m_pBuffer, grown);
        if (!buffer) {
            std::fputs("callback buffer grow failed\n", stderr);
            bytes = room; // what fits; libcurl ends the transfer as a write error
        } else {
            reader->m_pBuffer = buffer;
            reader->m_uiBufferSize = grown;
        }
    }
    if (bytes) std::memcpy(reader->m_pBuffer + reader->m_uiHeld, data, bytes);
    reader->m_uiHeld += bytes;
    return bytes;
}

void CUrlFile::Detach() {
    if (!m_pEasy) return;
    // libcurl wants the easy handle out of the multi handle before it is cleaned up.
    if (g_pMulti) curl_multi_remove_handle(g_pMulti, m_pEasy);
    curl_easy_cleanup(m_pEasy);
    m_pEasy = nullptr;
}

void CUrlFile::Close() {
    Detach();
    delete this;
}
