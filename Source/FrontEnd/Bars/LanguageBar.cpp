/*
 * Keeps sixteen flag buttons in step with a fixed table of language records and swaps the loaded
 * string table when one is pressed. One index runs through the records, tip keys, buttons and
 * tips, and m_iCurrent is that index for the language in use. Create places the buttons once, from
 * the names appended before it runs; after that the frame methods move the fade, update the
 * widgets, read presses and draw. A press ends in ChangeLanguage, which reloads texts, textures
 * and layout across the front end.
 */
#include "FrontEnd/Bars/LanguageBar.h"

#include <algorithm>
#include <cstring>

#include "Application/Reporting/AssertReporter.h"
#include "Application/Settings/Files/Settings.h"
#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/Strings/MainStringTable.h"
#include "Application/System/FsEventReport.h"
#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvLocal/QvLocal.h"
#include "QvSystem/QvSprite/QvSprite.h"

CLanguageBar LanguageBar;

// A record's position is the language's index everywhere else, so a new one needs its tip key at
// the same place in c_aszTipKeys. Arabic stands at 13 because c_iRightToLeft names that index, and
// record 0 is the fallback for an unknown language. Codes such as cz, gr, jp and kr are not the
// ISO 639 language codes.
const SLanguageRecord CLanguageBar::c_aRecords[c_iNumLanguages] = {
    {"English", u"ENGLISH", "UnitedKingdom", "en"}, {"Spanish", u"ESPAÑOL", "Spain", "es"},
    {"Portuguese", u"PORTUGUÊS", "Brazil", "pt"},   {"French", u"FRANÇAIS", "France", "fr"},
    {"German", u"DEUTSCH", "Germany", "de"},        {"Italian", u"ITALIANO", "Italy", "it"},
    {"Turkish", u"TÜRKÇE", "Turkey", "tr"},         {"Polish", u"POLSKI", "Poland", "pl"},
    {"Czech", u"ČESKÁ", "CzechRepublic", "cz"},     {"Greek", u"ΕΛΛΗΝΙΚΆ", "Greece", "gr"},
    {"Russian", u"РУССКИЙ", "Russia", "ru"},        {"Thai", u"ไทย", "Thailand", "th"},
    {"Vietnamese", u"TIẾNG VIỆT", "Vietnam", "vn"}, {"Arabic", u"العربية", "Arabic", "ar"},
    {"Japanese", u"日本語", "Japan", "jp"},         {"Korean", u"한국어", "SouthKorea", "kr"},
};

const char16_t* const CLanguageBar::c_aszTipKeys[c_iNumLanguages] = {
    u"LBTTDEN", u"LBTTDES", u"LBTTDPT", u"LBTTDFR", u"LBTTDDE", u"LBTTDIT", u"LBTTDTR", u"LBTTDPL",
    u"LBTTDCZ", u"LBTTDGR", u"LBTTDRU", u"LBTTDTH", u"LBTTDVN", u"LBTTDAR", u"LBTTDJP", u"LBTTDKR"};

namespace {
constexpr float c_fButtonStep = 80.0f;
constexpr float c_fButtonWidth = 64.0f;
constexpr float c_fOneRowY = 48.0f, c_fTwoRowsY = 36.0f, c_fRowStep = 72.0f;

// At alpha 4 or less the bar takes no input and is not drawn, so a faded-out button cannot fire.
bool Acts(const QvGUITransition& t) { return t.m_fAlpha > 4.0f; }
} // namespace

CLanguageBar::SLayout CLanguageBar::Layout(const bool available[c_iNumLanguages]) {
    SLayout l;
    const int32_t n = (int32_t)std::count(available, available + c_iNumLanguages, true);
    // Up to eight buttons share one row: n = 8 gives 7 / 8 + 1 = 1, n = 9 gives 8 / 8 + 1 = 2.
    l.m_iRows = n > 0 ? (n - 1) / 8 + 1 : 1;
    // With two rows the upper one takes the odd button: nine split into five and four.
    const int32_t first = l.m_iRows == 1 ? n : std::min(n, (n + 1) / 2);
    int32_t place = 0;
    for (int32_t i = 0; i < c_iNumLanguages; ++i) {
        if (!available[i]) continue;
        const bool secondRow = place >= first;
        const int32_t inRow = secondRow ? n - first : first;
        const int32_t column = secondRow ? place - first : place;
        l.m_abVisible[i] = true;
        // The gap of 16 after the last button is taken off before centring. Eight in a row span 8
        // * 80 - 16 = 624, so the first stands at (1024 - 624) / 2 = 200 and the last at 760; a
        // lower row of four starts at 360.
        l.m_afX[i] = (1024.0f - (inRow * c_fButtonStep - 16.0f)) / 2.0f + column * c_fButtonStep;
        l.m_afY[i] = (l.m_iRows == 1 ? c_fOneRowY : c_fTwoRowsY) + (secondRow ? c_fRowStep : 0.0f);
        // Counts placed buttons only, so an unavailable language leaves no hole in the row.
        ++place;
    }
    return l;
}

