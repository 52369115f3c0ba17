/*
 * Holds two fixed tables of section names and colours, each paired with an array of bar pointers
 * that uses the same index. Creating fills the empty entries through the current factory,
 * releasing hands them back and clears them, and the getters read them. The factory belongs in
 * place before the first creation and should stay the same until the release, because both steps
 * use whichever one is set at that moment.
 */
#include "Application/Debug/ProfileSections.h"

const SProfileSection ProfileSections_c_aMatch[ProfileSections_c_iNumMatch] = {
    {"[FrameworkOverall]", 0xFFC000C0},   {"NetworkUpdate", 0xFFFF00FF},       {"SnapShotProcess", 0xFF00FFFF},
    {"BallUpdateFuturePath", 0xFFFF00FF}, {"PlayerAnimUpdate", 0xFF00FFFF},    {"PlayerUpdate", 0xFFFF00FF},
    {"PlayerWidgetUpdate", 0xFF00FFFF},   {"GlowUpdate", 0xFFFF00FF},          {"PowerUpUpdate", 0xFF00FFFF},
    {"GoalNetUpdate", 0xFFFF00FF},        {"BallUpdate", 0xFF00FFFF},          {"PlayerActionUpdate", 0xFFFF00FF},
    {"[BootCampOverall]", 0xFF008000},    {"[AIOverall]", 0xFF008000},         {"UpdateDebug", 0xFFFF0000},
    {"[RenderOverall]", 0xFF000080},      {"RenderPowerUps", 0xFF0000FF},      {"RenderModels", 0xFFC0C000},
    {"RenderPlayerWidgets", 0xFF0000FF},  {"RenderGlows", 0xFFC0C000},         {"RenderPlayers", 0xFF0000FF},
    {"RenderShadows", 0xFF808080},        {"RenderBallTrail", 0xFFC0C000},     {"RenderDynMeshes", 0xFF0000FF},
    {"Render2DOverlays", 0xFFC0C000},     {"RenderPresent", 0xFF0000FF},       {"[WaitFrame]", 0xFF808080},
};

const SProfileSection ProfileSections_c_aFrontEnd[ProfileSections_c_iNumFrontEnd] = {
    {"[UIOverall]", 0xFFC000C0},      {"NetworkUpdate", 0xFFFF00FF},  {"ChatClientUpdate", 0xFF00FF00},
    {"MasterClientUpdate", 0xFFFF0000}, {"GamePeerUpdate", 0xFFFFFF00}, {"[RenderOverall]", 0xFF000080},
    {"RenderPresent", 0xFF0000FF},    {"[WaitFrame]", 0xFF808080},
};

namespace {

const SProfileBarFactory* g_pFactory = nullptr;
void* g_apMatch[ProfileSections_c_iNumMatch] = {};
void* g_apFrontEnd[ProfileSections_c_iNumFrontEnd] = {};

bool Create(const SProfileSection* table, void** bars, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        // Entries already made are kept, so calling again after a failure goes on from the first
        // gap.
        if (bars[i]) continue;
        // Without a factory the table entry's own address serves as the mark: it is never null, so
        // creation cannot fail that way.
        bars[i] = g_pFactory ? g_pFactory->Create(table[i].m_szName, table[i].m_uColour)
                             : const_cast<SProfileSection*>(&table[i]);
        if (!bars[i]) return false;
    }
    return true;
}

void Release(void** bars, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        // Marks made without a factory own nothing and are just cleared. Clearing also makes a
        // second release harmless.
        if (bars[i] && g_pFactory) g_pFactory->Release(bars[i]);
        bars[i] = nullptr;
    }
}

} // namespace

void SetProfileBarFactory(const SProfileBarFactory* factory) { g_pFactory = factory; }

bool CreateMatchProfileSections() { return Create(ProfileSections_c_aMatch, g_apMatch, ProfileSections_c_iNumMatch); }
void ReleaseMatchProfileSections() { Release(g_apMatch, ProfileSections_c_iNumMatch); }
bool CreateFrontEndProfileSections() {
    return Create(ProfileSections_c_aFrontEnd, g_apFrontEnd, ProfileSections_c_iNumFrontEnd);
}
void ReleaseFrontEndProfileSections() { Release(g_apFrontEnd, ProfileSections_c_iNumFrontEnd); }

void* GetMatchProfileSection(int32_t index) {
    // An index outside the table, such as -1 or 27, gets the same null as a bar not yet made.
    return index >= 0 && index < ProfileSections_c_iNumMatch ? g_apMatch[index] : nullptr;
}
void* GetFrontEndProfileSection(int32_t index) {
    return index >= 0 && index < ProfileSections_c_iNumFrontEnd ? g_apFrontEnd[index] : nullptr;
}
