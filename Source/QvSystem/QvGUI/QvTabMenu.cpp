#include "QvSystem/QvGUI/QvTabMenu.h"

#include <algorithm>
#include <new>

#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvSprite/QvSprite.h"

QvTabMenuSystem QvTabMenu;
QV_REGISTER_LEAK_DUMP(QvTabMenu, QvLeakOrder_GUI + 51);

bool QvTabMenuSystem::CreateType(QvTabMenuType*& out, const char* name, int32_t tabTextLength) {
    out = nullptr;
    QvTabMenuType* type = nullptr;
    if (!QvKindSystem::CreateType(type, name)) return false;
    type->m_iTabTextLength = tabTextLength;
    if (tabTextLength > 0 && !type->CreateTabType(tabTextLength)) {
        ReleaseType(type);
        QvDebug.Message("[QvTabMenu] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    out = type;
    return true;
}

// ---------------------------------------------------------------- Type

bool QvTabMenuType::CreateTabType(int32_t tabTextLength) {
    ReleaseTabType();
    char part[c_iQvNameSize + 64];
    std::snprintf(part, sizeof part, "QvTextButton Type (for QvTabMenu Type \"%s\")", m_szName);
    // A Type made without a length learns the labels' capacity from its file.
    const int32_t length = tabTextLength > 0 ? tabTextLength : QvTextButtonSystem::c_iDefaultLength;
    return QvTextButton.CreateType(m_pTabType, part, length);
}

void QvTabMenuType::ReleaseTabType() {
    if (m_pTabType) m_pTabType->Release();
    m_pTabType = nullptr;
}

bool QvTabMenuType::Load() {
    return QvTabMenu.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = m_HorizFrame.Read() && m_VertFrame.Read() && a.ReadFloat(m_fTopEdgeStart) &&
                  a.ReadFloat(m_fTopEdgeEnd) && ReadFrameSlots();
        // The old tab button Type goes rather than leaks; the new one takes
        // its label capacity from the fields that follow.
        ok = ok && CreateTabType(m_iTabTextLength);
        return ok && a.ReadInt(m_iTabTextLength) && m_pTabType->Read();
    });
}

bool QvTabMenuType::Save() const {
    return QvTabMenu.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = m_HorizFrame.Write() && m_VertFrame.Write() && a.WriteFloat(m_fTopEdgeStart) && a.WriteSpace() &&
                  a.WriteFloat(m_fTopEdgeEnd) && a.WriteNewLine() && WriteFrameSlots();
        return ok && a.WriteInt(m_iTabTextLength) && a.WriteNewLine() && m_pTabType && m_pTabType->Write();
    });
}

bool QvTabMenuType::CreateInst(QvTabMenuInst*& out, const char* name, int32_t tabCount) {
    if (!QvTabMenu.CreateInst(this, out, name)) return false;
    if (out->CreateTabs(tabCount)) return true;
    out->Release();
    out = nullptr;
    QvDebug.Message("[QvTabMenu] (Type CreateInst) Inst \"%s\" (of Type \"%s\") creation failed!", name, m_szName);
    return false;
}

void QvTabMenuType::ReleaseTextureType(Texture slot) {
    m_aTextures[slot].Release(QvGUISpritesOf(QvTabMenu, this, &QvTabMenuInst::m_pSprite));
}

// ---------------------------------------------------------------- Inst

QvTabMenuInst::~QvTabMenuInst() {
    ReleaseTabs();
    QvGUIReleaseSprite(m_pSprite);
}

bool QvTabMenuInst::Init() { return QvGUICreateSprite(m_pSprite, "", "QvTabMenu Type", m_szName, 9); }

bool QvTabMenuInst::CreateTabs(int32_t tabCount) {
    ReleaseTabs();
    if (tabCount < 0 || tabCount > c_iMaxTabs) return false;
    if (tabCount == 0) return true;
    m_ppTabs = new (std::nothrow) QvTextButtonInst*[(size_t)tabCount]();
    if (!m_ppTabs) return false;
    m_iTabCount = tabCount;
    char part[c_iQvNameSize + 64];
    std::snprintf(part, sizeof part, "QvTextButton Inst (for QvTabMenu Inst \"%s\")", m_szName);
    for (int32_t i = 0; i < tabCount; ++i) {
        if (!QvTextButton.CreateInst(m_pType ? m_pType->m_pTabType : nullptr, m_ppTabs[i], part)) {
            ReleaseTabs();
            return false;
        }
        m_ppTabs[i]->m_iMode = QvButtonMode_Radio;
    }
    return true;
}

void QvTabMenuInst::ReleaseTabs() {
    for (int32_t i = 0; i < m_iTabCount; ++i)
        if (m_ppTabs[i]) m_ppTabs[i]->Release();
    delete[] m_ppTabs;
    m_ppTabs = nullptr;
    m_iTabCount = 0;
}

int32_t QvTabMenuInst::ShownTabs() const { return std::clamp(m_iShownTabs, 0, m_iTabCount); }

bool QvTabMenuInst::Load() {
    return QvTabMenu.LoadInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        int32_t tabs = 0;
        bool ok = ReadFrameState() && a.ReadInt(tabs);
        if (ok && !CreateTabs(tabs)) {
            QvDebug.Message("[QvTabMenu] (Inst Load) Inst \"%s\" has %d tabs, outside 0 to %d!", m_szName, tabs,
                            c_iMaxTabs);
            return false;
        }
        for (int32_t i = 0; ok && i < m_iTabCount; ++i) ok = m_ppTabs[i]->Read();
        return ok;
    });
}

bool QvTabMenuInst::Save() const {
    return QvTabMenu.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = WriteFrameState() && a.WriteInt(m_iTabCount) && a.WriteNewLine();
        for (int32_t i = 0; ok && i < m_iTabCount; ++i) ok = m_ppTabs[i]->Write();
        return ok;
    });
}

void QvTabMenuInst::Update() {
    UpdateFrame(m_pType);
    m_iShownTabs = ShownTabs();
    for (int32_t i = 0; i < m_iShownTabs; ++i) {
        m_ppTabs[i]->Update();
        if (m_ppTabs[i]->IsSelected) m_iSelectedTab = i;
    }
}

void QvTabMenuInst::Render() {
    if (!m_bShown) return;
    if (const QvTabMenuType* t = m_pType)
        QvGUI.RenderOpenTopFrame(m_pSprite, t->m_aTextures[QvTabMenuType::Normal].m_pType, t->m_HorizFrame,
                                 t->m_VertFrame, m_ScreenPos.x, m_ScreenPos.y, m_Size.x, m_Size.y, t->m_fTopEdgeStart,
                                 m_uScreenColour);
    const int32_t shown = ShownTabs();
    for (int32_t i = 0; i < shown; ++i) m_ppTabs[i]->Render();
}
