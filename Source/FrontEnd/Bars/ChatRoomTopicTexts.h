#pragma once
// The chat rooms' topic names. Main thread only.
#include <cstdint>

// By the room's topic.
struct SChatRoomTopicTexts {
    static constexpr int32_t c_iNumTopics = 3;
    const char16_t* m_apszTexts[c_iNumTopics] = {};
    void Localise();
    const char16_t* Text(int32_t topic) const { return topic >= 0 && topic < c_iNumTopics ? m_apszTexts[topic] : u""; }
};

extern SChatRoomTopicTexts ChatRoomTopicTexts;
