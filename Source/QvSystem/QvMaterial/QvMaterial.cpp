/*
 * Moves material Insts between asset files, shared edits and the graphics device. LoadData and
 * SaveData walk the same fields in the same order, so a change to one needs its match in the
 * other. Textures and the effect are counted references: loads hand theirs over to the slot, while
 * setters and copies go through QvSetTypeRef. Before a draw the Inst pushes its fields either to
 * the fixed-function stages or to its effect, and the system's matching Reset call afterwards
 * restores the neutral state. Only the environment map's stage is remembered between those two
 * calls, in the global QvMaterial.
 */
#include "QvSystem/QvMaterial/QvMaterial.h"

#include <cmath>

#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvScene/QvSceneView.h"

using namespace Platform::Graphics;

QvMaterialSystem QvMaterial;
QV_REGISTER_LEAK_DUMP(QvMaterial, QvLeakOrder_Device + 17);

namespace {

QvVec4 Vec4(const ColourValue& c) { return QvVec4{c.r, c.g, c.b, c.a}; }

bool ReadColour(ColourValue& c) { return QvAssetData.ReadColourARGB(c); }
bool WriteColour(const ColourValue& c) { return QvAssetData.WriteColourARGB(c, 6, 4); }

// Takes the pointer by reference and nulls it, so that a second call on the same slot does nothing
// and cannot drop the count twice.
template <class TType>
void ReleaseRef(TType*& slot) {
    if (slot) slot->Release();
    slot = nullptr;
}

// An empty slot gives a null texture, which callers pass on so that the slot is set explicitly
// rather than skipped.
Texture* DeviceTexture(const QvTextureType* type) { return type ? type->m_pTex : nullptr; }

} // namespace

// ---------------------------------------------------------------------------

QvMaterialInst::~QvMaterialInst() {
    // Visits all slots, not just the first m_iTextureCount: a reload with a smaller count leaves
    // the references in the higher slots in place.
    for (QvTextureType*& t : m_pTextures) ReleaseRef(t);
    ReleaseRef(m_pEffect);
}

// When only the Load step fails, out still holds the created Inst, so a false result does not mean
// there is nothing to release.
bool QvMaterialSystem::LoadInst(QvMaterialInst*& out, const char* name) {
    if (!CreateInst(out, name)) return false;
    return out->Load();
}

bool QvMaterialInst::Load() {
    return QvMaterial.LoadInstFile(*this, [this] { return LoadData(); });
}

bool QvMaterialInst::Save() const {
    return QvMaterial.SaveInstFile(*this, [this] { return SaveData(); });
}

// Each read stands to the left of "&& ok", so it runs even after an earlier failure and the
// remaining fields are still consumed in order. Only a number out of range stops the load at once,
// and the fields read up to then keep their new values.
bool QvMaterialInst::LoadData() {
    bool ok = QvAssetData.ReadBool(m_bTwoSided);
    ok = QvAssetData.ReadBool(m_bEmissiveFromVertexColour) && ok;
    ok = QvAssetData.ReadBool(m_bSpecular) && ok;
    ok = QvAssetData.ReadBool(m_bAlphaBlend) && ok;
    ok = QvAssetData.ReadBool(m_bAlphaTest) && ok;
    int32_t alphaRef = 0;
    ok = QvAssetData.ReadInt(alphaRef) && ok;
    // Checked before the narrowing cast below, which would turn 256 into 0 without notice.
    if (alphaRef < 0 || alphaRef > 255) {
        QvDebug.Message("[QvMaterial] (Inst LoadData) Inst \"%s\" alpha reference %d is not 0 to 255!", m_szName,
                        alphaRef);
        return false;
    }
    m_uAlphaRef = (uint8_t)alphaRef;
    ok = ReadColour(m_Material.Emissive) && ok;
    ok = ReadColour(m_Material.Ambient) && ok;
    ok = ReadColour(m_Material.Diffuse) && ok;
    ok = ReadColour(m_Material.Specular) && ok;
    ok = QvAssetData.ReadFloat(m_Material.Power) && ok;

    int32_t textures = 0;
    ok = QvAssetData.ReadInt(textures) && ok;
    // The count bounds the loop that writes m_pTextures, so a value such as 9 must be refused
    // before it is stored.
    if (textures < 0 || textures > c_iMaxTextures) {
        QvDebug.Message("[QvMaterial] (Inst LoadData) Inst \"%s\" texture count %d is not 0 to %d!", m_szName, textures,
                        c_iMaxTextures);
        return false;
    }
    m_iTextureCount = textures;
    for (int i = 0; i < textures; ++i) {
        QvTextureType* loaded = nullptr;
        ok = QvAssetData.ReadTextureType(loaded) && ok;
        // A slot whose read yields no Type keeps the one it had. A loaded Type already carries its
        // reference, so it is stored directly; QvSetTypeRef would count it a second time.
        if (loaded) {
            ReleaseRef(m_pTextures[i]);
            m_pTextures[i] = loaded;
        }
    }
    int32_t values = 0;
    ok = QvAssetData.ReadInt(values) && ok;
    if (values < 0 || values > c_iMaxDataValues) {
        QvDebug.Message("[QvMaterial] (Inst LoadData) Inst \"%s\" data-value count %d is not 0 to %d!", m_szName, values,
                        c_iMaxDataValues);
        return false;
    }
    m_iDataCount = values;
    for (int i = 0; i < values; ++i) ok = QvAssetData.ReadFloat(m_fDataValues[i]) && ok;
    QvEffectType* effect = nullptr;
    ok = QvAssetData.ReadEffectType(effect) && ok;
    if (effect) {
        ReleaseRef(m_pEffect);
        m_pEffect = effect;
    }
    return ok;
}

