#pragma once
// The latest-news cache: the news text is fetched from the master server only
// when it changed, and kept in "Cache/LatestNews.txt" (the UTF-16 mark, then
// the text's units). The request carries the first line of the cached text;
// the server answers 2 when that is still the latest, 1 with a new text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Shared/Seams/Seam.h"

constexpr const char* LatestNews_c_szCacheFile = "Cache/LatestNews.txt";
constexpr size_t LatestNews_c_uMaxFirstLineUnits = 1023;
constexpr int LatestNews_c_iMaxNewsUnits = 65536;

enum : int32_t {
    LatestNews_c_iNewText = 1,
    LatestNews_c_iNoNewText = 2,
    LatestNews_c_iTimedOut = 5,
    LatestNews_c_iInvalidAnswer = 6,
    LatestNews_c_iPending = 7,
};

// What the news cache asks of the online services client.
struct SLatestNewsNeighbours {
    ZENTRO_SEAM_TABLE(LatestNewsNeighbours);
    // CSession: the master session id (-1: none).
    ZENTRO_SEAM(int32_t(), SessionID);
    // CMasterClient request 207 with the cached first line. The handler is
    // called once, with the answer's bytes (result at offset 2), or with null
    // when no answer came.
    ZENTRO_SEAM(void(const char16_t* firstLine, void (*onAnswer)(const uint8_t* answer, uint32_t length)),
                SendGetLatestNews);
};
extern SLatestNewsNeighbours LatestNewsNeighbours;

class CLatestNews {
public:
    // False without a master session; else sends the request, true.
    bool BeginRetrieve();
    // 7 while no answer; else the result (1 new text cached, 2 no news, 5 no
    // answer came, 6 the answer was not valid, or the server's own code).
    int32_t GetResult() const { return m_uAnswerReceived ? m_iResult : LatestNews_c_iPending; }

    void OnAnswer(const uint8_t* answer, uint32_t length);
    // The cached text's first line as the request carries it.
    static std::u16string ReadCachedFirstLine();

private:
    uint8_t m_uAnswerReceived = 0;
    int32_t m_iResult = 0;
};

extern CLatestNews LatestNews;
