#pragma once
// What the pre-game asks of the chat-room view (view 1 shows the game's
// chat, session 1025). The chat view's module fills them; unfilled, each
// logs once and does nothing.
#include <cstdint>

#include "Shared/Seams/Seam.h"

struct SPreGameNeighbours {
    ZENTRO_SEAM_TABLE(PreGameNeighbours);
    // A line of the session, drawn as it stands (never a format).
    ZENTRO_SEAM(void(int32_t session, const char16_t* text), AddText);
    // The typed line through the text commands, echoed and wrapped.
    ZENTRO_SEAM(void(int32_t session, const char16_t* text, float wrapWidth), SubmitText);
    ZENTRO_SEAM(void(int32_t view, int32_t session), RefreshParticipants);
    ZENTRO_SEAM(void(int32_t view), ReselectParticipant);
    // The session's last visible lines from (x, y), and the participants list.
    ZENTRO_SEAM(void(int32_t session, float x, float y, int32_t firstLine, int32_t lines, int32_t alpha), RenderLines);
    ZENTRO_SEAM(void(int32_t view, float x, float y, int32_t firstRow, int32_t rows, int32_t alpha),
                RenderParticipants);
    // The count is drawn 132 right of x.
    ZENTRO_SEAM(void(int32_t view, float x, float y, int32_t alpha), RenderParticipantCount);
    ZENTRO_SEAM(int32_t(int32_t view), ParticipantCount);
    // The selected row, -1 for none.
    ZENTRO_SEAM(int32_t(int32_t view), SelectedParticipant);
    ZENTRO_SEAM(void(int32_t view, int32_t row), SelectParticipant);
    ZENTRO_SEAM(void(int32_t view), ClearParticipants);
    // The buddy quick menu for the selected participant of the game's view.
    ZENTRO_SEAM(void(float x, float y), OpenParticipantMenu);
    ZENTRO_SEAM(bool(), IsQuickMenuOpen);
};

extern SPreGameNeighbours PreGameNeighbours;