// Within one statement the first failed write skips the rest of that chain, but later statements
// still run and ok stays false.
bool QvMaterialInst::SaveData() const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = a.WriteBool(m_bTwoSided) && a.WriteNewLine();
    ok = a.WriteBool(m_bEmissiveFromVertexColour) && a.WriteSpace() && a.WriteBool(m_bSpecular) && a.WriteNewLine() && ok;
    ok = a.WriteBool(m_bAlphaBlend) && a.WriteSpace() && a.WriteBool(m_bAlphaTest) && a.WriteSpace() &&
         a.WriteInt(m_uAlphaRef, 3) && a.WriteDoubleNewLine() && ok;
    ok = WriteColour(m_Material.Emissive) && a.WriteNewLine() && ok;
    ok = WriteColour(m_Material.Ambient) && a.WriteNewLine() && ok;
    ok = WriteColour(m_Material.Diffuse) && a.WriteNewLine() && ok;
    ok = WriteColour(m_Material.Specular) && a.WriteSpace() && a.WriteFloat(m_Material.Power, 0, 2) &&
         a.WriteDoubleNewLine() && ok;
    // Clamped to the range LoadData accepts: a count of 9 is written as 8 and -1 as 0, and exactly
    // that many entries follow.
    int32_t textures = m_iTextureCount < 0 ? 0 : m_iTextureCount > c_iMaxTextures ? c_iMaxTextures : m_iTextureCount;
    ok = a.WriteInt(textures, 1) && a.WriteNewLine() && ok;
    for (int i = 0; i < textures; ++i) ok = a.WriteTextureType(m_pTextures[i]) && a.WriteNewLine() && ok;
    ok = a.WriteNewLine() && ok;
    int32_t values = m_iDataCount < 0 ? 0 : m_iDataCount > c_iMaxDataValues ? c_iMaxDataValues : m_iDataCount;
    ok = a.WriteInt(values) && a.WriteNewLine() && ok;
    for (int i = 0; i < values; ++i) ok = a.WriteFloat(m_fDataValues[i], 12, 4) && a.WriteNewLine() && ok;
    ok = a.WriteNewLine() && ok;
    return a.WriteEffectType(m_pEffect) && a.WriteNewLine() && ok;
}

// An index out of range is ignored. A null type empties the slot but leaves the count alone;
// setting slot 3 when the count is 1 raises it to 4, with slots 1 and 2 staying as they are.
void QvMaterialInst::SetTextureType(int slot, QvTextureType* type) {
    if (slot < 0 || slot >= c_iMaxTextures) return;
    QvSetTypeRef(m_pTextures[slot], type);
    // A texture beyond the count would never be saved nor reach an effect.
    if (type && m_iTextureCount <= slot) m_iTextureCount = slot + 1;
}

