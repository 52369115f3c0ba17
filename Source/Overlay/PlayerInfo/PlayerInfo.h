#pragma once
// While the user holds Tab in a match: a table of the eight outfield slots
// of both teams with the name in each, and for people their connection
// state and ping.
#include <cstdint>
#include <string>

struct QvDialogBoxInst;
struct QvStaticGraphInst;
struct QvIconTextInst;
struct QvVertDividerInst;

class CPlayerInfoOverlay {
public:
    static constexpr uint32_t c_uTabScanCode = 15;
    static constexpr uint32_t c_uWhite = 0xFFFFFFFF, c_uBotName = 0xFF00FFFF, c_uBorder = 0xFF000000;
    static constexpr float c_fX = 225.5f, c_fY = 208.0f, c_fWidth = 573.0f, c_fHeight = 352.0f;
    static constexpr int32_t c_iColumns = 4;
    static constexpr float c_afColumnX[c_iColumns] = {16.0f, 136.0f, 296.0f, 456.0f};
    static constexpr float c_afColumnWidth[c_iColumns] = {80.0f, 120.0f, 120.0f, 40.0f};

    // One text of the table: what, in which colour, bordered in which.
    struct SCell {
        std::u16string sText;
        uint32_t uColour = c_uWhite;
        uint32_t uBorder = c_uBorder;
    };
    struct SRow {
        SCell aCells[c_iColumns];
    };

    // Without the user interface, true with no widgets.
    bool Init();
    void Release();
    void Localise();
    // Every frame of the match loop: shown while Tab is down.
    void PollKey();
    void Render();

    bool IsShown() const { return m_bShown; }
    // The row of a slot (players 1 to 4), as Render writes it.
    SRow SlotRow(int32_t team, int32_t player) const;
    const QvDialogBoxInst* Dialog() const { return m_pDialog; }

private:
    QvDialogBoxInst* m_pDialog = nullptr;
    QvStaticGraphInst* m_apPanels[2] = {};
    QvStaticGraphInst* m_apPictures[2] = {};
    QvIconTextInst* m_pHeading = nullptr;
    QvVertDividerInst* m_pDivider = nullptr;
    const char16_t* m_apszTexts[6] = {}; // position, name, state, ping, red, blue
    bool m_bShown = false;
};

extern CPlayerInfoOverlay PlayerInfoOverlay;
