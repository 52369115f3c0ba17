/*
 * Wires the boot-camp course to the match through tables of functions: two modules learn whether
 * the course runs, and the course gets its keys, sounds, banner, power-ups and phase change. The
 * lambdas capture nothing and reach the global objects only when called, so the tables can be
 * filled before a match runs.
 */
#include "Game/Game/BootCampAnswers.h"

#include "AI/zones/ZoneNeighbours.h"
#include "Control/BootCamp/BootCamp.h"
#include "Control/BootCamp/BootCampStandIns.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Game/Game/Banners/BannerStates.h"
#include "Game/Game/Game.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/Game/PowerUps/PowerUps.h"
#include "Game/Game/SoundCues/SoundCues.h"
#include "MatchCore/MatchState/GameState.h"

void FillBootCampSeams() {
    // The log-in record and the user setting stay the stand-in's until the
    // application fills them over it.
    InstallBootCampStandIns();
    GameControlNeighbours.IsBootCampRunning = [] { return BootCamp.IsRunning(); };
    ZoneNeighbours.IsBootCampLessonRunning = [] { return BootCamp.IsRunning(); };
    BootCampNeighbours.LastKey = [] { return Game.LastKey(); };
    BootCampNeighbours.IsGameMenuOpen = [] { return Game.IsInMatchMenuOpen(); };
    BootCampNeighbours.ReportEvent = [](const char* category, const char* text, int32_t value) {
        ParticipantServices.ReportEvent(category, text, value);
    };
    BootCampNeighbours.PlayTextFlip = [] { SoundCues.PlayTextFlip(); };
    BootCampNeighbours.PlayGoalCheer = [] { SoundCues.PlayGoalCheer(); };
    // Started by hand, because SBannerStates::Update ignores game play state changes in the boot
    // camp.
    BootCampNeighbours.ShowGoalMessage = [] { BannerStates.ShowGoal(); };
    BootCampNeighbours.EnterBootCampPhase = [] { GameState.SetState_BootCamp(); };
    BootCampNeighbours.RequestEndOfGame = [] { Game.SetExitRequested(); };
    // The lessons' asks.
    BootCampNeighbours.GivePowerUp = [](int32_t team, int32_t player, int32_t kind) {
        PowerUps.GivePowerUp(team, player, kind);
    };
}
