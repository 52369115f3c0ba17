#pragma once
// A file-open window inside one dialog box: a file list drawn row by row
// (name, size, date and time of the last write), a heading, a path and a
// file-name edit box, a scroll bar, a close button, the Up, Open, Delete and
// Cancel buttons and two selectors marking the hovered and the selected row.
// It lists the sub-folders of a folder below a root, then the files of one
// extension, lets the user walk the folders and leaves the chosen relative
// path in m_szChosenPath; Open is still pressed after the update only when a
// file was chosen. The owner shows and hides the window through the dialog
// box and acts on Delete, Cancel and the close button itself.
//
// Names from the folder are texts to show and measure, never formats; a
// name reaches a path only as the user's choice, and only a path below the
// root is listed or chosen.
//
// Type files "GUI/<name>.fs": visible rows, row height, list character size,
// four list colours, the selector colour, then the dialog box, graph,
// heading, edit box, scroll bar, close button and text button Types'
// fields. Inst files ".fsi": the visible flag, the dialog box, the file
// list, info and preview graphs, the heading, the path and file-name edit
// boxes, the scroll bar, the close button and the four text buttons.
//
// Main thread only.
#include <cstdint>

#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvGUISlot.h"
#include "QvSystem/QvTypeInst/QvTypeInst.h"

struct QvFileSelectSystem;
extern QvFileSelectSystem QvFileSelect;
struct QvFileSelectInst;
struct QvDialogBoxType;
struct QvDialogBoxInst;
struct QvStaticGraphType;
struct QvStaticGraphInst;
struct QvStaticTextType;
struct QvStaticTextInst;
struct QvEditBoxType;
struct QvEditBoxInst;
struct QvVertScrollBarType;
struct QvVertScrollBarInst;
struct QvGraphButtonType;
struct QvGraphButtonInst;
struct QvTextButtonType;
struct QvTextButtonInst;

struct QvFileSelectType : QvTypeRecord<QvFileSelectType, QvFileSelectInst, QvFileSelectSystem, QvFileSelect> {
    enum ListColour { DirectoryColour, FileColour, ThirdColour, FourthColour, c_iListColours };
    enum Sound { HoveredSound, SelectedSound, c_iSounds };

    int32_t m_iPathLength = 0, m_iFileNameLength = 0;
    int32_t m_iHeadingTextLength = 0, m_iEditLabelLength = 0, m_iButtonTextLength = 0;
    int32_t m_iVisibleRows = 0;
    float m_fRowHeight = 64.0f;
    QvVec2 m_ListCharSize = {64.0f, 64.0f};
    uint32_t m_auListColours[c_iListColours] = {0xFFFF00FF, 0xFFFF00FF, 0xFFFF00FF, 0xFFFF00FF};
    uint32_t m_uSelectorColour = 0xFFFF00FF;
    QvGUISound m_aSounds[c_iSounds];
    QvDialogBoxType* m_pDialogType = nullptr; // all owned
    QvStaticGraphType* m_pGraphType = nullptr;
    QvStaticTextType* m_pHeadingType = nullptr;
    QvEditBoxType* m_pEditBoxType = nullptr;
    QvVertScrollBarType* m_pScrollBarType = nullptr;
    QvGraphButtonType* m_pCloseType = nullptr;
    QvTextButtonType* m_pButtonType = nullptr;

    ~QvFileSelectType();
    bool Load();
    bool Save() const;

    void SetListLook(float charWidth, float charHeight, uint32_t directoryColour, uint32_t fileColour,
                     uint32_t thirdColour, uint32_t fourthColour, uint32_t selectorColour);
    bool CreateSoundType(Sound slot, const char* name) { return m_aSounds[slot].Create(name); }
    bool LoadSoundType(Sound slot, const char* name) { return m_aSounds[slot].Load(name); }
    QvSoundType* SetSoundType(Sound slot, QvSoundType* type) { return m_aSounds[slot].Set(type); }
};

struct QvFileSelectEntry {
    static constexpr int32_t c_iNameUnits = 256;
    char16_t m_szName[c_iNameUnits] = {}; // a folder's ends with '/', a file's lacks its extension
    int32_t m_iSize = 0;
    int32_t m_iYear = 0;
    uint8_t m_uMonth = 0, m_uDay = 0, m_uHour = 0, m_uMinute = 0, m_uSecond = 0;
};

struct QvFileSelectInst : QvInstRecord<QvFileSelectInst, QvFileSelectType, QvFileSelectSystem, QvFileSelect> {
    static constexpr int32_t c_iPathUnits = 512, c_iExtensionUnits = 16, c_iMaxEntries = 512;

    bool IsVisible = true; // kept in the file; the window's visibility is the dialog box's
    QvDialogBoxInst* m_pDialog = nullptr; // all owned
    QvStaticGraphInst* m_pFileList = nullptr;
    QvStaticGraphInst* m_pInfo = nullptr;
    QvStaticGraphInst* m_pPreview = nullptr;
    QvStaticTextInst* m_pHeading = nullptr;
    QvEditBoxInst* m_pPathBox = nullptr;
    QvEditBoxInst* m_pFileNameBox = nullptr;
    QvVertScrollBarInst* m_pScrollBar = nullptr;
    QvGraphButtonInst* m_pClose = nullptr;
    QvTextButtonInst* m_pUp = nullptr;
    QvTextButtonInst* m_pOpen = nullptr;
    QvTextButtonInst* m_pDelete = nullptr;
    QvTextButtonInst* m_pCancel = nullptr;
    QvStaticGraphInst* m_pHoveredSelector = nullptr;
    QvStaticGraphInst* m_pPressedSelector = nullptr;
    char16_t m_szRoot[c_iPathUnits] = {};
    char16_t m_szChosenPath[c_iPathUnits] = {};
    char16_t m_szExtension[c_iExtensionUnits] = {};
    QvFileSelectEntry* m_pEntries = nullptr; // c_iMaxEntries
    int32_t m_iDirectoryCount = 0, m_iEntryCount = 0;
    int32_t m_iPreviousSelected = -1, m_iSelected = -1, m_iHovered = -1;

    ~QvFileSelectInst();
    bool Init();
    bool Load();
    bool Save() const;

    // Lists root + path (the path relative, below the root); `unused` is
    // kept for callers that pass a pattern. A root or extension too long to
    // hold lists nothing.
    void Open(const char16_t* root, const char16_t* path, const char16_t* unused, const char16_t* extension);
    void Update();
    void Render();

private:
    void List();
};

struct QvFileSelectSystem : QvKindSystem<QvFileSelectSystem, QvFileSelectType, QvFileSelectInst> {
    static constexpr const char* c_szKind = "QvFileSelect";
    static constexpr bool c_bReleaseTestsInsts = false;
    static constexpr auto c_pTypeDir = &QvConfigSystem::FileSelectTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::FileSelectTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::FileSelectInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::FileSelectInstExt;

    // Edit boxes of pathLength and fileNameLength characters, heading, edit
    // label and button texts of their lengths; none at all when a part
    // cannot be made.
    bool CreateType(QvFileSelectType*& out, const char* name, int32_t pathLength, int32_t fileNameLength,
                    int32_t headingTextLength, int32_t editLabelLength, int32_t buttonTextLength);
    // A new Type's edit boxes hold a whole listing path and entry name.
    bool LoadType(QvFileSelectType*& out, const char* name) {
        return QvGUILoadType(*this, out, name, QvFileSelectInst::c_iPathUnits, QvFileSelectEntry::c_iNameUnits, 64, 64,
                             64);
    }
};
