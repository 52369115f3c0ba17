#include "Application/Settings/Owners/SettingsOwners.h"

#include <cstring>

SApplicationSettings ApplicationSettings;
SAutoPatcherSettings AutoPatcherSettings;
SMatchDebugSettings MatchDebugSettings;
SUserInterfaceSettings UserInterfaceSettings;
SLogInSettings LogInSettings;
SChatTextSettings ChatTextSettings;
SAdManagerSettings AdManagerSettings;
SLanguageBarSettings LanguageBarSettings;
SErrorReporterSettings ErrorReporterSettings;

namespace {

void CopyWide(char16_t* out, int size, const char16_t* text) {
    int i = 0;
    for (; text && text[i] && i < size - 1; ++i) out[i] = text[i];
    out[i] = 0;
}

} // namespace

void SLogInSettings::SetUserName(const char16_t* name) { CopyWide(m_szUserName, c_iNameSize, name); }

void SLogInSettings::SetPassword(const char16_t* password) { CopyWide(m_szPassword, c_iNameSize, password); }

bool SLanguageBarSettings::Append(const char* language) {
    if (m_iNumLanguages < 0 || m_iNumLanguages >= c_iMaxLanguages) return false;
    char* out = m_aszLanguages[m_iNumLanguages];
    std::strncpy(out, language ? language : "", c_iLanguageSize - 1);
    out[c_iLanguageSize - 1] = 0;
    ++m_iNumLanguages;
    return true;
}
