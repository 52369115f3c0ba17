/*
 * Loads and saves spoken lines, each a sound reference and a UTF-16 subtitle. Load and Save go
 * through the same fields in the same order, so a change to one needs its match in the other;
 * Allocate supplies the text block that Load fills.
 */
#include "QvSystem/QvSpeech/QvSpeech.h"

#include <new>

#include "QvSystem/QvSound/QvSound.h"

constinit QvSpeechSystem QvSpeech;

QV_REGISTER_LEAK_DUMP(QvSpeech, QvLeakOrder_Device + 52);

QvSpeechType::~QvSpeechType() {
    if (m_pSoundType) m_pSoundType->Release();
    delete[] m_pText;
}

bool QvSpeechType::Allocate(int32_t length) {
    if (length < 0) return false;
    // The empty parentheses zero every unit, so the text starts out empty and terminated. The old
    // text is freed only after this succeeds.
    char16_t* text = new (std::nothrow) char16_t[(size_t)length + 1]();
    if (!text) return false;
    delete[] m_pText;
    m_pText = text;
    m_iTextLength = length;
    return true;
}

bool QvSpeechType::Load() {
    return QvSpeech.LoadTypeFile(*this, [&] {
        // A failed reference still lets the text be read, but the result at the end is false.
        bool ok = QvAssetData.ReadSoundType(m_pSoundType);
        int32_t length = 0;
        if (!QvAssetData.ReadInt(length)) return false;
        if (length < 0) {
            QvDebug.Message("[QvSpeech] (Type Load) Type \"%s\" load failed!", m_szName);
            return false;
        }
        // The length sizes an allocation. The text cannot be longer than the
        // rest of the file, so a larger length is cut to that.
        const size_t at = QvAssetData.TellRead(), size = QvAssetData.ReadFileSize();
        const size_t rest = at < size ? size - at : 0;
        // With 60 bytes left in the file, a stored length of 500 becomes 60.
        if ((size_t)length > rest) length = (int32_t)rest;
        if (!Allocate(length)) return false;
        ok = QvAssetData.ReadQuotedStringX(m_pText, length + 1) && ok;
        return ok;
    });
}

bool QvSpeechType::Save() const {
    return QvSpeech.SaveTypeFile(*this, [&] {
        bool ok = QvAssetData.WriteSoundType(m_pSoundType);
        ok = QvAssetData.WriteDoubleNewLine() && ok;
        ok = QvAssetData.WriteInt(m_iTextLength) && ok;
        ok = QvAssetData.WriteNewLine() && ok;
        ok = QvAssetData.WriteQuotedStringX(m_pText ? m_pText : u"", m_iTextLength + 1) && ok;
        ok = QvAssetData.WriteNewLine() && ok;
        return ok;
    });
}
