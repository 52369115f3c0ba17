#pragma once
// The referee's whistles; the rules decide when they sound. The officials'
// four skins are held for a drawn match only.
#include <cstdint>

struct QvSkinType;
struct QvSoundType;

class CMatchOfficials {
public:
    static constexpr int32_t c_iNumSkins = 4;
    enum EWhistle : int32_t {
        eWhistle_KickOff,
        eWhistle_EndHalf1, // held, never played
        eWhistle_EndHalf2,
        eWhistle_Foul1,
        eWhistle_Foul2, // held, never played
        eWhistle_NumberOf
    };

    // The skins (when drawing) in LOD order, then the five whistles; false at
    // the first that does not load.
    bool Init(bool drawing);
    void Release();

    void PlayKickOffWhistle() { Play(eWhistle_KickOff); }
    void PlayEndOfPeriodWhistle() { Play(eWhistle_EndHalf2); }
    void PlayFoulWhistle() { Play(eWhistle_Foul1); }

    QvSkinType* m_apSkins[c_iNumSkins] = {};
    QvSoundType* m_apWhistles[eWhistle_NumberOf] = {};

private:
    // Silent while the replay re-simulates; the volume is read on every play
    // so that an options change is heard on the next whistle.
    void Play(int32_t whistle);
};

extern CMatchOfficials MatchOfficials;
