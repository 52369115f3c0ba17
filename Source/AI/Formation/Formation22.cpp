#include "AI/Formation/Formation22.h"

#include "MatchCore/Pitch/Pitch.h"

namespace {

// Fractions of the pitch's length (x) and width (y), in the team's frame.
struct SFractions {
    float Ax, Ay, Bx, By, Cx, Cy, Dx, Dy;
    float HomeFromX, HomeFromY, HomeToX, HomeToY;
    bool GoalSide;
};

// The +y positions mirror the -y ones, each rectangle's first corner keeping
// the smaller y; only the defenders' defence rectangles differ: the -y one
// reaches over the pitch's long axis, the +y one starts short of it.
constexpr SFractions c_aFractions[ITeamFormation::c_iNumPositions] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, true},
    {-0.676f, -0.312f, -0.416f, 0.0468f, -0.312f, -0.468f, 0.104f, 0.0f, -0.5f, -0.5f, -0.25f, 0.0f, true},
    {-0.676f, 0.0468f, -0.416f, 0.312f, -0.312f, 0.0f, 0.104f, 0.468f, -0.5f, 0.0f, -0.25f, 0.5f, true},
    {-0.104f, -0.468f, 0.208f, -0.0156f, 0.208f, -0.468f, 0.624f, -0.078f, -0.25f, -0.5f, 0.0f, 0.0f, false},
    {-0.104f, 0.0156f, 0.208f, 0.468f, 0.208f, 0.078f, 0.624f, 0.468f, -0.25f, 0.0f, 0.0f, 0.5f, false},
};

} // namespace

CFormation22::CFormation22(int32_t team) : ITeamFormation(team) { Build(); }

CFormation22::SLayout CFormation22::Layout(int32_t position, float length, float width) {
    const SFractions& f = c_aFractions[position >= 0 && position < c_iNumPositions ? position : 0];
    SLayout layout;
    layout.A = {f.Ax * length, f.Ay * width, 0.0f};
    layout.B = {f.Bx * length, f.By * width, 0.0f};
    layout.C = {f.Cx * length, f.Cy * width, 0.0f};
    layout.D = {f.Dx * length, f.Dy * width, 0.0f};
    layout.HomeZone.From = {f.HomeFromX * length, f.HomeFromY * width, 0.0f};
    layout.HomeZone.To = {f.HomeToX * length, f.HomeToY * width, 0.0f};
    layout.GoalSide = f.GoalSide;
    return layout;
}

void CFormation22::Build() {
    for (int32_t i = 0; i < c_iNumPositions; ++i) {
        const SLayout l = Layout(i, Pitch.Length(), Pitch.Width());
        const CStrategicPosition made(l.A, l.B, l.C, l.D, l.HomeZone, l.GoalSide);
        m_Positions[i].CopyAllButOffset(made);
    }
}

void CFormation22::FitToPitch() {
    for (int32_t i = 0; i < c_iNumPositions; ++i) {
        const SLayout l = Layout(i, Pitch.Length(), Pitch.Width());
        CStrategicPosition& p = m_Positions[i];
        p.SetCorners(l.A, l.B, l.C, l.D);
        p.m_HomeZone = l.HomeZone;
        p.m_bGoalSide = l.GoalSide;
    }
}
