#include "QvSystem/QvGUI/QvFileSelect.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "Platform/Files/DirectoryList.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGUIInput.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"
#include "QvSystem/QvInput/QvInput.h"

QvFileSelectSystem QvFileSelect;
QV_REGISTER_LEAK_DUMP(QvFileSelect, QvLeakOrder_GUI + 55);

namespace {

constexpr uint32_t c_uKeyUp = 38, c_uKeyDown = 40;

using PartNameBuffer = char[c_iQvNameSize + 96];

void PartName(PartNameBuffer& out, const char* part, const char* name) {
    std::snprintf(out, sizeof out, "%s (for QvFileSelect %s \"%s\")", part,
                  std::strstr(part, " Inst") ? "Inst" : "Type", name);
}

template <class T>
void Drop(T*& record) {
    if (record) record->Release();
    record = nullptr;
}

// A whole text into a fixed buffer, or false (and the buffer empty) when it
// does not fit: a cut root or extension would list something else.
template <size_t N>
bool CopyWhole(char16_t (&out)[N], const char16_t* text) {
    if (text == out) return true;
    size_t n = 0;
    while (text && text[n]) ++n;
    out[0] = 0;
    if (n >= N) return false;
    std::copy(text, text + n, out);
    out[n] = 0;
    return true;
}

std::u16string TextOf(const QvEditBoxInst* box) {
    return box->m_pText ? std::u16string(box->m_pText, (size_t)box->m_iLength) : std::u16string();
}

bool Visible(int32_t row, int32_t first, int32_t rows) { return row >= first && row < first + rows; }

} // namespace

// ---------------------------------------------------------------- Type

bool QvFileSelectSystem::CreateType(QvFileSelectType*& out, const char* name, int32_t pathLength,
                                    int32_t fileNameLength, int32_t headingTextLength, int32_t editLabelLength,
                                    int32_t buttonTextLength) {
    out = nullptr;
    QvFileSelectType* type = nullptr;
    if (!QvKindSystem::CreateType(type, name)) return false;
    QvFileSelectType& t = *type;
    t.m_iPathLength = pathLength, t.m_iFileNameLength = fileNameLength;
    t.m_iHeadingTextLength = headingTextLength, t.m_iEditLabelLength = editLabelLength;
    t.m_iButtonTextLength = buttonTextLength;
    PartNameBuffer part;
    PartName(part, "QvDialogBox Type", t.m_szName);
    bool ok = QvDialogBox.CreateType(t.m_pDialogType, part);
    PartName(part, "QvStaticGraph Type", t.m_szName);
    ok = ok && QvStaticGraph.CreateType(t.m_pGraphType, part);
    PartName(part, "Heading QvStaticText Type", t.m_szName);
    ok = ok && QvStaticText.CreateType(t.m_pHeadingType, part, headingTextLength);
    PartName(part, "QvEditBox Type", t.m_szName);
    ok = ok && QvEditBox.CreateType(t.m_pEditBoxType, part, editLabelLength);
    PartName(part, "QvVertScrollBar Type", t.m_szName);
    ok = ok && QvVertScrollBar.CreateType(t.m_pScrollBarType, part);
    PartName(part, "Close QvGraphButton Type", t.m_szName);
    ok = ok && QvGraphButton.CreateType(t.m_pCloseType, part);
    PartName(part, "QvTextButton Type", t.m_szName);
    ok = ok && QvTextButton.CreateType(t.m_pButtonType, part, buttonTextLength);
    if (!ok) {
        ReleaseType(type);
        QvDebug.Message("[QvFileSelect] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    out = type;
    return true;
}

QvFileSelectType::~QvFileSelectType() {
    Drop(m_pButtonType);
    Drop(m_pCloseType);
    Drop(m_pScrollBarType);
    Drop(m_pEditBoxType);
    Drop(m_pHeadingType);
    Drop(m_pGraphType);
    Drop(m_pDialogType);
}

void QvFileSelectType::SetListLook(float charWidth, float charHeight, uint32_t directoryColour, uint32_t fileColour,
                                   uint32_t thirdColour, uint32_t fourthColour, uint32_t selectorColour) {
    m_ListCharSize = {charWidth, charHeight};
    m_auListColours[DirectoryColour] = directoryColour;
    m_auListColours[FileColour] = fileColour;
    m_auListColours[ThirdColour] = thirdColour;
    m_auListColours[FourthColour] = fourthColour;
    m_uSelectorColour = selectorColour;
}

bool QvFileSelectType::Load() {
    return QvFileSelect.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.ReadInt(m_iVisibleRows) && a.ReadFloat(m_fRowHeight) && a.ReadVec2(m_ListCharSize);
        for (uint32_t& c : m_auListColours) ok = ok && a.ReadCol(c);
        ok = ok && a.ReadCol(m_uSelectorColour);
        return ok && m_pDialogType->Read() && m_pGraphType->Read() && m_pHeadingType->Read() &&
               m_pEditBoxType->Read() && m_pScrollBarType->ReadLook() && m_pCloseType->Read() && m_pButtonType->Read();
    });
}

