/*
 * Turns the frame's captured mouse input into a pointer position and button states, and draws the
 * picture there. Update samples the buttons, moves the pointer and then clamps it; widgets read
 * the position and test or consume clicks afterwards, so Update has to run before theirs or they
 * act on the last frame's pointer.
 */
#include "QvSystem/QvGUI/QvMouse.h"

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvInput/QvInput.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvWindows/QvWindows.h"

QvMouseSystem QvMouse;
QV_REGISTER_LEAK_DUMP(QvMouse, QvLeakOrder_GUI + 0);

namespace {
float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }
} // namespace

bool QvMouseSystem::CreateType(QvMouseType*& out, const char* name) {
    return QvGUICreateSpriteType(*this, out, name, [](QvMouseType& t) {
        // The lower bound stays at the field's default of zero. A virtual screen of 1024 by 768
        // gives an upper bound of (1024, 768) and a start at (512, 384).
        const float w = (float)QvConfig.VirtualScreenWidth, h = (float)QvConfig.VirtualScreenHeight;
        t.m_BoundsMax = {w, h};
        t.m_Position = {w * 0.5f, h * 0.5f};
    });
}

bool QvMouseSystem::LoadType(QvMouseType*& out, const char* name) { return QvGUILoadType(*this, out, name); }

QvMouseType::~QvMouseType() { QvGUIReleaseSprite(m_pSprite); }

bool QvMouseType::Load() {
    return QvMouse.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.ReadBool(m_bAbsolute);
        ok = ok && a.ReadBool(m_bEnabled);
        ok = ok && a.ReadVec2(m_BoundsMin) && a.ReadVec2(m_BoundsMax);
        ok = ok && a.ReadVec2(m_Position) && a.ReadVec2(m_Size) && a.ReadVec2(m_HotSpot);
        ok = ok && a.ReadFloat(m_fSpeed) && a.ReadCol(m_uColour);
        return ok && a.ReadSpriteTextureType(m_pSprite);
    });
}

bool QvMouseType::Save() const {
    return QvMouse.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool w = a.WriteBool(m_bAbsolute) && a.WriteNewLine();
        w = w && a.WriteBool(m_bEnabled) && a.WriteNewLine();
        w = w && a.WriteVec2(m_BoundsMin) && a.WriteSpace() && a.WriteVec2(m_BoundsMax) && a.WriteNewLine();
        w = w && a.WriteVec2(m_Position) && a.WriteSpace() && a.WriteVec2(m_Size) && a.WriteNewLine();
        w = w && a.WriteVec2(m_HotSpot) && a.WriteNewLine();
        w = w && a.WriteFloat(m_fSpeed) && a.WriteNewLine();
        w = w && a.WriteCol(m_uColour) && a.WriteNewLine();
        return w && a.WriteSpriteTextureType(m_pSprite);
    });
}

void QvMouseType::SetSizeAndHotSpot(float width, float height, float hotSpotX, float hotSpotY) {
    m_Size = {width, height};
    m_HotSpot = {hotSpotX, hotSpotY};
}

void QvMouseType::SetBounds(float minX, float minY, float maxX, float maxY) {
    m_BoundsMin = {minX, minY};
    m_BoundsMax = {maxX, maxY};
}

// A null name counts as success even without a sprite; a real name needs one.
bool QvMouseType::LoadTextureType(const char* name) { return !name || (m_pSprite && m_pSprite->LoadTextureType(name)); }

void QvMouseType::Update() {
    // While disabled, the held flags and the position keep their last values.
    if (!m_bEnabled) return;
    for (int b = 0; b < c_iButtons; ++b) {
        m_abHeld[b] = QvInput.IsMouseButtonDown((uint32_t)b);
        if (!m_abHeld[b]) m_abReArm[b] = true;
    }
    if (m_bAbsolute) {
        QvWindows.GetCursorPosition(m_Position.x, m_Position.y);
    } else {
        m_Position.x += (float)QvInput.m_MouseState.lX * m_fSpeed;
        m_Position.y += (float)QvInput.m_MouseState.lY * m_fSpeed;
    }
    // The clamped place is what gets stored, so motion past an edge is not saved up: pushed hard
    // against x 1024, the pointer moves to 1012 on the first 10 counts back at speed 1.2.
    m_Position.x = Clamp(m_Position.x, m_BoundsMin.x, m_BoundsMax.x);
    m_Position.y = Clamp(m_Position.y, m_BoundsMin.y, m_BoundsMax.y);
}

void QvMouseType::Render() {
    if (!m_bEnabled) return;
    // Puts the hot spot, not the corner, on the position: at (100, 80) with hot spot (4, 2) the
    // quad starts at (96, 78).
    QvGUI.RenderQuad(m_pSprite, m_Position.x - m_HotSpot.x, m_Position.y - m_HotSpot.y, m_Size.x, m_Size.y, m_uColour);
}