void QvMaterialInst::SetEffectType(QvEffectType* type) { QvSetTypeRef(m_pEffect, type); }

bool QvMaterialInst::LoadTextureType(int slot, const char* name) {
    if (slot < 0 || slot >= c_iMaxTextures) return false;
    QvTextureType* loaded = nullptr;
    bool ok = QvTexture.LoadType(loaded, name, true);
    // The old texture is released only once a new one has arrived, so a load that yields nothing
    // leaves the slot as it was.
    if (loaded) {
        ReleaseRef(m_pTextures[slot]);
        m_pTextures[slot] = loaded;
        if (m_iTextureCount <= slot) m_iTextureCount = slot + 1;
    }
    return ok;
}

bool QvMaterialInst::LoadEffectType(const char* name) {
    QvEffectType* loaded = nullptr;
    bool ok = QvEffect.LoadType(loaded, name);
    if (loaded) {
        ReleaseRef(m_pEffect);
        m_pEffect = loaded;
    }
    return ok;
}

// Unlike a save and reload, this also carries the wireframe flag.
void QvMaterialSystem::CopyStates(QvMaterialInst* destination, const QvMaterialInst* source) {
    if (!destination || !source || destination == source) return;
    destination->m_bWireframe = source->m_bWireframe;
    destination->m_bTwoSided = source->m_bTwoSided;
    destination->m_bEmissiveFromVertexColour = source->m_bEmissiveFromVertexColour;
    destination->m_bSpecular = source->m_bSpecular;
    destination->m_bAlphaBlend = source->m_bAlphaBlend;
    destination->m_bAlphaTest = source->m_bAlphaTest;
    destination->m_uAlphaRef = source->m_uAlphaRef;
    destination->m_Material = source->m_Material;
}

void QvMaterialSystem::CopyInst(QvMaterialInst* destination, const QvMaterialInst* source) {
    if (!destination || !source || destination == source) return;
    CopyStates(destination, source);
    // Runs over all slots, not the source's count, so that references the destination held in
    // higher slots are replaced too.
    for (int i = 0; i < QvMaterialInst::c_iMaxTextures; ++i) QvSetTypeRef(destination->m_pTextures[i], source->m_pTextures[i]);
    destination->m_iTextureCount = source->m_iTextureCount;
    destination->m_iDataCount = source->m_iDataCount;
    for (int i = 0; i < QvMaterialInst::c_iMaxDataValues; ++i) destination->m_fDataValues[i] = source->m_fDataValues[i];
    destination->SetEffectType(source->m_pEffect);
}

// ---------------------------------------------------------------------------
// Drawing states.

void QvMaterialInst::SetCullAndFill() const {
    // Wireframe applies when either the whole view or this material asks for it.
    QvGraph9.SetFillMode(QvSceneView.Wireframe() || m_bWireframe ? FILL_WIREFRAME : FILL_SOLID);
    // Two-sided materials override the view's cull mode; the others follow it, so a pass can
    // change the culled side for them in one place.
    QvGraph9.SetCullMode(m_bTwoSided ? (uint32_t)CULL_NONE : QvSceneView.CullMode());
}

