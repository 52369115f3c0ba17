/*
 * Holds the counters, press handling and text copy that the my player and my team screens share.
 * The cool-down, the blink and the badge fade count calls rather than time, so Tick and Step are
 * meant to run once a frame. For tab buttons, ShowSelection notes in m_apLit what it lit, and
 * Update uses that list to unlight exactly those buttons before it reads the presses.
 */
#include "FrontEnd/Screens/MyPlayer/MyScreensCommon.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Application/System/FsEventReport.h"
#include "Application/System/FsSystem.h"
#include "Player/PlayerLevel.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvTextButton.h"

SMyScreensNeighbours MyScreensNeighbours;

bool SBuyDollarsButton::TakePress() {
    // After an accepted press the next 200 ticks still refuse, and the 201st lets a press through.
    // A refused press does not restart the count.
    if (m_iSinceActed <= c_iCoolDown) return false;
    m_iSinceActed = 0;
    return true;
}

bool SBuyDollarsButton::Tick(int32_t balance) {
    ++m_iSinceActed;
    if (balance > 0) return false;
    // The counter runs from 0 to 50: unlit for 0 to 24, lit for 25 to 50. It stands still while
    // the balance is above 0 and goes on from there afterwards.
    m_iFlash = (m_iFlash + 1) % c_iFlashPeriod;
    return m_iFlash >= c_iFlashFrom;
}

void SBuyDollarsButton::Open(const char* screen) {
    const char16_t* url = ApplicationSettings.m_aszWebAddresses[SApplicationSettings::eWebAddress_BuyDollars];
    if (url[0]) {
        // The address carries the log-in digest: it is opened, never logged.
        GotoAccountURL(url);
        FsReportEvent("UI", std::string("Open buy dollars URL (") + screen + ")", 0);
    } else if (!m_bMissingReported) {
        m_bMissingReported = true;
        FsReportEvent("Settings", std::string("BuyDollarsURL is missing from ") + QvConfig.LocalLanguage + ".set!", 0);
    }
}

float LevelUpFill(int64_t earnings) {
    const int32_t level = CPlayerLevel::LevelFromPoints(earnings);
    if (level >= CPlayerLevel::c_iNumLevels - 1) return -1.0f;
    const int64_t from = CPlayerLevel::PointsForLevel(level), to = CPlayerLevel::PointsForLevel(level + 1);
    // Keeps the division below from a zero or negative span.
    if (to <= from) return 0.0f;
    // With thresholds of 1000 and 3000, earnings of 1500 give 500 / 2000 = 0.25.
    const double f = double(earnings - from) / double(to - from);
    return float(f < 0 ? 0 : f > 1 ? 1 : f);
}

SPremiumBadge::SStep SPremiumBadge::Step(bool premium) {
    SStep s{false, false, 0};
    // The countdown holds its value while the player is not premium.
    if (!premium) return s;
    if (m_iCountdown > 0) {
        --m_iCountdown;
        s.bStamp = m_iCountdown == c_iStampFrame;
    }
    if (m_iCountdown < c_iStampFrame) {
        s.bVisible = true;
        // The first visible frame has countdown 175, and 175 + 80 = 255 just fills the alpha byte;
        // a larger sum would overflow it. The countdown stops at 0, so the badge stays visible at
        // alpha 80.
        s.uColour = (uint32_t(m_iCountdown + c_iMinAlpha) << 24) | 0xFF0000u;
    }
    return s;
}

void CopyCut(char16_t* to, int32_t units, const char16_t* from) {
    // Unit by unit through bytes: `from` may lie misaligned in a packed record.
    int32_t i = 0;
    // One unit is kept for the terminator: 4 units and "ABCDE" give "ABC". A null source gives an
    // empty text. `units` must be at least 1, since the terminator is written in every case.
    for (; from && i < units - 1; ++i) {
        char16_t c;
        std::memcpy(&c, reinterpret_cast<const uint8_t*>(from) + sizeof c * size_t(i), sizeof c);
        if (c == 0) break;
        to[i] = c;
    }
    to[i] = 0;
}

void STabButtonPresses::Update(QvDialogBoxInst* dialog, QvTextButtonInst* const* tabs, int32_t count,
                               QvTextButtonInst* buy) {
    for (QvTextButtonInst*& b : m_apLit) {
        if (b) b->IsSelected = false;
        b = nullptr;
    }
    dialog->Update();
    const auto pressed = [](const QvTextButtonInst* b) { return b && b->IsVisible && b->IsEnabled && b->Fires(); };
    // All slots are written, so those from `count` on read as not pressed.
    for (int32_t i = 0; i < c_iMaxTabs; ++i) m_abTabs[i] = i < count && pressed(tabs[i]);
    m_bBuyDollars = pressed(buy);
}

void STabButtonPresses::ShowSelection(QvTextButtonInst* const* tabs, int32_t count, int32_t current, int32_t alsoLit,
                                      QvTextButtonInst* buy) {
    int32_t n = 0;
    const auto light = [&](QvTextButtonInst* b) {
        // A button that is already selected takes no slot, so a tab that is both current and
        // `alsoLit` is noted once.
        if (!b || b->IsSelected) return;
        b->IsSelected = true;
        m_apLit[n++] = b;
    };
    if (current >= 0 && current < count) light(tabs[current]);
    if (alsoLit >= 0 && alsoLit < count) light(tabs[alsoLit]);
    if (buy && buy->IsVisible) light(buy);
}
