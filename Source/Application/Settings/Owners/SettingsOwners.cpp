/*
 * Defines the global instances of the settings records, which the settings files fill and the
 * owning modules read, and the one record method not written inline.
 */
#include "Application/Settings/Owners/SettingsOwners.h"

#include <cstring>

SApplicationSettings ApplicationSettings;
SAutoPatcherSettings AutoPatcherSettings;
SMatchDebugSettings MatchDebugSettings;
SUserInterfaceSettings UserInterfaceSettings;
SLogInStore LogInStore;
SChatTextSettings ChatTextSettings;
SAdManagerSettings AdManagerSettings;
SLanguageBarSettings LanguageBarSettings;
SErrorReporterSettings ErrorReporterSettings;

bool SLanguageBarSettings::Append(const char* language) {
    if (m_iNumLanguages < 0 || m_iNumLanguages >= c_iMaxLanguages) return false;
    char* out = m_aszLanguages[m_iNumLanguages];
    // strncpy adds no terminator when the text fills its room, so the last byte is set separately;
    // a 25-character name keeps 19.
    std::strncpy(out, language ? language : "", c_iLanguageSize - 1);
    out[c_iLanguageSize - 1] = 0;
    ++m_iNumLanguages;
    return true;
}
