/*
 * Looks up club rows by code or index, and draws club emblems through the graphics functions in
 * TeamServices. The look-ups read a constant table and no object state, while the emblem methods
 * share one texture per row and a single sprite. LoadEmblems has to create that sprite before
 * RenderEmblem draws anything, and ReleaseEmblems gives the handles back.
 */
#include "Team/SponsoredTeam.h"

#include <cstdio>

#include "MatchCore/MatchState/GameAssert.h"
#include "Team/TeamServices.h"

// The class gives its members no initial values and relies on this object's static storage, which
// zeroes them: null handles, team 0, not in use. A local instance would start with indeterminate
// values.
CSponsoredTeam SponsoredTeam;

namespace {

constexpr const char* c_szFile = "Source\\Team\\SponsoredTeam";

// Rows with the same colour group clash; each club's alternative colours are
// chosen to stand apart from every other group's home colours.
constexpr SSponsoredTeamRow c_Rows[SponsoredTeam_c_iMaxTeams] = {
    {"xx", u"None", u"None", 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF, 0, 0, "None"},
    {"NR", u"Northbridge Rovers", u"Rovers", 0xFFC81E1E, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFC81E1E, 1, 1, "Northbridge"},
    {"HA", u"Harbour Athletic", u"Athletic", 0xFF1E3CC8, 0xFFFFFFFF, 0xFFFFD700, 0xFF1E3CC8, 2, 2, "Harbour"},
    {"RC", u"Redmoor City", u"City", 0xFFB40A28, 0xFF000000, 0xFF7F7F7F, 0xFFB40A28, 1, 3, "Redmoor"},
    {"ES", u"Eastfield Saints", u"Saints", 0xFFF5F5F5, 0xFF202020, 0xFF202020, 0xFFF5F5F5, 3, 4, "Eastfield"},
    {"WU", u"Westholm United", u"United", 0xFF3264DC, 0xFF0A0A50, 0xFFFF8C00, 0xFF0A0A50, 2, 5, "Westholm"},
    {"GW", u"Greywater Wanderers", u"Wanderers", 0xFF1E8C3C, 0xFFFFFFFF, 0xFF800080, 0xFFFFFFFF, 4, 6, "Greywater"},
    {"KF", u"Kingsford FC", u"Kingsford", 0xFFFFD200, 0xFF000000, 0xFF000000, 0xFFFFD200, 5, 0, "Kingsford"},
    {"OT", u"Oakvale Town", u"Town", 0xFFFAFAF0, 0xFF8B0000, 0xFF8B0000, 0xFFFAFAF0, 3, 1, "Oakvale"},
    {"BA", u"Brightcliff Albion", u"Albion", 0xFF141414, 0xFFFFFFFF, 0xFF00BFFF, 0xFF141414, 6, 2, "Brightcliff"},
    {"SD", u"Stonebay Dynamo", u"Dynamo", 0xFF2E8B57, 0xFFFFD700, 0xFFFFFFFF, 0xFF2E8B57, 4, 3, "Stonebay"},
    {"LR", u"Lakeside Rangers", u"Rangers", 0xFFFFB400, 0xFF1E3CC8, 0xFF1E3CC8, 0xFFFFB400, 5, 4, "Lakeside"},
    {"MV", u"Millvale Vikings", u"Vikings", 0xFF000000, 0xFFFF0000, 0xFFE0E0E0, 0xFF000000, 6, 5, "Millvale"},
};

bool CheckRow(int32_t iTeamIndex, const char* szOperation) {
    GAME_ASSERT(iTeamIndex >= 0 && iTeamIndex < SponsoredTeam_c_iMaxTeams, c_szFile,
                "[CSponsoredTeam::%s] Team index %d out of range!", szOperation, iTeamIndex);
    return iTeamIndex >= 0 && iTeamIndex < SponsoredTeam_c_iMaxTeams;
}

const SSponsoredTeamRow& Row(int32_t iTeamIndex, const char* szOperation) {
    // Both results refer to constant static data, so references and name pointers handed out from
    // here stay valid for the whole run.
    return CheckRow(iTeamIndex, szOperation) ? c_Rows[iTeamIndex] : c_Rows[0];
}

} // namespace

int32_t CSponsoredTeam::GetTeamIndexFromCode(const char* code) {
    if (!code) return 0;
    // The second character is read only when the first is not the end.
    const char c0 = code[0];
    const char c1 = c0 ? code[1] : '\0';
    // The comparison is case-sensitive and ignores anything after two characters: "NRX" finds row
    // 1, while "nr" or a lone "N" matches no row and gives 0.
    for (int32_t r = 0; r < SponsoredTeam_c_iMaxTeams; ++r)
        if (c_Rows[r].szCode[0] == c0 && c_Rows[r].szCode[1] == c1) return r;
    return 0;
}

bool CSponsoredTeam::DoKitsClash(const char* codeA, const char* codeB) {
    // NR and RC are both in group 1 and clash; NR and HA, groups 1 and 2, do not. Unknown codes
    // become row 0, the only row in group 0, so two unknown codes clash with each other but not
    // with a club.
    return c_Rows[GetTeamIndexFromCode(codeA)].iColourGroup == c_Rows[GetTeamIndexFromCode(codeB)].iColourGroup;
}

