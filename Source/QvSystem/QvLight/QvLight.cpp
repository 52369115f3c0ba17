/*
 * Keeps light records, the slot table and the device's lights in step. LoadData fills an Inst's
 * record, SetLight enters the Inst in the table and passes its record to the device, and SetOn and
 * ClearSlot afterwards change only whether a slot is lit. The table holds plain pointers, so both
 * release paths clear it before the Insts go. Without a device the table and the Insts' own state
 * are still kept up and the calls succeed.
 */
#include "QvSystem/QvLight/QvLight.h"

#include "QvSystem/QvGraph9/QvGraph9.h"

using namespace Platform::Graphics;

QvLightSystem QvLight;
QV_REGISTER_LEAK_DUMP(QvLight, QvLeakOrder_Scene + 2);

namespace {

constexpr float c_fDegToRad = QvPi / 180.0f;
constexpr float c_fRadToDeg = 180.0f / QvPi;

bool ReadVector(Vector3& v) {
    QvVec3 q{};
    bool ok = QvAssetData.ReadVec3(q);
    v = {q.x, q.y, q.z};
    return ok;
}

bool WriteVector(const Vector3& v) { return QvAssetData.WriteVec3(QvVec3{v.x, v.y, v.z}, 12, 4); }

// No device yet (tools, early set-up): nothing to refuse.
bool DeviceLight(uint32_t slot, const Light* record, bool lit) {
    Device* device = QvGraph9.m_pD3DDevice;
    if (!device) return true;
    // A null record leaves the slot's record alone and only switches the light, which is all
    // ClearSlot needs.
    bool ok = !record || !Failed(device->SetLight(slot, record));
    // A refused record would leave the slot's previous light lit under this name.
    return !Failed(device->LightEnable(slot, lit && ok)) && ok;
}

} // namespace

// When the file fails to load, out still holds the Inst that was created.
bool QvLightSystem::LoadInst(QvLightInst*& out, const char* name) {
    if (!CreateInst(out, name)) return false;
    return out->Load();
}

void QvLightSystem::ClearSlot(int32_t slot) {
    if (slot < 0 || slot >= c_iMaxSlots) return;
    DeviceLight((uint32_t)slot, nullptr, false);
    m_pSlots[slot] = nullptr;
}

bool QvLightSystem::ReleaseInst(QvLightInst* inst) {
    // The whole table is searched: SetLight does not empty a light's earlier slot, so one light
    // can stand in several entries.
    for (QvLightInst*& entry : m_pSlots)
        if (entry == inst) entry = nullptr;
    return QvKindSystem::ReleaseInst(inst);
}

void QvLightSystem::ReleaseAllInsts() {
    for (QvLightInst*& entry : m_pSlots) entry = nullptr;
    QvKindSystem::ReleaseAllInsts();
}

// A slot out of range changes nothing. Otherwise the slot and the table entry are set before the
// device is asked, so they name this light even when the device refuses it.
bool QvLightInst::SetLight(int32_t slot) {
    if (slot < 0 || slot >= QvLightSystem::c_iMaxSlots) return false;
    m_iSlot = slot;
    QvLight.m_pSlots[slot] = this;
    return DeviceLight((uint32_t)slot, &m_Light, IsLit());
}

bool QvLightInst::SetOn(bool on) {
    m_bOn = on;
    // Without a slot the switch is only remembered, and the next SetLight applies it. With one,
    // IsLit also asks for enabled, so switching on a disabled light keeps it dark.
    if (m_iSlot < 0 || m_iSlot >= QvLightSystem::c_iMaxSlots) return true;
    Device* device = QvGraph9.m_pD3DDevice;
    return !device || !Failed(device->LightEnable((uint32_t)m_iSlot, IsLit()));
}

bool QvLightInst::Load() {
    return QvLight.LoadInstFile(*this, [this] { return LoadData(); });
}

bool QvLightInst::Save() const {
    return QvLight.SaveInstFile(*this, [this] { return SaveData(); });
}

bool QvLightInst::LoadData() {
    QvAssetDataSystem& a = QvAssetData;
    int32_t type = 0;
    bool ok = a.ReadLightTypeLabel(type);
    // Read through a signed local because the label reader fills an int32_t while the record's
    // field is unsigned.
    m_Light.Type = (uint32_t)type;
    ok = a.ReadLightModeLabel(m_iMode) && ok;
    ok = a.ReadColourARGB(m_Light.Ambient) && ok;
    ok = a.ReadColourARGB(m_Light.Diffuse) && ok;
    ok = a.ReadColourARGB(m_Light.Specular) && ok;
    ok = ReadVector(m_Light.Position) && ok;
    QvVec3 direction{};
    ok = a.ReadVec3(direction) && ok;
    // The file may give a direction of any length; (0, 0, 2) becomes (0, 0, 1) and is saved that
    // way.
    QvVec3Normalize(direction, direction);
    m_Light.Direction = {direction.x, direction.y, direction.z};
    ok = a.ReadFloat(m_Light.Range) && ok;
    ok = a.ReadFloat(m_Light.Attenuation0) && ok;
    ok = a.ReadFloat(m_Light.Attenuation1) && ok;
    ok = a.ReadFloat(m_Light.Attenuation2) && ok;
    float theta = 0.0f, phi = 0.0f;
    ok = a.ReadFloat(theta) && ok;
    ok = a.ReadFloat(phi) && ok;
    // Files hold the cone angles in degrees: 90 becomes about 1.5708 here, and SaveData turns it
    // back.
    m_Light.Theta = theta * c_fDegToRad;
    m_Light.Phi = phi * c_fDegToRad;
    ok = a.ReadFloat(m_Light.Falloff) && ok;
    return a.ReadBool(m_bCastsShadow) && ok;
}

// Same fields in the same order as LoadData. Each write comes before "&& ok", so one failed line
// does not stop the later ones from being tried.
bool QvLightInst::SaveData() const {
    QvAssetDataSystem& a = QvAssetData;
    bool ok = a.WriteLightTypeLabel((int32_t)m_Light.Type) && a.WriteSpace();
    ok = a.WriteLightModeLabel(m_iMode) && a.WriteNewLine() && ok;
    ok = a.WriteColourARGB(m_Light.Ambient, 6, 4) && a.WriteNewLine() && ok;
    ok = a.WriteColourARGB(m_Light.Diffuse, 6, 4) && a.WriteNewLine() && ok;
    ok = a.WriteColourARGB(m_Light.Specular, 6, 4) && a.WriteNewLine() && ok;
    ok = WriteVector(m_Light.Position) && a.WriteNewLine() && ok;
    ok = WriteVector(m_Light.Direction) && a.WriteNewLine() && ok;
    ok = a.WriteFloat(m_Light.Range, 12, 4) && a.WriteSpace() && ok;
    ok = a.WriteFloat(m_Light.Attenuation0, 12, 4) && a.WriteSpace() && ok;
    ok = a.WriteFloat(m_Light.Attenuation1, 12, 4) && a.WriteSpace() && ok;
    ok = a.WriteFloat(m_Light.Attenuation2, 12, 4) && a.WriteNewLine() && ok;
    ok = a.WriteFloat(m_Light.Theta * c_fRadToDeg, 12, 4) && a.WriteSpace() && ok;
    ok = a.WriteFloat(m_Light.Phi * c_fRadToDeg, 12, 4) && a.WriteNewLine() && ok;
    ok = a.WriteFloat(m_Light.Falloff, 12, 4) && a.WriteNewLine() && ok;
    return a.WriteBool(m_bCastsShadow) && a.WriteNewLine() && ok;
}
