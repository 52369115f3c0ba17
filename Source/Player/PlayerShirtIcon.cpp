/*
 * Turns a painted kit into small shirt pictures and draws them as icons. Load makes the textures,
 * meshes and sprites; GenerateShirtButtonTextures then has PlayerKit paint a shirt into one shared
 * texture, and RenderShirtIntoButton draws it over the outline mesh, adds the badge and shrinks
 * the result into a button texture. Both working textures are reused for each picture, so every
 * painted shirt has to be rendered before the next is painted. RenderShirtIcon only reads the
 * finished outfield picture, so it shows whatever was generated last.
 */
#include "Player/PlayerShirtIcon.h"

#include <cmath>

#include "MatchCore/MatchState/GameAssert.h"
#include "Platform/Graphics/Device/GraphicsTypes.h"
#include "Player/PlayerKit.h"
#include "QvSystem/QvConfig/QvPlainPixelScope.h"
#include "QvSystem/QvDynMesh2D/QvDynMesh2D.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

CPlayerShirtIcon PlayerShirtIcon;

namespace {

constexpr const char* c_szFile = "Source\\Player\\PlayerAvatar\\PlayerShirtIcon";
// Used for the shirt mesh and both sprites, which carry a texture. The badge has none and takes
// the coloured effect.
constexpr const char* c_szTexturedEffect = "SM2_2D_VertCol_BaseTex";
constexpr const char* c_szColouredEffect = "SM2_2D_VertCol";
// In the order of EButton, because Load indexes this table by button.
constexpr const char* c_aszButtonNames[CPlayerShirtIcon::eButton_NumberOf] = {
    "PlayerShirtIcon Keeper", "PlayerShirtIcon PlayerNormal", "PlayerShirtIcon PlayerHovered",
    "PlayerShirtIcon PlayerPressed"};

// The top byte is alpha: 0xC0 is 192 of 255, about 75 per cent black.
constexpr uint32_t c_uShadowColour = 0xC0000000;
constexpr uint32_t c_uBlack = 0xFF000000;
constexpr uint32_t c_uWhite = 0xFFFFFFFF;
// A fan over n points has n - 2 triangles, and the badge has two fans, rim and face: 2 * (30 - 2)
// = 56.
constexpr int32_t c_iNumCircleTriangles = 2 * (CPlayerShirtIcon::c_iNumCirclePoints - 2);

const QvMat4 c_Identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// Maps a position in the 256-unit square to 0..1, so the outline cuts its shape straight out of
// the painted shirt. x = 128 gives u = 0.5.
constexpr float Texel(float p) { return p / 256.0f; }
constexpr CPlayerShirtIcon::SOutlinePoint Point(float x, float y) { return {x, y, Texel(x), Texel(y)}; }

// Rows of the body's two sides, shoulder to hem; the second is the armpit.
constexpr float c_afBodyRows[11] = {45, 95, 110, 125, 140, 155, 170, 185, 200, 214, 228};
// Both sides use the same rows, so point 10 + r on the left and 21 + r on the right share a
// height. Row 1, at y = 95, gives points 11 and 22, where the sleeves meet the body.
constexpr float c_fBodyLeft = 62, c_fBodyRight = 180;

// The four corners of a whole-texture quad, top-left first.
void SetQuad(QvSpriteType* sprite, float x, float y, float width, float height, uint32_t colour) {
    // Writes the first quad only, so the sprite needs room for at least one. The change reaches
    // the screen once UpdateVertBuf has run.
    QvSpriteCorner* c = sprite->m_pQuads[0].m_aCorners;
    c[0] = {x, y, colour, 0.0f, 0.0f};
    c[1] = {x + width, y, colour, 1.0f, 0.0f};
    c[2] = {x + width, y + height, colour, 1.0f, 1.0f};
    c[3] = {x, y + height, colour, 0.0f, 1.0f};
    sprite->m_iCount = 1;
}

// Accepts null and clears the pointer, so Release can follow a Load that failed partway or be
// called twice.
template <class TRecord>
void ReleaseRecord(TRecord*& record) {
    if (record) record->Release();
    record = nullptr;
}

// Reports a bad team through the assert and also returns the verdict, so the caller can leave
// before indexing m_pButtons with it.
bool CheckTeam(int32_t iTeam, const char* szMessage) {
    GAME_ASSERT(iTeam >= 0 && iTeam < CTeam::eNumberOf, c_szFile, szMessage, iTeam);
    return iTeam >= 0 && iTeam < CTeam::eNumberOf;
}

// Into a render target: cleared to transparent black, drawn without the depth test.
template <class TDraw>
void DrawInto(QvTextureType* target, TDraw draw) {
    target->BeginScene();
    QvGraph9.Clear(Platform::Graphics::CLEAR_TARGET | Platform::Graphics::CLEAR_ZBUFFER, 0);
    // Without the depth test, later triangles cover earlier ones, which is what stacks the shirt's
    // layers and puts the badge on top. The test is switched on again before the scene ends.
    QvGraph9.SetZEnable(false);
    draw();
    QvGraph9.SetZEnable(true);
    target->EndScene();
}

} // namespace

