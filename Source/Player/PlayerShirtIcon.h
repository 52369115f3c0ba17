#pragma once
// Small shirt pictures of each team's kits: the kit manager paints a shirt,
// which is drawn as a shadowed, rimmed silhouette with a white badge on the
// chest, then shrunk into the team's button textures. The front end's
// team-shirt buttons show those textures; screens and overlays draw them as
// icons.
//
// Front end and match set-up only; main thread.
#include <cstdint>

#include "Team/Team.h"

struct QvTextureType;
struct QvSpriteType;
struct QvDynMesh2DType;

class CPlayerShirtIcon {
public:
    static constexpr int32_t c_iShirtSize = 256; // the painted shirt and the drawn picture
    static constexpr int32_t c_iButtonSize = 128;
    static constexpr int32_t c_iNumOutlinePoints = 32;
    static constexpr int32_t c_iNumOutlineTriangles = 32;
    static constexpr int32_t c_iNumCirclePoints = 30;

    // The button textures of one team.
    enum EButton { eButton_Keeper, eButton_PlayerNormal, eButton_PlayerHovered, eButton_PlayerPressed, eButton_NumberOf };

    struct SOutlinePoint {
        float x, y; // in the 256 x 256 square
        float u, v; // into the shirt texture
    };
    // The shirt silhouette: its points and the triangles over them.
    static const SOutlinePoint c_aOutline[c_iNumOutlinePoints];
    static const uint16_t c_aOutlineTriangles[c_iNumOutlineTriangles][3];

    // Targets, meshes and sprites in a fixed order; false at the first that
    // cannot be made.
    bool Load();
    void Release();

    // Paints the team's kit of that type and renders it into its buttons
    // (keeper kit: Keeper; outfield kit: PlayerNormal, PlayerHovered and
    // PlayerPressed, from the plain, brightened and darkened shirt).
    void GenerateShirtButtonTextures(int32_t iTeam, int32_t eKitType);
    // Keeper then outfield kit, team 0 then team 1.
    void GenerateAllShirtButtonTextures();

    // The team's PlayerNormal picture over the rectangle; only the colour's
    // alpha counts.
    void RenderShirtIcon(float x, float y, float width, float height, uint32_t colour, int32_t iTeamIndex);

    QvTextureType* ButtonTexture(int32_t iTeam, EButton eButton) const;
    QvTextureType* PlayerKitTexture() const { return m_pPlayerKit; }
    QvTextureType* GeneratedTexture() const { return m_pGenerated; }
    QvDynMesh2DType* ShirtMesh() const { return m_pShirtMesh; }
    QvDynMesh2DType* CircleMesh() const { return m_pCircleMesh; }

private:
    void RenderShirtIntoButton(QvTextureType* target);
    void BuildShirtMesh();
    void BuildCircleMesh();

    QvTextureType* m_pPlayerKit = nullptr; // write target the shirt is painted into
    QvTextureType* m_pGenerated = nullptr; // render target of the full-size picture
    QvDynMesh2DType* m_pShirtMesh = nullptr;
    QvDynMesh2DType* m_pCircleMesh = nullptr;
    QvSpriteType* m_pGeneratedSprite = nullptr;
    QvTextureType* m_pButtons[CTeam::eNumberOf][eButton_NumberOf] = {};
    QvSpriteType* m_pIconSprite = nullptr;
};

extern CPlayerShirtIcon PlayerShirtIcon;