// The match is exact and case-sensitive; null and unknown names both give -1.
int32_t CLanguageBar::FindRecord(const char* name) {
    if (!name) return -1;
    for (int32_t i = 0; i < c_iNumLanguages; ++i)
        if (std::strcmp(c_aRecords[i].m_szName, name) == 0) return i;
    return -1;
}

void CLanguageBar::AddAvailableLanguage(const char* name) {
    if (name) LanguageBarSettings.Append(name);
}

bool CLanguageBar::IsLanguageAvailable(const char* name) const {
    if (!name) return false;
    for (int32_t i = 0; i < LanguageBarSettings.m_iNumLanguages; ++i)
        if (std::strncmp(LanguageBarSettings.m_aszLanguages[i], name, SLanguageBarSettings::c_iLanguageSize) == 0)
            return true;
    return false;
}

const char* CLanguageBar::GetAvailableLanguage(int32_t index) const {
    if (index < 0 || index >= LanguageBarSettings.m_iNumLanguages) {
        AssertReporter.SetLocation("Source\\UI\\LanguageBar", __LINE__,
                                   "iIndex >= 0 && iIndex < m_iAvailableLanguages");
        CAssertReporter::Report(AssertReporter.location,
                                "[LanguageBar::GetAvailableLanguage] iIndex = %d out of range!", index);
        // An empty string instead of null lets the caller use the result as text unchecked.
        return "";
    }
    return LanguageBarSettings.m_aszLanguages[index];
}

const char* CLanguageBar::CurrentLanguageCode() const {
    // The atomic is read once, so the range test and the lookup see the same value even if the
    // main thread changes it in between.
    const int32_t current = m_iCurrent;
    return c_aRecords[current >= 0 && current < c_iNumLanguages ? current : 0].m_szCode;
}

// FindRecord's -1 becomes 0 here, which keeps m_iCurrent a valid index for the button array.
void CLanguageBar::SyncCurrentFromConfig() { m_iCurrent = std::max(0, FindRecord(QvConfig.LocalLanguage)); }

bool CLanguageBar::Create() {
    bool available[c_iNumLanguages];
    // Availability is read here and nowhere later, so a name appended after Create gets no visible
    // button.
    for (int32_t i = 0; i < c_iNumLanguages; ++i) available[i] = IsLanguageAvailable(c_aRecords[i].m_szName);
    const SLayout l = Layout(available);
    m_iRows = l.m_iRows;
    for (int32_t i = 0; i < c_iNumLanguages; ++i) {
        // Unavailable languages get a button too, merely invisible, so that button and record
        // indices stay equal. A failure leaves the earlier ones in place for Destroy, which skips
        // nulls.
        if (!UIComponentFactory.CreateLanguageBarTextButton(m_apTypes[i], c_aRecords[i].m_szFlag, m_apButtons[i],
                                                            l.m_afX[i], l.m_afY[i], c_aRecords[i].m_szDisplayName))
            return false;
        m_apButtons[i]->IsVisible = l.m_abVisible[i];
    }
    if (!QvSprite.CreateType(m_pSelector, "LanguageBar Selector", 1) || !m_pSelector->LoadEffectType("SM2_2D_VertCol"))
        return false;
    // The quad starts with no area; UpdateWidgets gives it its place around the current button.
    QvGUISetQuad(m_pSelector->m_pQuads[0], 0, 0, 0, 0, 0, 0, 1, 1, 0x30000000);
    SyncCurrentFromConfig();
    return true;
}

void CLanguageBar::Destroy() {
    for (int32_t i = 0; i < c_iNumLanguages; ++i) {
        if (m_apButtons[i]) m_apButtons[i]->Release();
        m_apButtons[i] = nullptr;
        if (m_apTypes[i]) m_apTypes[i]->Release();
        m_apTypes[i] = nullptr;
    }
    if (m_pSelector) m_pSelector->Release();
    m_pSelector = nullptr;
}

void CLanguageBar::FadeIn() { m_Transition.Set(0, 0, 0); }
void CLanguageBar::Show() { m_Transition.Start(0, ScreenContract::c_iSteps, 0, 0, 255); }
void CLanguageBar::Hide() { m_Transition.Start(0, ScreenContract::c_iSteps, 0, 0, 0); }

// The tips are pointers into the loaded string table, so this has to run again after each change
// of language.
void CLanguageBar::Localise() {
    for (int32_t i = 0; i < c_iNumLanguages; ++i) m_apszTips[i] = MainFastFindString(c_aszTipKeys[i]);
}

