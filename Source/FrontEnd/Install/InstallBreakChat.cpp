/*
 * Lends the pre-game's chat input and the chat view to the half-time and full-time screens. There
 * is one input box for all of them, and each entry looks it up in PreGameScreen when called, so it
 * follows the box as it comes and goes. The line entries pass the session on to the chat view and
 * add the breaks' own position and sizes.
 */
#include "InstallBreakChat.h"

#include <algorithm>

#include "FrontEnd/ChatRoomView/ChatRoomView.h"
#include "FrontEnd/Screens/Breaks/BreakScreen.h"
#include "FrontEnd/Screens/Breaks/BreakScreenNeighbours.h"
#include "FrontEnd/Screens/PreGame/PreGameScreen.h"
#include "Network/Chat/ChatRoom.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"

namespace {

namespace BS = BreakScreens;

// The game chat's lines in a break dialog, below the chat label.
constexpr float c_fLinesX = 18.0f, c_fLinesY = 370.0f, c_fLineSize = 20.0f, c_fLineHeight = 19.0f;

// Sets the first row so that the newest lines fill the view: three lines more than c_iVisibleRows
// gives first row 3. With fewer lines than rows the difference is negative and is held at 0.
void ScrollToLast(CBreakScreen& screen, int32_t lines) {
    if (screen.m_pChatScroll) screen.m_pChatScroll->m_iFirst = std::max(0, lines - BS::c_iVisibleRows);
}

} // namespace

void InstallBreakChat() {
    SBreakScreenNeighbours& n = BreakScreenNeighbours;
    // The pre-game's input: one box, in whichever dialog is up.
    n.AddChatInputTo = [](QvDialogBoxInst* dialog) {
        QvEditBoxInst* input = PreGameScreen.m_pChatInput;
        // With no input box there is nothing to add, which counts as success; a box with no dialog
        // to take it counts as failure.
        return !input || (dialog && dialog->AddComponentInst(QvComponentKind_EditBox, input));
    };
    n.FocusChatInput = [](bool focused) {
        if (PreGameScreen.m_pChatInput) PreGameScreen.m_pChatInput->HasFocus = focused;
    };
    n.IsMouseOverChatInput = [] { return PreGameScreen.m_pChatInput && PreGameScreen.m_pChatInput->IsMouseOver; };
    n.TakeEnteredChatLine = [] {
        std::u16string line;
        if (!PreGameScreen.IsChatLineEntered()) return line;
        QvEditBoxInst* input = PreGameScreen.m_pChatInput;
        // Copied by length before the box is emptied; in the other order the caller would get an
        // empty line.
        line.assign(input->m_pText, size_t(input->m_iLength));
        input->SetText(u"");
        return line;
    };

    n.SubmitText = [](int32_t session, const char16_t* text, float width) {
        ChatRoomView.SubmitText(session, text, int32_t(width));
    };
    n.RefreshParticipants = [](int32_t view, int32_t session) { ChatRoomView.RefreshParticipants(view, session); };
    n.ReselectParticipant = [](int32_t view) { ChatRoomView.ReselectParticipant(view); };
    n.LineCount = [](int32_t session) { return ChatRoom.GetNumMessagesInSession(session); };
    n.RenderLines = [](const QvDialogBoxInst* dialog, int32_t session, int32_t first, int32_t count) {
        ChatRoomView.RenderLines(dialog, nullptr, session, first, count, c_fLinesX, c_fLinesY, c_fLineSize,
                                 c_fLineHeight, BS::c_fChatWrapWidth);
    };
    // A new game chat line, own or a peer's, scrolls both breaks to it.
    ChatRoomViewNeighbours.ScrollGameChatLines = [](int32_t lines) {
        // Both screens are moved whichever is up, and one without a scroll bar is skipped.
        ScrollToLast(HalfTimeScreen, lines);
        ScrollToLast(FullTimeScreen, lines);
    };
}
