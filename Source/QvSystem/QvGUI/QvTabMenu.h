#pragma once
// A framed panel with a row of tab buttons (text buttons in the Radio mode)
// along its top edge. The top edge is open from the top-left corner to the
// Type's top edge start, where the tabs sit. The owner places the tabs, sets
// how many of them are shown (held within the tab count) and reads the
// selected tab: the last shown tab found selected at the update.
//
// Type files "GUI/<name>.tbm": the horizontal and vertical frames, top edge
// start and end (the end is kept, not drawn), three texture names (normal,
// mouse-over, inactive), the mouse-over sound name, the tab text length,
// then the tab button Type's fields. Inst files ".tbmi": visible, active,
// enabled, position, size, colour, the tab count, then each tab button
// Inst's fields in tab order.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvTabMenuSystem;
extern QvTabMenuSystem QvTabMenu;
struct QvTabMenuInst;
struct QvTextButtonType;
struct QvTextButtonInst;

struct QvTabMenuType : QvTypeRecord<QvTabMenuType, QvTabMenuInst, QvTabMenuSystem, QvTabMenu>, QvGUIFrameLook {
    int32_t m_iTabTextLength = 0;
    QvTextButtonType* m_pTabType = nullptr; // owned
    float m_fTopEdgeStart = 0.0f, m_fTopEdgeEnd = 0.0f;

    ~QvTabMenuType() { ReleaseTabType(); }
    bool Load();
    bool Save() const;
    // A new Inst with tabCount tabs of the tab button Type.
    bool CreateInst(QvTabMenuInst*& out, const char* name, int32_t tabCount);
    bool CreateInst(QvTabMenuInst*& out, const char* name) { return CreateInst(out, name, 0); }

    void SetTopEdge(float start, float end) { m_fTopEdgeStart = start, m_fTopEdgeEnd = end; }
    // Insts showing the texture lose it first.
    void ReleaseTextureType(Texture slot);

    // The tab button Type of that label capacity, in place of the held one.
    bool CreateTabType(int32_t tabTextLength);
    void ReleaseTabType();
};

struct QvTabMenuInst : QvInstRecord<QvTabMenuInst, QvTabMenuType, QvTabMenuSystem, QvTabMenu>, QvGUIFrameState {
    static constexpr int32_t c_iMaxTabs = 64;

    int32_t m_iTabCount = 0;
    int32_t m_iShownTabs = 0; // set by the owner
    int32_t m_iSelectedTab = 0;
    QvTextButtonInst** m_ppTabs = nullptr; // m_iTabCount, owned

    ~QvTabMenuInst();
    bool Init();
    bool Load();
    bool Save() const;

    // tabCount (0 to c_iMaxTabs) Radio tabs of the Type's tab button Type in
    // place of the held ones.
    bool CreateTabs(int32_t tabCount);
    void ReleaseTabs();
    // The shown tabs within the tab count.
    int32_t ShownTabs() const;

    void Update();
    void Render();
};

struct QvTabMenuSystem : QvKindSystem<QvTabMenuSystem, QvTabMenuType, QvTabMenuInst> {
    static constexpr const char* c_szKind = "QvTabMenu";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::TabMenuTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::TabMenuTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::TabMenuInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::TabMenuInstExt;

    // With its tab button Type when tabTextLength is above 0 (else its Load
    // makes one); none at all when that cannot be made.
    bool CreateType(QvTabMenuType*& out, const char* name, int32_t tabTextLength);
    bool LoadType(QvTabMenuType*& out, const char* name) { return QvGUILoadType(*this, out, name, 0); }
};
