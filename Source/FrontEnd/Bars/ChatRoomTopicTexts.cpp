/*
 * Looks up each topic's name in the main string table and keeps the pointers for Text.
 */
#include "FrontEnd/Bars/ChatRoomTopicTexts.h"

#include "Application/Strings/MainStringTable.h"

SChatRoomTopicTexts ChatRoomTopicTexts;

void SChatRoomTopicTexts::Localise() {
    // In topic order, since the index is the topic.
    static const char16_t* const c_aszKeys[c_iNumTopics] = {u"CRTTANY", u"CRTTGCH", u"CRTTTGM"};
    for (int32_t i = 0; i < c_iNumTopics; ++i) m_apszTexts[i] = MainFastFindString(c_aszKeys[i]);
}
