#pragma once
// Spoken lines: a sound Type paired with its subtitle text. The Type file
// (Speech/<name>.spe) holds the sound Type's name or "NULL", a blank line, the
// text length, a new line, the quoted UTF-16 text of at most that many
// characters and a new line; the binary form holds the same fields in order.
#include <cstdint>

#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvSoundType;
struct QvSpeechSystem;
extern QvSpeechSystem QvSpeech;

struct QvSpeechType : QvTypeRecord<QvSpeechType, QvNoInst, QvSpeechSystem, QvSpeech> {
    QvSoundType* m_pSoundType = nullptr; // one reference held; may be null
    int32_t m_iTextLength = 0;           // characters the text block holds
    char16_t* m_pText = nullptr;         // owned: m_iTextLength units and a terminator

    QvSpeechType() = default;
    QvSpeechType(const QvSpeechType&) = delete;
    QvSpeechType& operator=(const QvSpeechType&) = delete;
    ~QvSpeechType(); // releases the sound Type and frees the text

    // An empty text block of `length` characters (CreateType with a length).
    bool Allocate(int32_t length);
    bool Load();
    bool Save() const;
};

struct QvSpeechSystem : QvKindSystem<QvSpeechSystem, QvSpeechType> {
    static constexpr const char* c_szKind = "QvSpeech";
    static constexpr auto c_pTypeDir = &QvConfigSystem::SpeechTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::SpeechTypeExt;
};
