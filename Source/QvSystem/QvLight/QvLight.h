#pragma once
// Device lights. An Inst is one complete device light record with its own
// switches: enabled (it takes a device slot when its scene hands the slots
// out) and on (the device light is lit). Scenes list their lights and give the
// enabled ones device slots every frame; the slot table remembers which Inst
// each slot holds, and the effect pipeline reads slots 0 and 1 from it.
// Lights have no Types.
//
// The device lights at most eight at once; a scene may still hand out all
// sixteen slots, and what the device refuses is reported by SetLight.
//
// Main thread only.
#include <cstdint>

#include "Platform/Graphics/Device/GraphicsTypes.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvLightSystem;
extern QvLightSystem QvLight;

enum QvLightMode : int32_t { QvLightMode_Fixed = 1, QvLightMode_Parented = 2, QvLightMode_Animated = 3 };

struct QvLightInst : QvInstRecord<QvLightInst, QvNoType, QvLightSystem, QvLight> {
    bool m_bEnabled = true;
    bool m_bOn = true;
    bool m_bCastsShadow = true;
    int32_t m_iSlot = -1; // the device slot of the last assignment, -1 for none
    Platform::Graphics::Light m_Light = DefaultRecord(); // theta and phi in radians
    int32_t m_iMode = 0; // QvLightMode; stored, read by nothing here

    bool Load();
    bool Save() const;
    bool LoadData();
    bool SaveData() const;

    // Puts the light into device slot 0 to 15 and the slot table. The device
    // light is lit when the light is enabled and on; a record the device
    // refuses leaves the slot dark. False when the device refused the record
    // or the enable.
    bool SetLight(int32_t slot);
    // Sets on and, while the light holds a slot, lights or darkens it; false
    // when the device refused.
    bool SetOn(bool on);
    bool IsLit() const { return m_bEnabled && m_bOn; }

    static Platform::Graphics::Light DefaultRecord() {
        Platform::Graphics::Light light{};
        light.Attenuation0 = 1.0f;
        return light;
    }
};

struct QvLightSystem : QvKindSystem<QvLightSystem, QvNoType, QvLightInst> {
    static constexpr const char* c_szKind = "QvLight";
    static constexpr auto c_pInstDir = &QvConfigSystem::LightInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::LightInstExt;
    static constexpr int c_iMaxSlots = 16;

    QvLightInst* m_pSlots[c_iMaxSlots] = {}; // the light in each device slot; holds no reference

    bool LoadInst(QvLightInst*& out, const char* name);
    // Device light s off and slot-table entry s cleared.
    void ClearSlot(int32_t slot);
    // The slot table forgets the light before it is freed.
    bool ReleaseInst(QvLightInst* inst);
    void ReleaseAllInsts();
    // The light of a slot, null when the slot holds none.
    const QvLightInst* SlotLight(int32_t slot) const {
        return slot >= 0 && slot < c_iMaxSlots ? m_pSlots[slot] : nullptr;
    }
};
