#pragma once
// How a surface is drawn: culling, blending and alpha test, a fixed-function
// lighting material, up to eight textures, four free data values and an
// optional effect. Before a draw an Inst either sets the fixed-function states
// and texture stages from its fields or fills its effect's parameters; after
// it a reset puts the device back into the engine's neutral state. Materials
// are Insts only, each owned by the mesh, model, sprite or other kind that
// made it, from a ".mtl" file or embedded in its own asset file.
//
// Texture slots in the fixed-function path: 0 base texture, 1 bump map
// (environment-mapped bump), 2 environment map (camera-space reflection),
// 3, 5 and 6 further modulating layers; 4 and 7 reach effects only. Effects
// get slot i as "g_Texture%d".
//
// Main thread only.
#include <cstdint>

#include "Platform/Graphics/Device/GraphicsTypes.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvMaterialSystem;
extern QvMaterialSystem QvMaterial;

struct QvMaterialInst : QvInstRecord<QvMaterialInst, QvNoType, QvMaterialSystem, QvMaterial> {
    static constexpr int c_iMaxTextures = 8;
    static constexpr int c_iMaxDataValues = 4;

    bool m_bWireframe = false; // a debugging aid, never stored in files
    bool m_bTwoSided = false;
    bool m_bEmissiveFromVertexColour = false;
    bool m_bSpecular = false;
    bool m_bAlphaBlend = false;
    bool m_bAlphaTest = false;
    uint8_t m_uAlphaRef = 0;
    Platform::Graphics::Material m_Material = {}; // colours red, green, blue, alpha in memory
    int32_t m_iTextureCount = 0;
    QvTextureType* m_pTextures[c_iMaxTextures] = {}; // counted references
    int32_t m_iDataCount = 0;
    float m_fDataValues[c_iMaxDataValues] = {};
    QvEffectType* m_pEffect = nullptr; // a counted reference

    ~QvMaterialInst();
    bool Load();
    bool LoadData();
    bool SaveData() const;
    bool Save() const;

    // Reference setters: the old Type's Refs - 1, the new one's + 1.
    void SetTextureType(int slot, QvTextureType* type);
    void SetTexture0Type(QvTextureType* type) { SetTextureType(0, type); }
    void SetTexture1Type(QvTextureType* type) { SetTextureType(1, type); }
    void SetTexture2Type(QvTextureType* type) { SetTextureType(2, type); }
    void SetTexture3Type(QvTextureType* type) { SetTextureType(3, type); }
    void SetTexture4Type(QvTextureType* type) { SetTextureType(4, type); }
    void SetTexture5Type(QvTextureType* type) { SetTextureType(5, type); }
    void SetTexture6Type(QvTextureType* type) { SetTextureType(6, type); }
    void SetTexture7Type(QvTextureType* type) { SetTextureType(7, type); }
    void SetEffectType(QvEffectType* type);
    // Loads with MIP maps into the slot (the slot's old Type loses its reference).
    bool LoadTextureType(int slot, const char* name);
    bool LoadTexture0Type(const char* name) { return LoadTextureType(0, name); }
    bool LoadTexture1Type(const char* name) { return LoadTextureType(1, name); }
    bool LoadTexture2Type(const char* name) { return LoadTextureType(2, name); }
    bool LoadTexture3Type(const char* name) { return LoadTextureType(3, name); }
    bool LoadEffectType(const char* name);

    void SetFixedFunctionStates() const;
    void SetEffectParameters() const;
    void SetReflectionEffectParameters() const;
    void SetRefractionEffectParameters() const;
    void SetShadowEffectParameters() const;
    // Passes without a material colour (depth, shadow volumes).
    void SetBasicStates() const;

private:
    void SetCullAndFill() const;
};

struct QvMaterialSystem : QvKindSystem<QvMaterialSystem, QvNoType, QvMaterialInst> {
    static constexpr const char* c_szKind = "QvMaterial";
    static constexpr auto c_pInstDir = &QvConfigSystem::MaterialInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::MaterialInstExt;

    // The stage the last fixed-function draw gave the environment map, -1 for none.
    int32_t m_iEnvironmentMapStage = -1;

    bool LoadInst(QvMaterialInst*& out, const char* name);
    // Copies every field but the name; references move through the setters.
    void CopyInst(QvMaterialInst* destination, const QvMaterialInst* source);
    // Only the flags, the alpha test and the lighting material (no textures,
    // data values or effect).
    void CopyStates(QvMaterialInst* destination, const QvMaterialInst* source);
    // The neutral state after a fixed-function draw and after an effect draw.
    void ResetFixedFunctionStates();
    void ResetEffectStates();
};
