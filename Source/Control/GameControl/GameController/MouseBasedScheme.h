#pragma once
// The control schemes: the mouse turns the player, the direction keys move
// him relative to his facing, the Action buttons start actions.
#include <cstdint>

class IControlScheme {
public:
    virtual ~IControlScheme() {}
    virtual void Update(int32_t team, int32_t player) = 0;
    virtual const char* Name() const = 0;
};

class CMouseBasedScheme : public IControlScheme {
public:
    void Update(int32_t team, int32_t player) override;
    const char* Name() const override { return "Mouse Based Scheme"; }
};

// Moves towards the aim widget's target instead of following the keys;
// nothing selects it in a match.
class CMouseForMovement : public IControlScheme {
public:
    void Update(int32_t team, int32_t player) override;
    const char* Name() const override { return "Mouse Based Scheme"; }
};
