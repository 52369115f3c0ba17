// Language tables: loaded whole as a Type, and searched on disk as the open
// language file. The references looked up are the input's own first token
// and a few fixed ones.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvLocal/QvLocal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::EnterScratchDir();
    Fuzz::QuietEngine();
    Fuzz::WriteInput(Fuzz::AssetPath(QvConfig.LocalTypeDir, QvConfig.LocalLanguage, QvConfig.LocalTypeExt), data, size);
    char16_t own[QvLocalPhrase::c_iReferenceSize] = {};
    for (size_t i = 0; i + 1 < QvLocalPhrase::c_iReferenceSize && 2 * i + 1 < size; ++i)
        own[i] = (char16_t)(data[2 * i] | data[2 * i + 1] << 8);
    const char16_t* references[] = {own, u"CN000", u"A", u""};

    QvLocalType* table = nullptr;
    if (QvLocal.LoadType(table, QvConfig.LocalLanguage)) {
        for (const char16_t* r : references) {
            table->FindString(r);
            table->FastFindString(r);
        }
    }
    if (table) table->Release();

    if (QvLocal.OpenLanguageFile()) {
        for (const char16_t* r : references)
            if (QvLocal.FastFindString(r)) QvLocal.ConvertLineBreaks(QvLocal.m_szText);
        QvLocal.CloseLanguageFile();
    }
    QvLocal.FindString(u"CN001");
    return 0;
}
