#include "FrontEnd/Backgrounds/InstallBackgrounds.h"

#include "FrontEnd/Backgrounds/GoldenStars.h"
#include "FrontEnd/Backgrounds/MenuBackground.h"
#include "FrontEnd/Backgrounds/MouseFootball.h"
#include "FrontEnd/Backgrounds/UIGoldenGlitter.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "Game/Game/Game.h"
#include "Game/Game/MatchPresentationServices.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGraph9/QvGraph9.h"

namespace {

bool Drawing() { return QvGraph9.m_pD3DDevice != nullptr; }

// The pointer's place the match's last frame saw: the football rolls by the
// movement of each match frame as of each front-end frame.
float s_fMatchMouseX = 0.0f, s_fMatchMouseY = 0.0f;

} // namespace

void InstallBackgrounds() {
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    // The stadium behind the menus is the match world's, prepared once at the
    // front end's start; with a device the world is a drawn one.
    n.PrepareWorld = [] {
        SGameServices services = Game.Services();
        services.Drawing = Drawing();
        Game.SetServices(services);
        return Game.PrepareWorld();
    };
    n.ReleaseMatchDriver = [] { Game.Release(); };
    n.CreateGoldenGlitter = [] { return UIGoldenGlitterSystem::Create(Drawing()); };
    n.ReleaseGoldenGlitter = [] { UIGoldenGlitterSystem::Release(); };
    n.CreateMouseFootball = [] { return !Drawing() || MouseFootball.Create(); };
    n.ReleaseMouseFootball = [] { MouseFootball.Release(); };
    n.SpinMouseFootball = [](float dx, float dy) { MouseFootball.Spin(dx, dy); };
    n.RenderMouseFootball = [] { MouseFootball.Render(); };
    n.CreateMenuBackground = [] { return !Drawing() || UIBackground.Create(); };
    n.ReleaseMenuBackground = [] { UIBackground.Release(); };
    n.AnimateMenuBackground = [] { UIBackground.Animate(); };
    n.RenderMenuBackground = [] { UIBackground.Render(); };
    n.CreateGoldenStars = [] { return GoldenStars.Create(Drawing()); };
    n.ReleaseGoldenStars = [] { GoldenStars.Release(); };
    n.ClearGoldenStars = [] { GoldenStars.Clear(); };
    n.MoveGoldenStars = [] { GoldenStars.Update(); };
    n.RenderGoldenStars = [] { GoldenStars.Render(); };

    SMatchPresentationServices& m = MatchPresentationServices;
    m.SpinMouseFootball = [] {
        if (!QvGUI.m_pMouse) return;
        const float x = QvGUI.m_pMouse->m_Position.x, y = QvGUI.m_pMouse->m_Position.y;
        MouseFootball.Spin(x - s_fMatchMouseX, y - s_fMatchMouseY);
        s_fMatchMouseX = x;
        s_fMatchMouseY = y;
    };
    m.RenderMouseFootball = [] { MouseFootball.Render(); };
}