// Sets up a draw without an effect; ResetFixedFunctionStates must follow it, or lighting, the
// texture stages and the reflection coordinates carry over into later draws.
void QvMaterialInst::SetFixedFunctionStates() const {
    QvGraph9.SetLighting(true);
    SetCullAndFill();
    QvGraph9.SetEmissiveMaterialSource(m_bEmissiveFromVertexColour ? MCS_COLOR1 : MCS_MATERIAL);
    QvGraph9.SetSpecularEnable(m_bSpecular);
    QvGraph9.SetAlphaBlendEnable(m_bAlphaBlend);
    QvGraph9.SetAlphaTestEnable(m_bAlphaTest);
    QvGraph9.SetAlphaRef(m_uAlphaRef);
    QvGraph9.SetMaterial(m_Material);
    // Scaling in the world matrix also scales the normals, which would distort the highlights.
    if (m_bSpecular) QvGraph9.SetNormalizeNormals(true);

    QvMaterial.m_iEnvironmentMapStage = -1;
    uint32_t stage = 0;
    // Filled slots are packed into consecutive stages, because Direct3D 9 stops at the first
    // disabled one: textures in slots 0, 2 and 5 land in stages 0, 1 and 2. The texture count
    // plays no part here.
    for (int slot : {0, 1, 2, 3, 5, 6}) {
        const QvTextureType* texture = m_pTextures[slot];
        if (!texture) continue;
        QvGraph9.SetTexture(stage, texture->m_pTex);
        if (slot == 1) {
            // This operation shifts the texture coordinates of the next stage, so slot 1 has to
            // come directly before slot 2 in the list. The matrix below scales the shift to 0.05
            // on each axis.
            QvGraph9.SetColorOp(stage, TOP_BUMPENVMAP);
            QvGraph9.SetColorArg2(stage, TA_CURRENT);
            QvGraph9.SetBumpEnvMat00(stage, 0.05f);
            QvGraph9.SetBumpEnvMat01(stage, 0.0f);
            QvGraph9.SetBumpEnvMat10(stage, 0.0f);
            QvGraph9.SetBumpEnvMat11(stage, 0.05f);
        } else {
            QvGraph9.SetColorOp(stage, TOP_MODULATE);
            QvGraph9.SetColorArg2(stage, TA_CURRENT);
        }
        if (slot == 2) {
            // The upper bits choose generated reflection coordinates, the lower ones the
            // coordinate set. The stage is stored because packing makes it vary from one material
            // to the next.
            QvGraph9.SetTexCoordIndex(stage, TSS_TCI_CAMERASPACEREFLECTIONVECTOR | stage);
            QvGraph9.SetNormalizeNormals(true);
            QvMaterial.m_iEnvironmentMapStage = (int32_t)stage;
        }
        ++stage;
    }
    // Ends the chain after the last texture, cutting off stages left by an earlier draw. With no
    // textures at all it disables stage 0.
    if (stage < MaxTextureStages) QvGraph9.SetColorOp(stage, TOP_DISABLE);
}

void QvMaterialSystem::ResetFixedFunctionStates() {
    QvGraph9.SetLighting(false);
    QvGraph9.SetFillMode(FILL_SOLID);
    QvGraph9.SetCullMode(CULL_NONE);
    QvGraph9.SetEmissiveMaterialSource(MCS_MATERIAL);
    QvGraph9.SetSpecularEnable(false);
    QvGraph9.SetAlphaBlendEnable(true);
    QvGraph9.SetAlphaTestEnable(false);
    QvGraph9.SetColorOp(0, TOP_MODULATE);
    QvGraph9.SetColorArg2(0, TA_CURRENT);
    QvGraph9.SetColorOp(1, TOP_DISABLE);
    // Writing the plain stage number drops the reflection flag: an environment map in stage 1 gets
    // index 1 back. This must come before the member is cleared.
    if (m_iEnvironmentMapStage >= 0) QvGraph9.SetTexCoordIndex((uint32_t)m_iEnvironmentMapStage, (uint32_t)m_iEnvironmentMapStage);
    m_iEnvironmentMapStage = -1;
    QvGraph9.SetNormalizeNormals(false);
}