void CLanguageBar::Animate() {
    m_Transition.Update();
    // The clamp comes before the cast because converting a negative float to an unsigned integer
    // is undefined. Alpha 128 gives 0x80FFFFFF: white at half strength.
    const uint32_t colour = (uint32_t(std::clamp(m_Transition.m_fAlpha, 0.0f, 255.0f)) << 24) | 0xFFFFFFu;
    for (QvTextButtonInst* b : m_apButtons)
        if (b) b->m_uColour = colour;
}

void CLanguageBar::UpdateWidgets() {
    if (!Acts(m_Transition)) return;
    for (int32_t i = 0; i < c_iNumLanguages; ++i) {
        if (!m_apButtons[i]) continue;
        // The current language's button is disabled, as pressing it would change nothing.
        m_apButtons[i]->IsEnabled = i != m_iCurrent;
        m_apButtons[i]->Update();
    }
    // Indexed without a check: SyncCurrentFromConfig and ChangeLanguage store only values from 0
    // to 15.
    QvTextButtonInst* current = m_apButtons[m_iCurrent];
    if (current && current->IsVisible && m_pSelector) {
        const float x = current->m_Position.x, y = current->m_Position.y;
        // The frame is 80 wide and 72 high, exactly one column and one row step, so it never
        // reaches under a neighbour's frame. A button at (200, 48) gets (192, 40) to (272, 112).
        QvGUISetQuad(m_pSelector->m_pQuads[0], x - 8, y - 8, x + 72, y + 64, 0, 0, 1, 1, 0x30000000);
    }
}

void CLanguageBar::Process() {
    if (!Acts(m_Transition)) return;
    for (int32_t i = 0; i < c_iNumLanguages; ++i)
        if (m_apButtons[i] && m_apButtons[i]->IsVisible && m_apButtons[i]->Fires() && i != m_iCurrent) {
            // The loop ends here because the change lays out and localises the whole front end
            // again; at most one change is made per call.
            ChangeLanguage(i);
            return;
        }
}

void CLanguageBar::UpdateToolTips() {
    if (!Acts(m_Transition)) return;
    for (int32_t i = 0; i < c_iNumLanguages; ++i)
        if (m_apButtons[i] && m_apButtons[i]->IsVisible && m_apButtons[i]->IsMouseOver)
            ScreenContract::SetToolTip(m_apButtons[i], m_apszTips[i]);
}

void CLanguageBar::Render() {
    if (!Acts(m_Transition)) return;
    QvTextButtonInst* current = m_apButtons[m_iCurrent];
    // The selector goes first so that the button is drawn over it.
    if (current && current->IsVisible && m_pSelector) QvGUIDrawSprite(m_pSelector, 1);
    for (QvTextButtonInst* b : m_apButtons)
        if (b && b->IsVisible) b->Render();
}

bool CLanguageBar::ChangeLanguage(int32_t index) {
    if (index < 0 || index >= c_iNumLanguages) return false;
    const SLanguageRecord& r = c_aRecords[index];
    // The texts every object holds point into the loaded table: it goes only
    // once the new one is in hand.
    QvLocalType* incoming = nullptr;
    if (!QvLocal.LoadType(incoming, r.m_szName)) {
        if (incoming) incoming->Release();
        FsReportEvent("Local", std::string("The language table ") + r.m_szName + " cannot be loaded", 0);
        return false;
    }
    char previous[sizeof QvConfig.LocalLanguage];
    std::memcpy(previous, QvConfig.LocalLanguage, sizeof previous);
    // CMainStringTable::Load takes no name, so the configured language has to be switched before
    // the call and put back if it fails.
    std::snprintf(QvConfig.LocalLanguage, sizeof QvConfig.LocalLanguage, "%s", r.m_szName);
    if (!CMainStringTable::Load()) {
        // Cannot happen with the table held; keep the old language whole.
        std::memcpy(QvConfig.LocalLanguage, previous, sizeof previous);
        CMainStringTable::Load();
        incoming->Release();
        FsReportEvent("Local", std::string("The language table ") + r.m_szName + " cannot be loaded", 0);
        return false;
    }
    // This hold on the table may go only after Load has succeeded.
    incoming->Release();
    // The index moves only now, so the failure paths above leave the old code and the old
    // highlighted button in force.
    m_iCurrent = index;
    Settings::ReadLanguageFile();
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    n.LoadAllLocalisedTextures();
    n.RelayoutAll();
    // Every held text is fetched again here, since the pointers taken earlier belong to the
    // previous table.
    n.LocaliseAllTexts();
    n.BuildTickerSegments();
    return true;
}
