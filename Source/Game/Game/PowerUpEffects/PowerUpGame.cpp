/*
 * Drives the whole group of power-up objects through setup, reset, simulation step, drawing and
 * snapshot. Each function passes its call on to the global objects in a set order, and the
 * simulation and the record both depend on that order. Write, Read and Compare must name the same
 * parts in the same sequence.
 */
#include "Game/Game/PowerUpEffects/PowerUpGame.h"

#include <stdexcept>

#include "Ball/Ball/Ball.h"
#include "Game/Game/MatchParticles/GoldenBoots.h"
#include "Game/Game/MatchParticles/MatchParticles.h"
#include "Game/Game/PowerUpEffects/GoalShield.h"
#include "Game/Game/PowerUpEffects/GuidedBall.h"
#include "Game/Game/PowerUpEffects/ShockWave.h"
#include "Game/Game/PowerUpEffects/WoodenKeeper.h"
#include "Game/Game/PowerUps/PowerUps.h"
#include "Game/Game/SoundCues/SoundCues.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Shared/Utilities/Crc32.h"

bool ArePowerUpsInPlay() { return GameRules.IPU != 0 && GameState.State != eGameState_Penalties; }

bool InitPowerUps(bool drawing) {
    // A failure returns at once and leaves the earlier objects set up; ReleasePowerUps is what
    // takes them down.
    if (!PowerUps.Init(drawing)) return false;
    if (!CannonBall.Init()) return false;
    if (!GoalShield.Init(drawing)) return false;
    if (!WoodenKeeper.Init()) return false;
    if (!ShockWave.Init(drawing)) return false;
    if (!SpeedBoots.Init()) return false;
    if (!BlobParticles.Init(drawing)) return false;
    if (!FireParticles.Init(drawing)) return false;
    if (!DustParticles.Init(drawing)) return false;
    return GoldenGlitterParticles.Init(drawing);
}

void ReleasePowerUps() {
    // The exact reverse of InitPowerUps, so each object goes before those set up ahead of it.
    GoldenGlitterParticles.Release();
    DustParticles.Release();
    FireParticles.Release();
    BlobParticles.Release();
    SpeedBoots.Release();
    ShockWave.Release();
    WoodenKeeper.Release();
    GoalShield.Release();
    CannonBall.Release();
    PowerUps.Release();
}

void ResetPowerUps() {
    PowerUps.Reset();
    GoalShield.Reset();
    WoodenKeeper.Reset();
    ShockWave.Reset();
    SpeedBoots.Reset();
    BlobParticles.Reset();
    FireParticles.Reset();
    DustParticles.Reset();
    GoldenGlitterParticles.Reset();
    GuidedBall.Reset();
    ReverseControls.Reset();
}

void UpdatePowerUps() {
    // In penalties this whole block is skipped, so shields, wave and particles stand still. That
    // is why GoalShield.Reset moves its collision volumes itself and does not wait for an update.
    if (ArePowerUpsInPlay()) {
        PowerUps.Update();
        PowerUps.AnimateFloating();
        if (CCannonBall::IsBallCannonBall())
            SoundCues.UpdateCannonballFlame(Ball.GetPos());
        else
            SoundCues.StopCannonballFlame();
        GoalShield.Update();
        // Hits are tested before the wave grows. A wave just released has size 0 and strikes
        // nobody on that step; the first band counts on the next one.
        ShockWave.HitPlayers();
        ShockWave.Grow();
        SpeedBoots.Update();
        WoodenKeeper.Update();
        BlobParticles.Update();
        FireParticles.Update();
        DustParticles.Update();
    }
    GoldenBoots.Update();
}

void RenderPowerUpPickups() {
    // Drawing asks only for the rule, not for the phase, so what is left standing at penalties is
    // still drawn although it no longer moves.
    if (GameRules.IPU) PowerUps.Render();
}

void RenderGoalShield() {
    if (GameRules.IPU) GoalShield.Render();
}

void RenderPowerUpEffects() {
    if (GameRules.IPU) {
        ShockWave.Render();
        BlobParticles.Render();
        FireParticles.Render();
        DustParticles.Render();
    }
    GoldenGlitterParticles.Render();
}

void WritePowerUpState(CRobustSnapshot& snapshot) {
    PowerUps.Write(snapshot);
    GoalShield.Write(snapshot);
    ShockWave.Write(snapshot);
    WoodenKeeper.Write(snapshot);
    GuidedBall.Write(snapshot);
    ReverseControls.Write(snapshot);
}

void ReadPowerUpState(CRobustSnapshot& snapshot) {
    PowerUps.Read(snapshot);
    GoalShield.Read(snapshot);
    ShockWave.Read(snapshot);
    WoodenKeeper.Read(snapshot);
    GuidedBall.Read(snapshot);
    ReverseControls.Read(snapshot);
    // Comes after the reads so that the models are refreshed from the restored values, not from
    // the old ones.
    PowerUps.RefreshModels();
}

bool ComparePowerUpState(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = PowerUps.Compare(snapshot, prefix);
    // Each part is compared even after a mismatch, so the result covers the full record.
    same = GoalShield.Compare(snapshot, prefix) && same;
    same = ShockWave.Compare(snapshot, prefix) && same;
    same = WoodenKeeper.Compare(snapshot, prefix) && same;
    same = GuidedBall.Compare(snapshot, prefix) && same;
    same = ReverseControls.Compare(snapshot, prefix) && same;
    return same;
}

uint32_t PowerUpStateChecksum() {
    // The store keeps its bytes between calls and the CRC runs over the entire object, not just
    // the values written. It is therefore cleared first, or leftovers could give equal states
    // different sums. Calls share this one store and must not overlap.
    static CRobustSnapshot store;
    store.Clear();
    store.Reset();
    WritePowerUpState(store);
    return CCrc32::Calculate(&store, (int32_t)sizeof store);
}