// A T-shirt: a V neck between the shoulders, sleeves out to both sides and
// the body's two sides in rows down to the hem.
const CPlayerShirtIcon::SOutlinePoint CPlayerShirtIcon::c_aOutline[c_iNumOutlinePoints] = {
    Point(95, 6),   Point(112, 30), Point(130, 30), Point(147, 6), // neck
    Point(52, 18),  Point(190, 18),                                // shoulders
    Point(5, 85),   Point(28, 112), Point(237, 85), Point(214, 112), // sleeve ends
    Point(c_fBodyLeft, c_afBodyRows[0]),   Point(c_fBodyLeft, c_afBodyRows[1]),
    Point(c_fBodyLeft, c_afBodyRows[2]),   Point(c_fBodyLeft, c_afBodyRows[3]),
    Point(c_fBodyLeft, c_afBodyRows[4]),   Point(c_fBodyLeft, c_afBodyRows[5]),
    Point(c_fBodyLeft, c_afBodyRows[6]),   Point(c_fBodyLeft, c_afBodyRows[7]),
    Point(c_fBodyLeft, c_afBodyRows[8]),   Point(c_fBodyLeft, c_afBodyRows[9]),
    Point(c_fBodyLeft, c_afBodyRows[10]),  Point(c_fBodyRight, c_afBodyRows[0]),
    Point(c_fBodyRight, c_afBodyRows[1]),  Point(c_fBodyRight, c_afBodyRows[2]),
    Point(c_fBodyRight, c_afBodyRows[3]),  Point(c_fBodyRight, c_afBodyRows[4]),
    Point(c_fBodyRight, c_afBodyRows[5]),  Point(c_fBodyRight, c_afBodyRows[6]),
    Point(c_fBodyRight, c_afBodyRows[7]),  Point(c_fBodyRight, c_afBodyRows[8]),
    Point(c_fBodyRight, c_afBodyRows[9]),  Point(c_fBodyRight, c_afBodyRows[10]),
};

// Points 10 .. 20 are the left side, 21 .. 31 the right side, top down.
const uint16_t CPlayerShirtIcon::c_aOutlineTriangles[c_iNumOutlineTriangles][3] = {
    // neck and shoulders
    {4, 0, 1}, {4, 1, 10}, {1, 2, 10}, {2, 21, 10}, {2, 3, 5}, {2, 5, 21},
    // sleeves, each from the shoulder to the armpit
    {4, 6, 7}, {4, 7, 11}, {4, 11, 10}, {5, 8, 9}, {5, 9, 22}, {5, 22, 21},
    // the body, one pair per row
    {10, 21, 22}, {10, 22, 11}, {11, 22, 23}, {11, 23, 12}, {12, 23, 24}, {12, 24, 13}, {13, 24, 25}, {13, 25, 14},
    {14, 25, 26}, {14, 26, 15}, {15, 26, 27}, {15, 27, 16}, {16, 27, 28}, {16, 28, 17}, {17, 28, 29}, {17, 29, 18},
    {18, 29, 30}, {18, 30, 19}, {19, 30, 31}, {19, 31, 20},
};