bool QvFileSelectType::Save() const {
    return QvFileSelect.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteInt(m_iVisibleRows) && a.WriteNewLine() && a.WriteFloat(m_fRowHeight) && a.WriteNewLine() &&
                  a.WriteVec2(m_ListCharSize) && a.WriteNewLine();
        for (uint32_t c : m_auListColours) ok = ok && a.WriteCol(c) && a.WriteNewLine();
        ok = ok && a.WriteCol(m_uSelectorColour) && a.WriteNewLine();
        return ok && m_pDialogType->Write() && m_pGraphType->Write() && m_pHeadingType->Write() &&
               m_pEditBoxType->Write() && m_pScrollBarType->WriteLook() && m_pCloseType->Write() &&
               m_pButtonType->Write();
    });
}

// ---------------------------------------------------------------- Inst

QvFileSelectInst::~QvFileSelectInst() {
    delete[] m_pEntries;
    for (QvStaticGraphInst** g : {&m_pPressedSelector, &m_pHoveredSelector, &m_pPreview, &m_pInfo, &m_pFileList})
        Drop(*g);
    for (QvTextButtonInst** b : {&m_pCancel, &m_pDelete, &m_pOpen, &m_pUp}) Drop(*b);
    Drop(m_pClose);
    Drop(m_pScrollBar);
    Drop(m_pFileNameBox);
    Drop(m_pPathBox);
    Drop(m_pHeading);
    Drop(m_pDialog);
}