// Without an effect nothing is set, not even culling or blending. The world, view and projection
// transforms are read back from QvGraph9, so they must be set before this call.
void QvMaterialInst::SetEffectParameters() const {
    QvEffectType* e = m_pEffect;
    if (!e) return;
    e->SetWorldAmbientCol(QvSceneView.AmbientCol());
    QvMat4 view, projection, world, viewProjection;
    QvGraph9.GetViewTransform(view);
    QvGraph9.GetProjectionTransform(projection);
    QvGraph9.GetWorldTransform(world);
    e->SetObjectWorld(world);
    QvMat4Multiply(viewProjection, view, projection);
    e->SetCameraViewProj(viewProjection);
    const QvVec3 camera = QvSceneView.CameraWorldPos();
    e->SetCameraWorldPos(QvVec4{camera.x, camera.y, camera.z, 1.0f});
    for (int i = 0; i < QvEffectType::c_iMaxLights; ++i) {
        const Light* light = QvSceneView.EffectLight(i);
        // A missing light is skipped, which leaves the effect's parameters for that index
        // untouched.
        if (!light) continue;
        e->SetLightCol(i, Vec4(light->Diffuse));
        e->SetLightRange(i, light->Range);
        e->SetLightWorldPos(i, QvVec4{light->Position.x, light->Position.y, light->Position.z, 1.0f});
        QvVec3 direction{light->Direction.x, light->Direction.y, light->Direction.z};
        QvVec3Normalize(direction, direction);
        e->SetLightWorldDir(i, QvVec4{direction.x, direction.y, direction.z, 1.0f});
        e->SetLightCosTheta(i, (float)std::cos((double)light->Theta));
        e->SetLightViewProj(i, QvSceneView.ShadowLightViewProj(i));
    }
    // All four values are sent whatever m_iDataCount says; the count matters only to the file.
    e->SetDataValues(QvVec4{m_fDataValues[0], m_fDataValues[1], m_fDataValues[2], m_fDataValues[3]});
    SetCullAndFill();
    QvGraph9.SetAlphaBlendEnable(m_bAlphaBlend);
    QvGraph9.SetAlphaTestEnable(m_bAlphaTest);
    // The effect gets the reference as a fraction, so 128 becomes about 0.502 and 255 becomes 1.
    e->SetMaterialAlphaValue((float)m_uAlphaRef / 255.0f);
    e->SetMaterialEmissiveCol(Vec4(m_Material.Emissive));
    e->SetMaterialAmbientCol(Vec4(m_Material.Ambient));
    e->SetMaterialDiffuseCol(Vec4(m_Material.Diffuse));
    e->SetMaterialSpecularCol(Vec4(m_Material.Specular));
    e->SetMaterialSpecularPower(m_Material.Power);
    int textures = m_iTextureCount < c_iMaxTextures ? m_iTextureCount : c_iMaxTextures;
    for (int i = 0; i < textures; ++i) e->SetTexture(i, DeviceTexture(m_pTextures[i]));
}

// The plane is added to the full parameter set, so this replaces a call to SetEffectParameters
// rather than preceding one.
void QvMaterialInst::SetReflectionEffectParameters() const {
    if (m_pEffect) m_pEffect->SetReflectionPlaneConst(QvSceneView.ReflectionPlane());
    SetEffectParameters();
}

void QvMaterialInst::SetRefractionEffectParameters() const {
    if (m_pEffect) {
        m_pEffect->SetRefractionPlaneConst(QvSceneView.RefractionPlane());
        m_pEffect->SetMurkyCol(QvSceneView.MurkyCol());
    }
    SetEffectParameters();
}

// Draws from the current light's point of view: its matrix takes the place of the camera's. Only
// texture 0 and the alpha reference are passed besides, and culling, fill and blending stay as the
// caller left them.
void QvMaterialInst::SetShadowEffectParameters() const {
    QvEffectType* e = m_pEffect;
    if (!e) return;
    QvMat4 world;
    QvGraph9.GetWorldTransform(world);
    e->SetObjectWorld(world);
    e->SetCameraViewProj(QvSceneView.ShadowLightViewProj(QvSceneView.LightIndex()));
    e->SetMaterialAlphaValue((float)m_uAlphaRef / 255.0f);
    e->SetTexture(0, DeviceTexture(m_pTextures[0]));
}

void QvMaterialInst::SetBasicStates() const {
    SetCullAndFill();
    QvGraph9.SetAlphaTestEnable(m_bAlphaTest);
    QvGraph9.SetAlphaRef(m_uAlphaRef);
    QvGraph9.SetTexture(0, DeviceTexture(m_pTextures[0]));
}

// Restores the four device states that SetEffectParameters changes, to the same values
// ResetFixedFunctionStates uses.
void QvMaterialSystem::ResetEffectStates() {
    QvGraph9.SetFillMode(FILL_SOLID);
    QvGraph9.SetCullMode(CULL_NONE);
    QvGraph9.SetAlphaBlendEnable(true);
    QvGraph9.SetAlphaTestEnable(false);
}