// On failure, whatever was already made stays in its member until Release.
bool CPlayerShirtIcon::Load() {
    using Platform::Graphics::FMT_A8R8G8B8;
    if (!QvTexture.CreateWriteTargetType(m_pPlayerKit, "PlayerShirtIcon PlayerKit", c_iShirtSize, c_iShirtSize,
                                         FMT_A8R8G8B8, false))
        return false;
    if (!QvTexture.CreateRenderTargetType(m_pGenerated, "PlayerShirtIcon Generated", c_iShirtSize, c_iShirtSize,
                                          FMT_A8R8G8B8, true))
        return false;
    // Room for the outline three times over, as BuildShirtMesh writes three layers: 96 vertices
    // and 96 triangles.
    if (!QvDynMesh2D.CreateType(m_pShirtMesh, "PlayerShirtIcon Shirt", 3 * c_iNumOutlinePoints,
                                3 * c_iNumOutlineTriangles) ||
        !m_pShirtMesh->LoadEffectType(c_szTexturedEffect))
        return false;
    m_pShirtMesh->SetTextureType(m_pPlayerKit);
    if (!QvDynMesh2D.CreateType(m_pCircleMesh, "PlayerShirtIcon Circle", 2 * c_iNumCirclePoints,
                                c_iNumCircleTriangles) ||
        !m_pCircleMesh->LoadEffectType(c_szColouredEffect))
        return false;
    if (!QvSprite.CreateType(m_pGeneratedSprite, "PlayerShirtIcon Generated", 1) ||
        !m_pGeneratedSprite->LoadEffectType(c_szTexturedEffect))
        return false;
    m_pGeneratedSprite->SetTextureType(m_pGenerated);
    // This quad never changes: the whole 256-pixel picture over a 128-pixel button, so each button
    // pixel covers a 2 x 2 block.
    SetQuad(m_pGeneratedSprite, 0.0f, 0.0f, (float)c_iButtonSize, (float)c_iButtonSize, c_uWhite);
    for (auto& team : m_pButtons)
        for (int32_t b = 0; b < eButton_NumberOf; ++b)
            if (!QvTexture.CreateRenderTargetType(team[b], c_aszButtonNames[b], c_iButtonSize, c_iButtonSize,
                                                  FMT_A8R8G8B8, true))
                return false;
    // An empty draw still clears the target, so a button whose kit has not been generated yet is
    // fully transparent.
    for (auto& team : m_pButtons)
        for (QvTextureType* button : team) DrawInto(button, [] {});
    return QvSprite.CreateType(m_pIconSprite, "PlayerShirtIcon ShirtIcon", 1) &&
           m_pIconSprite->LoadEffectType(c_szTexturedEffect);
}

void CPlayerShirtIcon::Release() {
    // The sprites and meshes go before the textures that were set on them.
    ReleaseRecord(m_pIconSprite);
    for (auto& team : m_pButtons)
        for (QvTextureType*& button : team) ReleaseRecord(button);
    ReleaseRecord(m_pGeneratedSprite);
    ReleaseRecord(m_pCircleMesh);
    ReleaseRecord(m_pShirtMesh);
    ReleaseRecord(m_pGenerated);
    ReleaseRecord(m_pPlayerKit);
}

QvTextureType* CPlayerShirtIcon::ButtonTexture(int32_t iTeam, EButton eButton) const {
    // Null for a team or button out of range, and also before Load has made the texture.
    if (iTeam < 0 || iTeam >= CTeam::eNumberOf || eButton < 0 || eButton >= eButton_NumberOf) return nullptr;
    return m_pButtons[iTeam][eButton];
}

