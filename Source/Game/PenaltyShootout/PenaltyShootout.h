#pragma once
// The penalty shoot-out that runs inside the Penalties phase. Only its entry
// and step are wired so far: until the shoot-out is built, a Penalties phase is
// decided by the forfeit rule of the phase machine.
class CPenaltyShootout {
public:
    void Reset() {}
    void Enter() {}
    void Update() {}
};

extern CPenaltyShootout PenaltyShootout;
