#pragma once
// The container of the GUI: a framed, optionally draggable and selectable
// rectangle holding an ordered list of widget Insts (its components, not
// owned). Each frame the owner calls Update, which handles the dialog's own
// mouse state, drag and sounds, publishes the dialog's visibility, activity,
// place and base colour in the GUI context, updates every component through
// it and resets it; then Render, which draws the frame and every component
// in list order from what their updates computed.
//
// A component is a kind code and an Inst; both dispatches switch on the
// code, and a node whose code no case knows stays in the list, skipped.
//
// A disabled dialog shows its inactive texture, takes no input and plays
// nothing, yet its components still take input by its activity. A
// selectable one behaves as a selectable button: it publishes its selection
// as the activity, so its components are inactive until a click selects it
// (and deselects every other dialog box); disabling it deselects it.
//
// Type files "GUI/<name>.dbx": the horizontal and vertical frames, four
// texture names (normal, mouse-over, selected, inactive), two sound names
// (mouse-over, select). Inst files ".dbxi": visible, active, enabled,
// draggable; position and size; drag area offset and size; base colour.
//
// Main thread only; a component's update must not update another dialog box,
// the context being one shared slot.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

enum QvComponentKind : int32_t {
    QvComponentKind_StaticText = 0,
    QvComponentKind_StaticGraph = 1,
    QvComponentKind_IconText = 2,
    QvComponentKind_VertDivider = 3,
    QvComponentKind_ProgressBar = 4,
    QvComponentKind_DropDownMenu = 5,
    QvComponentKind_TabMenu = 6,
    QvComponentKind_GroupBox = 7,
    QvComponentKind_TextBox = 8,
    QvComponentKind_EditBox = 9,
    QvComponentKind_RichEditBox = 10,
    QvComponentKind_GraphButton = 11,
    QvComponentKind_TextButton = 12,
    QvComponentKind_CheckBox = 13,
    QvComponentKind_RadioButton = 14,
    QvComponentKind_HorizSpinner = 15,
    QvComponentKind_VertSpinner = 16,
    QvComponentKind_HorizSlider = 17,
    QvComponentKind_VertSlider = 18,
    QvComponentKind_HorizScrollBar = 19,
    QvComponentKind_VertScrollBar = 20,
};

struct QvDialogBoxSystem;
extern QvDialogBoxSystem QvDialogBox;
struct QvDialogBoxInst;

struct QvDialogBoxType : QvTypeRecord<QvDialogBoxType, QvDialogBoxInst, QvDialogBoxSystem, QvDialogBox> {
    enum Texture { Normal, MouseOver, Selected, Inactive, c_iTextures };
    enum Sound { MouseOverSound, SelectSound, c_iSounds };

    QvGUIFrame m_HorizFrame, m_VertFrame;
    QvGUITexture m_aTextures[c_iTextures];
    QvGUISound m_aSounds[c_iSounds];

    bool Load();
    bool Save() const;
    // The fields alone, inside a file another kind has open (a message window's).
    bool Read();
    bool Write() const;

    void SetHorizFrame(int32_t a, int32_t b, int32_t c, int32_t d) { m_HorizFrame.Set(a, b, c, d); }
    void SetVertFrame(int32_t a, int32_t b, int32_t c, int32_t d) { m_VertFrame.Set(a, b, c, d); }
    // Each name optional.
    bool LoadTextureTypes(const char* normal, const char* mouseOver, const char* selected, const char* inactive);
    bool LoadSoundTypes(const char* mouseOver, const char* select);
};

// One entry of a dialog's list: the widget Inst is its kind's, by the code.
struct QvDialogBoxComponent {
    int32_t m_iKind = -1;
    void* m_pInst = nullptr; // not owned
    QvDialogBoxComponent* m_pNext = nullptr;
};

struct QvDialogBoxInst : QvInstRecord<QvDialogBoxInst, QvDialogBoxType, QvDialogBoxSystem, QvDialogBox>,
                         QvGUIDialogPlace {
    bool IsVisible = true;
    bool IsActive = true;
    bool IsEnabled = true;
    bool IsMouseOver = false;
    bool IsSelected = false;
    bool IsDraggable = false;
    bool IsMouseOverDragArea = false;
    bool IsDragging = false;
    bool IsSelectable = false;
    QvVec2 m_Size = {0.0f, 0.0f};
    QvVec2 m_DragAreaOffset = {0.0f, 0.0f}; // from the position
    QvVec2 m_DragAreaSize = {0.0f, 0.0f};
    uint32_t BaseCol = 0xFFFFFFFF;
    QvSpriteType* m_pSprite = nullptr; // 9 quads
    QvDialogBoxComponent* m_pComponents = nullptr;
    int32_t m_iComponentCount = 0;

    // The component nodes go; the widgets they name stay.
    ~QvDialogBoxInst();
    bool Init();
    bool Load();
    bool Save() const;
    bool Read();
    bool Write() const;

    void SetRect(float x, float y, float width, float height) {
        m_Position = {x, y};
        m_Size = {width, height};
    }
    void SetDragArea(float x, float y, float width, float height) {
        m_DragAreaOffset = {x, y};
        m_DragAreaSize = {width, height};
    }

    // At the end of the list; the same Inst may be added more than once.
    bool AddComponentInst(int32_t kindCode, void* inst);
    // The first node naming the Inst; false when none does.
    bool RemoveComponentInst(const void* inst);
    bool HasComponentInst(const void* inst) const;
    // No edit box among the components keeps the keyboard focus.
    void ClearEditFocus();

    void Update();
    void UpdateComponents();
    void Render();
};

struct QvDialogBoxSystem : QvKindSystem<QvDialogBoxSystem, QvDialogBoxType, QvDialogBoxInst> {
    static constexpr const char* c_szKind = "QvDialogBox";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::DialogBoxTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::DialogBoxTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::DialogBoxInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::DialogBoxInstExt;

    bool LoadType(QvDialogBoxType*& out, const char* name) { return QvGUILoadType(*this, out, name); }
    // No dialog box selected, and none of their edit boxes focused.
    static void DeselectAllInsts();
};