void CPlayerShirtIcon::GenerateShirtButtonTextures(int32_t iTeam, int32_t eKitType) {
    if (!CheckTeam(iTeam, "[CPlayerShirtIcon::GenerateShirtButtonTextures] iTeam = %d out of range!")) return;
    // Unlike the team, the kit type is only asserted here; a value that matches neither branch
    // below paints nothing.
    GAME_ASSERT(eKitType >= 0 && eKitType < CTeam::eKitType_NumberOf, c_szFile,
                "[CPlayerShirtIcon::GenerateShirtButtonTextures] eKitType = %d out of range!", eKitType);
    QvTextureType** buttons = m_pButtons[iTeam];
    if (eKitType == CTeam::eKitType_Outfield) {
        // The three looks pass through the same m_pPlayerKit, so painting and rendering must
        // alternate. Painting all three first would leave each button with the pressed look.
        PlayerKit.ConstructShirtTexture(iTeam, eKitType, m_pPlayerKit);
        RenderShirtIntoButton(buttons[eButton_PlayerNormal]);
        PlayerKit.ConstructHoveredShirtTexture(iTeam, eKitType, m_pPlayerKit);
        RenderShirtIntoButton(buttons[eButton_PlayerHovered]);
        PlayerKit.ConstructPressedShirtTexture(iTeam, eKitType, m_pPlayerKit);
        RenderShirtIntoButton(buttons[eButton_PlayerPressed]);
    } else if (eKitType == CTeam::eKitType_Keeper) {
        PlayerKit.ConstructShirtTexture(iTeam, eKitType, m_pPlayerKit);
        RenderShirtIntoButton(buttons[eButton_Keeper]);
    }
}

void CPlayerShirtIcon::GenerateAllShirtButtonTextures() {
    for (int32_t t = 0; t < CTeam::eNumberOf; ++t) {
        GenerateShirtButtonTextures(t, CTeam::eKitType_Keeper);
        GenerateShirtButtonTextures(t, CTeam::eKitType_Outfield);
    }
}

// Writes the outline as three layers in drawing order: the shadow, a black rim and the textured
// shirt. They share one index pattern, shifted by 32 points per layer.
void CPlayerShirtIcon::BuildShirtMesh() {
    QvDynMesh2DVertex* v = m_pShirtMesh->m_pVerts;
    for (int32_t i = 0; i < c_iNumOutlinePoints; ++i) {
        const SOutlinePoint& p = c_aOutline[i];
        // The shadow is the same shape moved 10 right and 20 down; its hem falls at 228 + 20 =
        // 248, still inside the 256-pixel target.
        v[i] = {p.x + 10.0f, p.y + 20.0f, c_uShadowColour, p.u, p.v};
        // Enlarged by 6 per cent about a point near (129, 108), so black shows on every side. The
        // sleeve at x = 5 moves to -2.45 and the one at 237 to 243.47, about 7 pixels outwards
        // each.
        v[c_iNumOutlinePoints + i] = {p.x * 1.06f - 7.75f, p.y * 1.06f - 6.5f, c_uBlack, p.u, p.v};
        v[2 * c_iNumOutlinePoints + i] = {p.x, p.y, c_uWhite, p.u, p.v};
    }
    QvDynMesh2DFace* f = m_pShirtMesh->m_pFaces;
    for (int32_t layer = 0; layer < 3; ++layer)
        for (int32_t t = 0; t < c_iNumOutlineTriangles; ++t)
            for (int k = 0; k < 3; ++k)
                f[layer * c_iNumOutlineTriangles + t].m_auIndices[k] =
                    (uint16_t)(layer * c_iNumOutlinePoints + c_aOutlineTriangles[t][k]);
    // The counts are set before the buffers are filled, and must stay within the sizes given to
    // CreateType in Load.
    m_pShirtMesh->m_iNumVerts = 3 * c_iNumOutlinePoints;
    m_pShirtMesh->m_iNumFaces = 3 * c_iNumOutlineTriangles;
    m_pShirtMesh->UpdateVertBuf();
    m_pShirtMesh->FillIndBuf();
}

