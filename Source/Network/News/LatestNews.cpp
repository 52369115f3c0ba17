#include "Network/News/LatestNews.h"

#include <cstdio>
#include <vector>

#include "Application/Utilities/TextChecks.h"
#include "Platform/Paths/Paths.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

SLatestNewsNeighbours LatestNewsNeighbours;
CLatestNews LatestNews;

namespace {

constexpr uint32_t c_uResultOffset = 2;
constexpr uint32_t c_uCountOffset = 3;
constexpr uint32_t c_uTextOffset = 5;

void AnswerHandler(const uint8_t* answer, uint32_t length) { LatestNews.OnAnswer(answer, length); }

} // namespace

std::u16string CLatestNews::ReadCachedFirstLine() {
    std::u16string line;
    FILE* file = std::fopen(LatestNews_c_szCacheFile, "rb");
    if (!file) return line;
    QvReadUnicodeMarker(file); // a missing mark is reported; the text is read all the same
    unsigned char unit[2];
    while (line.size() < LatestNews_c_uMaxFirstLineUnits && std::fread(unit, 1, 2, file) == 2) {
        const char16_t c = (char16_t)(unit[0] | unit[1] << 8);
        line.push_back(c);
        if (c == u'\n') break;
    }
    std::fclose(file);
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] < 32) {
            line.resize(i);
            break;
        }
    }
    return line;
}

bool CLatestNews::BeginRetrieve() {
    // No session table filled means no session.
    if (!LatestNewsNeighbours.SessionID || LatestNewsNeighbours.SessionID() == -1) return false;
    const std::u16string firstLine = ReadCachedFirstLine();
    m_uAnswerReceived = 0;
    m_iResult = LatestNews_c_iTimedOut;
    LatestNewsNeighbours.SendGetLatestNews(firstLine.c_str(), &AnswerHandler);
    return true;
}

void CLatestNews::OnAnswer(const uint8_t* answer, uint32_t length) {
    m_uAnswerReceived = 1;
    if (!answer) return;
    if (length <= c_uResultOffset) {
        m_iResult = LatestNews_c_iInvalidAnswer;
        return;
    }
    m_iResult = answer[c_uResultOffset];
    if (m_iResult != LatestNews_c_iNewText) return;

    // The unit count must fit the answer, and every unit counted must be news
    // text, before anything replaces the cache.
    if (length < c_uTextOffset) {
        m_iResult = LatestNews_c_iInvalidAnswer;
        return;
    }
    uint32_t count = (uint32_t)(answer[c_uCountOffset] | answer[c_uCountOffset + 1] << 8);
    // The master link passes on only answers 5 + count bytes long, so there
    // the count is of bytes; an answer 5 + 2 x count long counts units. The
    // two agree only for an empty text.
    if (count % 2 == 0 && length == c_uTextOffset + count) count /= 2;
    if ((uint64_t)c_uTextOffset + 2ull * count > length) {
        m_iResult = LatestNews_c_iInvalidAnswer;
        return;
    }
    std::u16string text(count, u'\0');
    for (uint32_t i = 0; i < count; ++i)
        text[i] = (char16_t)(answer[c_uTextOffset + 2 * i] | answer[c_uTextOffset + 2 * i + 1] << 8);
    // News text is held to the message-text rule (tab, line feed, carriage
    // return, 32 to 65533); a terminator inside the count fails it too.
    int checked = 0;
    if (!IsValidMessageText(text.c_str(), LatestNews_c_iMaxNewsUnits, &checked) || checked != (int)count + 1) {
        m_iResult = LatestNews_c_iInvalidAnswer;
        return;
    }

    std::vector<uint8_t> bytes;
    bytes.reserve(2 + 2 * (size_t)count);
    bytes.push_back(0xFF);
    bytes.push_back(0xFE);
    bytes.insert(bytes.end(), answer + c_uTextOffset, answer + c_uTextOffset + 2 * (size_t)count);
    // A cache that cannot be written is simply not kept; the old one stays whole.
    (void)Platform::WriteFileAtomically(LatestNews_c_szCacheFile, bytes.data(), bytes.size(), 0644);
}