bool QvFileSelectInst::Init() {
    const QvFileSelectType* t = m_pType;
    m_pEntries = new (std::nothrow) QvFileSelectEntry[c_iMaxEntries];
    if (!m_pEntries) return false;
    PartNameBuffer part;
    PartName(part, "QvDialogBox Inst", m_szName);
    if (!QvDialogBox.CreateInst(t ? t->m_pDialogType : nullptr, m_pDialog, part)) return false;
    m_pDialog->IsDraggable = true;
    QvStaticGraphType* graphs = t ? t->m_pGraphType : nullptr;
    auto graph = [&](QvStaticGraphInst*& out, const char* role) {
        PartName(part, role, m_szName);
        return QvStaticGraph.CreateInst(graphs, out, part);
    };
    auto edit = [&](QvEditBoxInst*& out, const char* role, int32_t capacity) {
        PartName(part, role, m_szName);
        return QvEditBox.CreateInst(t ? t->m_pEditBoxType : nullptr, out, part) && out->Allocate(capacity);
    };
    auto button = [&](QvTextButtonInst*& out, const char* role) {
        PartName(part, role, m_szName);
        if (!QvTextButton.CreateInst(t ? t->m_pButtonType : nullptr, out, part)) return false;
        out->m_iMode = QvButtonMode_Transient;
        return true;
    };
    bool ok = graph(m_pFileList, "FileList QvStaticGraph Inst") && graph(m_pInfo, "Info QvStaticGraph Inst") &&
              graph(m_pPreview, "Preview QvStaticGraph Inst");
    PartName(part, "Heading QvStaticText Inst", m_szName);
    ok = ok && QvStaticText.CreateInst(t ? t->m_pHeadingType : nullptr, m_pHeading, part);
    ok = ok && edit(m_pPathBox, "FilePath QvEditBox Inst", t ? t->m_iPathLength : 0) &&
         edit(m_pFileNameBox, "FileName QvEditBox Inst", t ? t->m_iFileNameLength : 0);
    PartName(part, "QvVertScrollBar Inst", m_szName);
    ok = ok && QvVertScrollBar.CreateInst(t ? t->m_pScrollBarType : nullptr, m_pScrollBar, part);
    PartName(part, "Close QvGraphButton Inst", m_szName);
    ok = ok && QvGraphButton.CreateInst(t ? t->m_pCloseType : nullptr, m_pClose, part);
    if (!ok) return false;
    m_pClose->m_iMode = QvButtonMode_Transient;
    ok = button(m_pUp, "Up QvTextButton Inst") && button(m_pOpen, "Open QvTextButton Inst") &&
         button(m_pDelete, "Delete QvTextButton Inst") && button(m_pCancel, "Cancel QvTextButton Inst");
    ok = ok && graph(m_pHoveredSelector, "Hovered Selector QvStaticGraph Inst") &&
         graph(m_pPressedSelector, "Pressed Selector QvStaticGraph Inst");
    if (!ok) return false;
    m_pHoveredSelector->IsVisible = m_pPressedSelector->IsVisible = false;
    QvDialogBoxInst& d = *m_pDialog;
    return d.AddComponentInst(QvComponentKind_StaticGraph, m_pFileList) &&
           d.AddComponentInst(QvComponentKind_StaticGraph, m_pInfo) &&
           d.AddComponentInst(QvComponentKind_StaticGraph, m_pPreview) &&
           d.AddComponentInst(QvComponentKind_StaticText, m_pHeading) &&
           d.AddComponentInst(QvComponentKind_EditBox, m_pPathBox) &&
           d.AddComponentInst(QvComponentKind_EditBox, m_pFileNameBox) &&
           d.AddComponentInst(QvComponentKind_VertScrollBar, m_pScrollBar) &&
           d.AddComponentInst(QvComponentKind_GraphButton, m_pClose) &&
           d.AddComponentInst(QvComponentKind_TextButton, m_pUp) &&
           d.AddComponentInst(QvComponentKind_TextButton, m_pOpen) &&
           d.AddComponentInst(QvComponentKind_TextButton, m_pDelete) &&
           d.AddComponentInst(QvComponentKind_TextButton, m_pCancel) &&
           d.AddComponentInst(QvComponentKind_StaticGraph, m_pHoveredSelector) &&
           d.AddComponentInst(QvComponentKind_StaticGraph, m_pPressedSelector);
}

bool QvFileSelectInst::Load() {
    return QvFileSelect.LoadInstFile(*this, [this] {
        return QvAssetData.ReadBool(IsVisible) && m_pDialog->Read() && m_pFileList->Read() && m_pInfo->Read() &&
               m_pPreview->Read() && m_pHeading->Read() && m_pPathBox->Read() && m_pFileNameBox->Read() &&
               m_pScrollBar->ReadScroll() && m_pClose->Read() && m_pUp->Read() && m_pOpen->Read() &&
               m_pDelete->Read() && m_pCancel->Read();
    });
}

bool QvFileSelectInst::Save() const {
    return QvFileSelect.SaveInstFile(*this, [this] {
        return QvAssetData.WriteBool(IsVisible) && QvAssetData.WriteNewLine() && m_pDialog->Write() &&
               m_pFileList->Write() && m_pInfo->Write() && m_pPreview->Write() && m_pHeading->Write() &&
               m_pPathBox->Write() && m_pFileNameBox->Write() && m_pScrollBar->WriteScroll() && m_pClose->Write() &&
               m_pUp->Write() && m_pOpen->Write() && m_pDelete->Write() && m_pCancel->Write();
    });
}

void QvFileSelectInst::Open(const char16_t* root, const char16_t* path, const char16_t*, const char16_t* extension) {
    bool fits = CopyWhole(m_szRoot, root) & CopyWhole(m_szExtension, extension);
    m_pPathBox->SetText(path);
    // The path as given: one cut by the edit box would list some other folder.
    fits = fits && TextOf(m_pPathBox) == std::u16string(path ? path : u"");
    m_iSelected = m_iPreviousSelected = m_iHovered = -1;
    m_iEntryCount = m_iDirectoryCount = 0;
    if (fits) List();
    m_pScrollBar->m_iTotal = m_iEntryCount;
    m_pScrollBar->m_iFirst = 0;
    m_pPathBox->HasFocus = false;
    m_pFileNameBox->HasFocus = true;
}