// A white ellipse with a black rim on the chest.
void CPlayerShirtIcon::BuildCircleMesh() {
    constexpr int32_t n = c_iNumCirclePoints;
    QvDynMesh2DVertex* v = m_pCircleMesh->m_pVerts;
    for (int32_t k = 0; k < n; ++k) {
        // Starts at the bottom, since y grows downwards: point 0 is (133, 175) on the black
        // ellipse and (133, 169) on the white one. The rim is thus 6 pixels high there and about 5
        // wide at the sides.
        const double a = k * 2.0 * 3.14159265358979323846 / n;
        const float s = (float)std::sin(a), c = (float)std::cos(a);
        v[k] = {133.0f + 40.0f * s, 128.0f + 47.0f * c, c_uBlack, 0.0f, 0.0f};
        v[n + k] = {133.0f + 34.9f * s, 128.0f + 41.0f * c, c_uWhite, 0.0f, 0.0f};
    }
    QvDynMesh2DFace* f = m_pCircleMesh->m_pFaces;
    for (int32_t i = 0; i < n - 2; ++i) {
        // Each fan turns about its own first point, which works because an ellipse is convex. The
        // black fan ends with {0, 28, 29} and the white one with {30, 58, 59}; black comes first
        // so that white covers its middle.
        f[i] = {{0, (uint16_t)(i + 1), (uint16_t)(i + 2)}};
        f[n - 2 + i] = {{(uint16_t)n, (uint16_t)(n + 1 + i), (uint16_t)(n + 2 + i)}};
    }
    m_pCircleMesh->m_iNumVerts = 2 * n;
    m_pCircleMesh->m_iNumFaces = c_iNumCircleTriangles;
    m_pCircleMesh->UpdateVertBuf();
    m_pCircleMesh->FillIndBuf();
}

void CPlayerShirtIcon::RenderShirtIntoButton(QvTextureType* target) {
    // Does nothing while a needed resource is missing, as after a failed Load.
    if (!target || !m_pGenerated || !m_pShirtMesh || !m_pCircleMesh || !m_pGeneratedSprite) return;
    // Mesh coordinates are the target's pixels while a picture is drawn.
    const QvPlainPixelScope pixels;
    BuildShirtMesh();
    BuildCircleMesh();
    // Two passes: the picture is composed at full size first, then drawn as one quad into the
    // button. That scene must be finished before its texture is read by the second.
    DrawInto(m_pGenerated, [this] {
        m_pShirtMesh->Render(c_Identity);
        m_pCircleMesh->Render(c_Identity);
    });
    m_pGeneratedSprite->UpdateVertBuf();
    DrawInto(target, [this] { m_pGeneratedSprite->Render(c_Identity); });
}

void CPlayerShirtIcon::RenderShirtIcon(float x, float y, float width, float height, uint32_t colour,
                                       int32_t iTeamIndex) {
    // A bad team is reported; a missing sprite is passed over silently.
    if (!CheckTeam(iTeamIndex, "Team index %d out of range!") || !m_pIconSprite) return;
    // One sprite serves both teams, so the texture is chosen anew on each call.
    m_pIconSprite->SetTextureType(m_pButtons[iTeamIndex][eButton_PlayerNormal]);
    // The colour channels are forced to white so that the kit keeps its own colours: 0x80FF0000
    // becomes 0x80FFFFFF, a half-transparent shirt without a red tint.
    SetQuad(m_pIconSprite, x, y, width, height, colour | 0x00FFFFFF);
    m_pIconSprite->UpdateVertBuf();
    m_pIconSprite->Render(c_Identity);
}
