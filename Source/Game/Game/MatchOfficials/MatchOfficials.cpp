/*
 * Loads the officials' skins and the referee's whistles, and plays a whistle on request. Init must
 * succeed before all whistles can be heard, and Release gives back whatever was loaded.
 */
#include "Game/Game/MatchOfficials/MatchOfficials.h"

#include "Ball/Ball/BallNeighbours.h"
#include "Game/Game/Message/Replay.h"
#include "QvSystem/QvSkin/QvSkin.h"
#include "QvSystem/QvSound/QvSound.h"

CMatchOfficials MatchOfficials;

namespace {

constexpr const char* c_aszSkinNames[CMatchOfficials::c_iNumSkins] = {
    "PlayerAvatar/MalePlayer_LOD0", "PlayerAvatar/MalePlayer_LOD1", "PlayerAvatar/MalePlayer_LOD2",
    "PlayerAvatar/MalePlayer_LOD3"};
// Indexed by EWhistle, so the order here must follow the enum.
constexpr const char* c_aszWhistleNames[CMatchOfficials::eWhistle_NumberOf] = {
    "Game/Whistle/WhistleKickOff", "Game/Whistle/WhistleEndHalf1", "Game/Whistle/WhistleEndHalf2",
    "Game/Whistle/WhistleFoul1", "Game/Whistle/WhistleFoul2"};

} // namespace

bool CMatchOfficials::Init(bool drawing) {
    // A failed load returns at once and keeps what is already loaded, until Release or the next
    // Init frees it.
    Release();
    if (drawing)
        for (int32_t i = 0; i < c_iNumSkins; ++i)
            if (!QvSkin.LoadType(m_apSkins[i], c_aszSkinNames[i])) return false;
    for (int32_t i = 0; i < eWhistle_NumberOf; ++i)
        if (!QvSound.LoadType(m_apWhistles[i], c_aszWhistleNames[i])) return false;
    return true;
}

void CMatchOfficials::Release() {
    for (QvSoundType*& s : m_apWhistles) {
        if (s) s->Release();
        s = nullptr;
    }
    for (QvSkinType*& s : m_apSkins) {
        if (s) s->Release();
        s = nullptr;
    }
}

void CMatchOfficials::Play(int32_t whistle) {
    if (Replay.IsResimulating()) return;
    QvSoundType* s = m_apWhistles[whistle];
    // A whistle that was not loaded stays silent. The index itself is not checked, so callers must
    // pass an EWhistle value below eWhistle_NumberOf.
    if (!s) return;
    if (s->m_pBuffer) s->m_pBuffer->SetVolume(BallNeighbours.InGameVolume(0));
    s->PlayFromStart(0, false);
}