void QvFileSelectInst::List() {
    m_szChosenPath[0] = 0;
    m_iEntryCount = m_iDirectoryCount = 0;
    std::vector<Platform::DirectoryEntry> found;
    Platform::ListDirectory(m_szRoot, TextOf(m_pPathBox), m_szExtension, found);
    const size_t extension = std::char_traits<char16_t>::length(m_szExtension) + 1;
    for (const Platform::DirectoryEntry& e : found) {
        if (m_iEntryCount >= c_iMaxEntries) break;
        QvFileSelectEntry& entry = m_pEntries[m_iEntryCount++];
        std::u16string name = e.bDirectory ? e.strName + u"/" : e.strName.substr(0, e.strName.size() - extension);
        name.resize(std::min(name.size(), (size_t)QvFileSelectEntry::c_iNameUnits - 1));
        std::copy(name.begin(), name.end(), entry.m_szName);
        entry.m_szName[name.size()] = 0;
        entry.m_iSize = (int32_t)std::min<int64_t>(e.iSize, INT32_MAX);
        entry.m_iYear = e.iYear;
        entry.m_uMonth = e.uMonth, entry.m_uDay = e.uDay;
        entry.m_uHour = e.uHour, entry.m_uMinute = e.uMinute, entry.m_uSecond = e.uSecond;
        if (e.bDirectory) m_iDirectoryCount = m_iEntryCount;
    }
}

void QvFileSelectInst::Update() {
    if (!m_pDialog->IsVisible) return;
    const QvFileSelectType empty;
    const QvFileSelectType& t = m_pType ? *m_pType : empty;
    const int32_t rows = t.m_iVisibleRows;
    QvVertScrollBarInst& bar = *m_pScrollBar;

    m_pDialog->Update();
    m_iPreviousSelected = m_iSelected;

    if (m_iSelected >= 0) {
        const int32_t wheel = QvInput.m_MouseState.lZ;
        if (QvGUI.LastKey == c_uKeyUp || wheel > 0) {
            if (m_iSelected > 0) --m_iSelected;
            if (m_iSelected < bar.m_iFirst) bar.m_iFirst = m_iSelected;
        } else if (QvGUI.LastKey == c_uKeyDown || wheel < 0) {
            if (m_iSelected < m_iEntryCount - 1) ++m_iSelected;
            if (m_iSelected >= bar.m_iFirst + rows) bar.m_iFirst = m_iSelected - rows + 1;
        }
    }

    const QvStaticGraphInst& list = *m_pFileList;
    if (m_pDialog->IsActive) {
        const int32_t wasHovered = m_iHovered;
        QvGUI.FindLineUnderMouse(m_iHovered, m_pDialog, list.m_Position.x, list.m_Position.x + list.m_Size.x,
                                 list.m_Position.y, t.m_fRowHeight, &bar, rows, m_iEntryCount);
        if (m_iHovered != wasHovered) t.m_aSounds[QvFileSelectType::HoveredSound].Play(0);
        int32_t clicked = -1;
        if (QvGUI.FindLineClicked(clicked, m_pDialog, list.m_Position.x, list.m_Position.x + list.m_Size.x,
                                  list.m_Position.y, t.m_fRowHeight, &bar, rows, m_iEntryCount)) {
            if (clicked == m_iSelected) {
                m_pOpen->IsSelected = true;
            } else {
                m_iSelected = clicked;
                t.m_aSounds[QvFileSelectType::SelectedSound].Play(0);
            }
        }
    }

    if (m_iSelected != m_iPreviousSelected && m_iSelected >= 0)
        m_pFileNameBox->SetText(m_pEntries[m_iSelected].m_szName);

    bar.m_iFirst = std::clamp(bar.m_iFirst, 0, std::max(0, m_iEntryCount - rows));
    bar.m_iTotal = std::max(rows, m_iEntryCount);
    bar.m_iPage = rows;

    m_pUp->IsEnabled = m_pPathBox->m_iLength > 0;
    m_pOpen->IsEnabled = m_pDelete->IsEnabled = m_pFileNameBox->m_iLength > 0;

    auto place = [&](QvStaticGraphInst* selector, int32_t row, uint32_t colour) {
        selector->IsVisible = row >= 0 && Visible(row, bar.m_iFirst, rows);
        if (!selector->IsVisible) return;
        selector->SetRect(list.m_Position.x, (float)(row - bar.m_iFirst) * t.m_fRowHeight + list.m_Position.y,
                          list.m_Size.x, t.m_fRowHeight + 4);
        selector->m_uColour = colour;
    };
    place(m_pHoveredSelector, m_iHovered, QvGUI.MakeAlphaCol(0x20000000u, t.m_uSelectorColour));
    place(m_pPressedSelector, m_iSelected, t.m_uSelectorColour);
    // The selectors were updated with the dialog before they moved: again at
    // their new rows, so that this frame draws them there.
    QvGUI.DialogPos = m_pDialog->m_Position;
    QvGUI.DialogBaseCol = m_pDialog->BaseCol;
    m_pHoveredSelector->Update();
    m_pPressedSelector->Update();
    QvGUI.ResetDialogState();

    if (m_pOpen->IsSelected) {
        const std::u16string chosen = TextOf(m_pPathBox) + TextOf(m_pFileNameBox);
        if (m_iSelected < 0 || m_iSelected >= m_iDirectoryCount) {
            // Only a path below the root is chosen; a typed "../" chooses nothing.
            m_szChosenPath[0] = 0;
            if (Platform::IsListablePath(m_szRoot, chosen, u"")) CopyWhole(m_szChosenPath, chosen.c_str());
        } else {
            m_pPathBox->SetText(chosen.c_str());
            m_pFileNameBox->SetText(u"");
            Open(m_szRoot, chosen.c_str(), nullptr, m_szExtension);
            // Not a choice: the owner reads Open as a chosen file.
            m_pOpen->IsSelected = false;
        }
    }
    if (m_pUp->IsSelected) {
        std::u16string path = TextOf(m_pPathBox);
        const size_t end = path.size() > 0 && path.back() == u'/' ? path.size() - 1 : path.size();
        const size_t cut = end > 0 ? path.rfind(u'/', end - 1) : std::u16string::npos;
        path.resize(cut == std::u16string::npos ? 0 : cut + 1);
        m_pFileNameBox->SetText(u"");
        Open(m_szRoot, path.c_str(), nullptr, m_szExtension);
        m_pUp->IsSelected = false;
    }
}