uint32_t CSponsoredTeam::GetHomeMainColour(int32_t iRow) { return Row(iRow, "GetHomeMainColour").uHomeMainColour; }
uint32_t CSponsoredTeam::GetHomePatternColour(int32_t iRow) {
    return Row(iRow, "GetHomePatternColour").uHomePatternColour;
}
uint32_t CSponsoredTeam::GetAltMainColour(int32_t iRow) { return Row(iRow, "GetAltMainColour").uAltMainColour; }
uint32_t CSponsoredTeam::GetAltPatternColour(int32_t iRow) {
    return Row(iRow, "GetAltPatternColour").uAltPatternColour;
}
const char* CSponsoredTeam::GetTeamName(int32_t iRow) { return Row(iRow, "GetTeamName").szName; }
const char16_t* CSponsoredTeam::GetDisplayName(int32_t iRow) { return Row(iRow, "GetDisplayName").szDisplayName; }
const SSponsoredTeamRow& CSponsoredTeam::GetRow(int32_t iRow) { return Row(iRow, "GetRow"); }

// A null or unknown code selects row 0, the same state as ClearCurrentTeam leaves.
void CSponsoredTeam::SetCurrentTeamFromCode(const char* code) { m_iCurrentTeamIndex = GetTeamIndexFromCode(code); }

void CSponsoredTeam::ClearCurrentTeam() { m_iCurrentTeamIndex = 0; }

bool CSponsoredTeam::LoadEmblems() {
    if (!m_bInUse) return true;
    const STeamServices& gfx = TeamServices;
    // Only these three functions are required for loading; the other sprite functions are tested
    // where they are used and skipped if unfilled.
    if (!gfx.LoadTexture || !gfx.CreateSprite || !gfx.LoadSpriteEffect) return false;

    for (int32_t r = 0; r < SponsoredTeam_c_iMaxTeams; ++r) {
        char name[64];
        // Row 1 gives "SponsoredTeam/Northbridge/Emblem". A name of at most 19 characters makes 40
        // in all, so the buffer has room to spare.
        std::snprintf(name, sizeof(name), "SponsoredTeam/%s/Emblem", c_Rows[r].szName);
        // Overwrites the old handle without releasing it, so call ReleaseEmblems before loading a
        // second time.
        m_pEmblemTextures[r] = gfx.LoadTexture(name, true);
        // Textures loaded before a failure stay in the array, where ReleaseEmblems can still find
        // them.
        if (!m_pEmblemTextures[r]) return false;
    }
    m_pEmblemSprite = gfx.CreateSprite("SponsoredTeam Emblem");
    if (!m_pEmblemSprite) return false;
    if (!gfx.LoadSpriteEffect(m_pEmblemSprite, "SM2_2D_VertCol_BaseTex")) return false;
    // The corners run in the same order as xy in RenderEmblem; change both together or the picture
    // is turned or mirrored.
    const float uv[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    if (gfx.SetSpriteTexCoords) gfx.SetSpriteTexCoords(m_pEmblemSprite, uv);
    return true;
}

void CSponsoredTeam::ReleaseEmblems() {
    // Release before switching in-use off, since afterwards this returns early and the handles
    // stay held.
    if (!m_bInUse) return;
    for (void*& texture : m_pEmblemTextures) {
        if (texture && TeamServices.ReleaseTexture) TeamServices.ReleaseTexture(texture);
        // Clearing each handle lets a repeated call pass over it instead of releasing it twice.
        texture = nullptr;
    }
    if (m_pEmblemSprite && TeamServices.ReleaseSprite) TeamServices.ReleaseSprite(m_pEmblemSprite);
    m_pEmblemSprite = nullptr;
}

void CSponsoredTeam::RenderEmblem(float x, float y, float width, float height, uint32_t colour, int32_t iTeamIndex) {
    GAME_ASSERT(iTeamIndex >= 0 && iTeamIndex < SponsoredTeam_c_iMaxTeams, c_szFile, "Team index %d out of range!",
                iTeamIndex);
    // The null sprite test makes drawing a no-op before loading and after release.
    if (iTeamIndex < 0 || iTeamIndex >= SponsoredTeam_c_iMaxTeams || !m_pEmblemSprite) return;
    const STeamServices& gfx = TeamServices;
    // All teams share the one sprite, so its texture has to be set again before each draw.
    if (gfx.SetSpriteTexture) gfx.SetSpriteTexture(m_pEmblemSprite, m_pEmblemTextures[iTeamIndex]);
    const float right = x + width;
    const float bottom = y + height;
    const float xy[4][2] = {{x, y}, {right, y}, {right, bottom}, {x, bottom}};
    // Only the top byte of colour counts, as the lower three are forced to full: 0x80123456
    // becomes 0x80FFFFFF.
    if (gfx.SetSpriteCorners) gfx.SetSpriteCorners(m_pEmblemSprite, xy, colour | 0xFFFFFFu);
    if (gfx.RenderSprite) gfx.RenderSprite(m_pEmblemSprite);
}
