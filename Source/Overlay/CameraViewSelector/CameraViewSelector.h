#pragma once
// The camera view selector of a network spectator or a replay viewer: 14
// named views (the main, rail and free cameras and each slot's shoulder
// view) stepped by the left and right arrows; a slot's view is taken only
// while a person plays it.
#include <cstdint>

struct QvHorizSpinnerInst;

class CCameraViewSelector {
public:
    static constexpr int32_t c_iMaxViews = 14;
    static constexpr int32_t c_iTextSize = 64;
    static constexpr int32_t c_iHotKeyPrevious = 37, c_iHotKeyNext = 39; // the left and right arrows
    enum EKind : int32_t {
        eKind_MainGame,
        eKind_GameEvent,
        eKind_NearRail,
        eKind_FarRail,
        eKind_PlayerView,
        eKind_Free,
    };
    struct SView {
        char16_t m_szText[c_iTextSize] = u"";
        int32_t m_iKind = eKind_MainGame;
        int32_t m_iTeam = 0;
        int32_t m_iPlayer = -1;
    };

    // Its spinner is made by the front end's component creators while the
    // user interface is on; without them there is none, and the arrows' keys
    // step the views alone. True either way.
    bool Init();
    void Release();
    void LookUpTexts();
    // False (and logged) when the table is full.
    bool AddView(const char16_t* text, int32_t kind, int32_t team, int32_t player);
    void Reset() { m_iCurrentView = 0; }
    // The spinner's widget step (not while the right button is held): its
    // arrows answer a click or the match's key of this frame.
    void UpdateSpinner();
    // One frame: the arrows pressed this frame, then the current view.
    void Update();
    // The spinner and the view's name, unless the replay panel is hidden or
    // the spectator watches from outside the match.
    bool IsShown() const;
    void Render();
    QvHorizSpinnerInst* Spinner() const { return m_pSpinner; }
    // One press of an arrow: -1 the previous view, +1 the next.
    void Step(int32_t direction);
    void ApplyCurrentView();

    int32_t NumViews() const { return m_iNumViews; }
    int32_t CurrentView() const { return m_iCurrentView; }
    void SetCurrentView(int32_t view) { m_iCurrentView = view; }
    const SView& View(int32_t index) const { return m_aViews[index]; }

private:
    QvHorizSpinnerInst* m_pSpinner = nullptr;
    SView m_aViews[c_iMaxViews];
    int32_t m_iNumViews = 0;
    int32_t m_iCurrentView = 0;
};

extern CCameraViewSelector CameraViewSelector;

// Fills the match's presentation services with the overlays (the client and
// a drawing match runner call it once).
void InstallMatchPresentation();
