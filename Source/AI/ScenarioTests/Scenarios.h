#pragma once
// The scenarios of the list, in its order.
#include <cstdint>

#include "AI/ScenarioTests/TestList.h"
#include "Game/Earnings/GameEarnings.h"

// A scenario with a title, instructions until Enter and then its behaviour
// every frame; Start resets the match bare and sets the scenario up.
class CTitledTest : public ITest {
public:
    void Start() final;
    void Update() final;

    virtual const char* Title() const = 0;
    bool IsStarted() const { return m_bStarted; }

protected:
    virtual void SetUp() = 0;
    virtual void Run() = 0;
    // Shown above the two fixed lines until Enter; unused ones null.
    const char* m_aszInstructions[3] = {};

private:
    bool m_bStarted = false;
};

// A chipped ball from a set-up kicker to a point; the ball comes back to
// the kicker and the kick is repeated once it has settled (slower than 2.0,
// or held by player 1 of team 0) for more than 50 frames.
class CKickRepeatTest : public CTitledTest {
public:
    int32_t KickerTeam() const { return m_iKickerTeam; }
    int32_t KickerPlayer() const { return m_iKickerPlayer; }
    int32_t Kicks() const { return m_iKicks; }

protected:
    CKickRepeatTest(int32_t team, int32_t player, float speed, float lift)
        : m_iKickerTeam(team), m_iKickerPlayer(player), m_fSpeed(speed), m_fLift(lift) {}
    void Run() override;
    virtual QvVec3 KickTarget() const = 0;
    // Right after each kick has started.
    virtual void OnKicked() {}
    // The kicker with the ball at his set-up place.
    void GiveBallToKicker();
    // The kicker and the player the ball is for, facing each other, the
    // latter played by the AI or by the local user; then the kicker's ball.
    void PlaceKickerAndReceiver(const QvVec3& kickerPos, int32_t team, int32_t player, const QvVec3& pos,
                                bool localHuman);

private:
    int32_t m_iKickerTeam, m_iKickerPlayer;
    float m_fSpeed, m_fLift;
    bool m_bKicked = false;
    int32_t m_iSettledFrames = 0;
    int32_t m_iKicks = 0;
    QvVec3 m_vKickerPos = {0.0f, 0.0f, 0.0f};
};

class CTest_GameEarningsDisplay : public CTitledTest {
public:
    static constexpr int32_t c_iNumSamples = 4;
    static constexpr uint32_t c_uPreviousKey = 188; // ','
    static constexpr uint32_t c_uNextKey = 190;     // '.'
    static constexpr int32_t c_iLocalTeam = 0, c_iLocalPlayer = 1;

    CTest_GameEarningsDisplay();
    const char* Title() const override { return "Testing Game Earnings Display"; }
    int32_t Shown() const { return m_iShown; }
    const CGameEarnings& Sample(int32_t i) const { return m_aSamples[i]; }

protected:
    void SetUp() override;
    void Run() override;

private:
    void Show();
    CGameEarnings m_aSamples[c_iNumSamples];
    int32_t m_iShown = 0;
    int32_t m_iIdleFrames = 0;
};

class CTest_BicycleKick : public CKickRepeatTest {
public:
    static constexpr QvVec3 c_vKickerPos = {0.0f, 0.0f, 0.0f};
    static constexpr QvVec3 c_vReceiverPos = {-2743.2f, 914.4f, 0.0f};
    static constexpr uint32_t c_uLineColour = 0xFFFFFF00u;

    CTest_BicycleKick();
    const char* Title() const override { return "Testing bicycle kick"; }

protected:
    void SetUp() override;
    void Run() override;
    QvVec3 KickTarget() const override;
    void OnKicked() override;
};

class CTest_Header : public CKickRepeatTest {
public:
    static constexpr QvVec3 c_vKickerPos = {2743.2f, 0.0f, 0.0f};
    static constexpr QvVec3 c_vHeaderPos = {0.0f, 0.0f, 0.0f};

    CTest_Header();
    const char* Title() const override { return "Testing header action"; }

protected:
    void SetUp() override;
    QvVec3 KickTarget() const override { return c_vHeaderPos; }
};

// Team 0's player 2 crosses from the wing to player 1 in front of goal.
class CTest_HeaderShot : public CKickRepeatTest {
public:
    static constexpr QvVec3 c_vCrosserPos = {3657.6f, 2286.0f, 0.0f};
    static constexpr QvVec3 c_vHeaderPos = {2743.2f, 0.0f, 0.0f};

    CTest_HeaderShot();
    const char* Title() const override { return "Testing header shot action"; }

protected:
    void SetUp() override;
    QvVec3 KickTarget() const override { return c_vHeaderPos; }
    // The header player is the local user's, else the AI's.
    bool m_bHumanHeader = true;
};

// The cross of the header-shot scenario, met by the AI's interception.
class CTest_InterceptToHeader : public CTest_HeaderShot {
public:
    CTest_InterceptToHeader();
    const char* Title() const override { return "Testing header intercept"; }

protected:
    void OnKicked() override;
};

class CTest_DummyLast : public ITest {
public:
    static constexpr uint32_t c_uColour = 0xFFFFFF00u;
    static constexpr const char* c_szText = "All tests completed successfully";
    void Start() override;
    void Update() override;
};