void QvFileSelectInst::Render() {
    if (!m_pDialog->IsVisible) return;
    m_pDialog->Render();
    if (!m_pType) return;
    const QvFileSelectType& t = *m_pType;
    QvGUIFontSettings look;
    look.m_fCharWidth = t.m_ListCharSize.x, look.m_fCharHeight = t.m_ListCharSize.y;
    QvGlyphFontInst* font = QvGUIFontFor(look, t.m_auListColours[QvFileSelectType::DirectoryColour], 0);
    if (!font) return;
    const float x = m_pFileList->m_ScreenPos.x;
    const int32_t first = std::max(0, m_pScrollBar->m_iFirst);
    const int32_t last = std::min({first + t.m_iVisibleRows, m_iEntryCount});
    float y = m_pFileList->m_ScreenPos.y + 4;
    char ascii[32];
    char16_t text[32];
    auto widen = [&] {
        size_t i = 0;
        for (; ascii[i] && i + 1 < std::size(text); ++i) text[i] = (char16_t)(unsigned char)ascii[i];
        text[i] = 0;
        return text;
    };
    for (int32_t r = first; r < last; ++r, y += t.m_fRowHeight) {
        const QvFileSelectEntry& e = m_pEntries[r];
        const bool directory = r < m_iDirectoryCount;
        font->m_uColour =
            t.m_auListColours[directory ? QvFileSelectType::DirectoryColour : QvFileSelectType::FileColour];
        // Names are shown as they are, never read as formats.
        font->RenderTextFitted_LeftJustified_Plain(x + 4, y, 320, e.m_szName);
        if (directory) continue;
        std::snprintf(ascii, sizeof ascii, "%d", e.m_iSize);
        const char16_t* size = widen();
        font->RenderText_LeftJustified_Plain(x + 396 - font->GetTextWidth(size), y, size);
        std::snprintf(ascii, sizeof ascii, "%02u/%02u/%04u", (unsigned)e.m_uDay, (unsigned)e.m_uMonth,
                      (unsigned)e.m_iYear);
        font->RenderText_LeftJustified_Plain(x + 416, y, widen());
        std::snprintf(ascii, sizeof ascii, "%02u:%02u", (unsigned)e.m_uHour, (unsigned)e.m_uMinute);
        font->RenderText_LeftJustified_Plain(x + 524, y, widen());
    }
    QvGUIFlushFont(font);
}
