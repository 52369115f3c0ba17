#pragma once
// What the half-time and full-time screens ask of modules built beside
// them: the pre-game screen's chat input, which each screen adds to its own
// dialog, and the chat-room view's game chat (session 1025, view 1).
// Unfilled, an entry does nothing and answers false, 0 or an empty text.
#include <cstdint>
#include <string>

#include "Shared/Seams/Seam.h"

struct QvDialogBoxInst;

struct SBreakScreenNeighbours {
    ZENTRO_SEAM_TABLE(BreakScreenNeighbours);

    // --- the pre-game screen's chat input
    ZENTRO_SEAM(bool(QvDialogBoxInst* dialog), AddChatInputTo);
    ZENTRO_SEAM(void(bool focused), FocusChatInput);
    ZENTRO_SEAM(bool(), IsMouseOverChatInput);
    // The input's text when Enter was pressed in it this frame while it had
    // the focus and held text, the input emptied; else empty.
    ZENTRO_SEAM(std::u16string(), TakeEnteredChatLine);

    // --- the chat-room view
    ZENTRO_SEAM(void(int32_t view, int32_t session), RefreshParticipants);
    ZENTRO_SEAM(void(int32_t view), ReselectParticipant);
    ZENTRO_SEAM(void(int32_t view), ClearParticipantSelection);
    ZENTRO_SEAM(void(int32_t session, const char16_t* text, float wrapWidth), SubmitText);
    ZENTRO_SEAM(int32_t(int32_t session), LineCount);
    ZENTRO_SEAM(int32_t(int32_t view), ParticipantCount);
    // Drawn relative to the dialog, as on the pre-game screen.
    ZENTRO_SEAM(void(const QvDialogBoxInst* dialog, int32_t session, int32_t first, int32_t count), RenderLines);
    ZENTRO_SEAM(void(const QvDialogBoxInst* dialog, int32_t view), RenderParticipantCount);
    ZENTRO_SEAM(void(const QvDialogBoxInst* dialog, int32_t view, int32_t first, int32_t count), RenderParticipants);
};

extern SBreakScreenNeighbours BreakScreenNeighbours;
