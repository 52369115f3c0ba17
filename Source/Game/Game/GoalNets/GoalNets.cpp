/*
 * Folds a flat grid of cloth points into each goal net and simulates it for a limited number of
 * steps after the ball touches it. The grid, cloth and contact settings and the goal placements
 * come first, then Init allocates, then Build shapes and settles both nets. Update lets Contact
 * move ball and points, then runs Step on the nets still counting down and ends each on its stored
 * settled shape. Everything indexes points row by row through Index, so the grid must stay as it
 * was at Init. SaveMotion and RestoreMotion carry only what differs from that settled shape, plus
 * the shared contact radius.
 */
#include "Game/Game/GoalNets/GoalNets.h"

#include <algorithm>

#include "QvSystem/QvCloth/QvCloth.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvMaterial/QvMaterial.h"

CGoalNets GoalNets;

const char* const CGoalNets::c_aszTextures[c_iNumTextures] = {"Game/GoalNet/SquarNet", "Game/GoalNet/DiamNet",
                                                              "Game/GoalNet/HexNet2"};

namespace {

// base^n by repeated multiplication, the same on every peer (the C
// library's pow is not).
float PowerOf(float base, int32_t n) {
    // An n of zero or less gives 1; 0.9 with n 3 gives 0.729.
    float r = 1.0f;
    for (int32_t i = 0; i < n; ++i) r *= base;
    return r;
}

} // namespace

void CGoalNets::SetGoalPlacement(int32_t net, float x, float y, float z, float facing) {
    if (net < 0 || net >= c_iNumNets) return;
    m_aNets[net].m_vGoalPos = {x, y, z};
    m_aNets[net].m_fFacing = facing;
}

void CGoalNets::SetGrid(int32_t widthCells, int32_t heightCells, int32_t depthCells, float slope, float cellSize,
                        float groundHeight) {
    // Width 24, height 8 and depth 4 give 33 columns and 13 rows: columns 0 to 3 and 29 to 32 are
    // the sides, 4 to 28 the back, rows 0 to 3 the roof. The back end column, 29, is one past the
    // back's last. Init sizes the arrays and the cloth from these, so a new grid needs a new Init.
    m_iColumns = widthCells + 1 + 2 * depthCells;
    m_iRows = heightCells + 1 + depthCells;
    m_iDepthCells = depthCells;
    m_iBackEndColumn = m_iColumns - depthCells;
    m_fSlope = slope;
    m_fCellSize = cellSize;
    m_fGroundHeight = groundHeight;
}

void CGoalNets::SetClothParameters(float stretch, float edgePull, float stiffness, float ballPush, float ballDamping,
                                   float clothDamping, float threshold) {
    m_fStretch = stretch;
    m_fEdgePull = edgePull;
    m_fStiffness = stiffness;
    m_fBallPush = ballPush;
    m_fBallDamping = ballDamping;
    m_fClothDamping = clothDamping;
    // The number of steps after which damping alone shrinks a motion to the threshold: 0.01 with a
    // damping of 0.9 gives 43.7, cut to 43. Both values belong strictly between 0 and 1. Stiffness
    // and damping reach the cloth only in Init, the stretch only in Build.
    m_iSettleSteps = (int32_t)(QvLog(threshold) / QvLog(clothDamping));
}

void CGoalNets::SetContactParameters(float radius, float speedRadiusFactor, float decay, float restitution) {
    m_fContactRadius = radius;
    m_fMinContactRadius = radius;
    m_fSpeedRadiusFactor = speedRadiusFactor;
    m_fContactRadiusDecay = decay;
    m_fFrameRestitution = restitution;
}

bool CGoalNets::Init(int32_t texture, bool drawn) {
    // Releasing first lets Init run again for another grid or texture; a refused argument
    // therefore also leaves the nets unbuilt.
    Release();
    if (texture < 0 || texture >= c_iNumTextures) return false;
    m_iTexture = texture;
    // A grid without a folded depth or too thin to hold its frame lines is
    // no net.
    if (m_iDepthCells < 1 || m_iColumns <= 2 * m_iDepthCells || m_iRows <= m_iDepthCells) return false;
    const int32_t count = m_iColumns * m_iRows;
    for (SNet& net : m_aNets) {
        net.m_vCaptured.assign((size_t)count, QvVec3{0.0f, 0.0f, 0.0f});
        net.m_vSettled.assign((size_t)count, QvVec3{0.0f, 0.0f, 0.0f});
        if (!QvCloth.CreateType(net.m_pCloth, "GoalNet", count)) {
            Release();
            return false;
        }
        net.m_pCloth->m_iWidth = m_iColumns;
        net.m_pCloth->m_iHeight = m_iRows;
        net.m_pCloth->m_iNumNodes = count;
        net.m_pCloth->m_fStiffness = m_fStiffness;
        net.m_pCloth->m_fDamping = m_fClothDamping;
        // A headless match stops at the cloth instance, so its mesh pointers stay null, which
        // RefreshMesh and BuildNet test for.
        if (!net.m_pCloth->CreateInst(net.m_pClothInst, "GoalNet") || (drawn && !InitMesh(net))) {
            Release();
            return false;
        }
    }
    return true;
}

// Cell q (row by row) owns vertices 4q to 4q + 3, the texture once over it.
bool CGoalNets::InitMesh(SNet& net) {
    const int32_t cells = (m_iRows - 1) * (m_iColumns - 1);
    if (!QvDynMesh.CreateType(net.m_pMesh, "GoalNet", 4 * cells, 2 * cells)) return false;
    QvDynMeshType& mesh = *net.m_pMesh;
    mesh.m_iNumVerts = 4 * cells;
    mesh.m_iNumFaces = 2 * cells;
    static const QvVec2 c_aTex[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (int32_t q = 0; q < cells; ++q) {
        for (int32_t k = 0; k < 4; ++k) {
            QvDynMeshVertex& v = mesh.m_pVerts[4 * q + k];
            // RefreshMesh rewrites positions only, so the normal, colour and texture coordinates
            // set here last as long as the mesh.
            v.m_vNormal = {0.0f, 0.0f, 1.0f};
            v.m_uColour = 0xFFFFFFFFu;
            v.m_aTex[0] = c_aTex[k];
        }
        // Indices are 16 bits wide, so 4 * cells must not exceed 65536, or 16384 cells. Cell 2
        // starts at vertex 8 and gets the triangles 8, 9, 11 and 9, 10, 11.
        const auto b = (uint16_t)(4 * q);
        mesh.m_pFaces[2 * q] = {{b, (uint16_t)(b + 1), (uint16_t)(b + 3)}};
        mesh.m_pFaces[2 * q + 1] = {{(uint16_t)(b + 1), (uint16_t)(b + 2), (uint16_t)(b + 3)}};
    }
    if (!mesh.UpdateIndBuf() || !mesh.CreateMaterialInst("GoalNet")) return false;
    QvMaterialInst& m = *mesh.m_pMaterial;
    m.m_bTwoSided = true;
    m.m_bAlphaBlend = true;
    m.m_bAlphaTest = true;
    m.m_uAlphaRef = 50;
    m.m_Material.Diffuse = m.m_Material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    if (!m.LoadEffectType("SM2_3D_Amb_DiffTex") || !m.LoadTexture0Type(c_aszTextures[m_iTexture])) return false;
    if (!QvDynMesh.CreateInst(net.m_pMesh, net.m_pMeshInst, "GoalNet")) return false;
    net.m_pMeshInst->m_abRenderFlags[QvDynMeshFlag_StencilShadow] = true;
    net.m_pMeshInst->m_abRenderFlags[QvDynMeshFlag_ShadowMap] = true;
    return true;
}

void CGoalNets::RefreshMesh(SNet& net) {
    if (!net.m_pMesh) return;
    const QvClothNode* p = net.m_pClothInst->m_pNodes;
    QvDynMeshVertex* v = net.m_pMesh->m_pVerts;
    // Walks the cells in the order InitMesh numbered them, with the corners going round the cell
    // as its texture coordinates do; changing one order without the other would scramble the net.
    for (int32_t r = 0; r + 1 < m_iRows; ++r)
        for (int32_t c = 0; c + 1 < m_iColumns; ++c, v += 4) {
            v[0].m_vPos = p[Index(r, c)].m_vPos;
            v[1].m_vPos = p[Index(r, c + 1)].m_vPos;
            v[2].m_vPos = p[Index(r + 1, c + 1)].m_vPos;
            v[3].m_vPos = p[Index(r + 1, c)].m_vPos;
        }
    net.m_pMesh->UpdateVertBuf();
}

// Instances go before the types they were made from. Nulling the pointers makes a second call
// harmless and turns IsBuilt false, while the goal placement survives for the next Init.
void CGoalNets::Release() {
    for (SNet& net : m_aNets) {
        if (net.m_pMeshInst) net.m_pMeshInst->Release();
        net.m_pMeshInst = nullptr;
        if (net.m_pMesh) net.m_pMesh->Release();
        net.m_pMesh = nullptr;
        if (net.m_pClothInst) net.m_pClothInst->Release();
        net.m_pClothInst = nullptr;
        if (net.m_pCloth) net.m_pCloth->Release();
        net.m_pCloth = nullptr;
        net.m_vCaptured.clear();
        net.m_vSettled.clear();
        net.m_iStepsLeft = 0;
    }
}

bool CGoalNets::Build(int32_t style) {
    if (!IsBuilt()) return false;
    // Style 0 adds a support in the middle of the back's top edge, and 2 pins the roof's side
    // edges. Any other value acts as 1, with just the back's two top corners pinned in addition to
    // the common frame.
    m_iStyle = style;
    for (SNet& net : m_aNets) BuildNet(net);
    return true;
}

void CGoalNets::FixPoints(SNet& net) {
    QvClothNode* p = net.m_pClothInst->m_pNodes;
    const int32_t d = m_iDepthCells, cols = m_iColumns, rows = m_iRows, back = m_iBackEndColumn;
    auto fix = [&](int32_t r, int32_t c) { p[Index(r, c)].m_bPinned = true; };
    // The grid's corners outside the folded net.
    for (int32_t r = 0; r < d; ++r)
        for (int32_t c = 0; c < d; ++c) {
            fix(r, c);
            fix(r, cols - 1 - c);
        }
    // The bottom row is held at the ground, row 0 between the corners along the roof's front edge,
    // and the outermost columns along the front edges of the sides.
    for (int32_t c = 0; c < cols; ++c) fix(rows - 1, c);
    for (int32_t c = d; c < back; ++c) fix(0, c);
    for (int32_t r = d; r < rows; ++r) {
        fix(r, 0);
        fix(r, cols - 1);
    }
    // The loop stops before row d, so in this style the back's top corners stay unpinned and are
    // held by Step's pull instead.
    if (m_iStyle == 2) {
        for (int32_t r = 0; r < d; ++r) {
            fix(r, d);
            fix(r, back - 1);
        }
        return;
    }
    fix(d, d);
    fix(d, back - 1);
    // With 33 columns this is column 16, halfway between the back's end columns 4 and 28.
    if (m_iStyle == 0) fix(d, cols / 2);
}

void CGoalNets::BuildNet(SNet& net) {
    const int32_t d = m_iDepthCells, cols = m_iColumns, rows = m_iRows, back = m_iBackEndColumn;
    float sn = 0.0f, cs = 0.0f;
    QvSinCos(net.m_fFacing, sn, cs);
    QvClothType& type = *net.m_pCloth;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c) {
            // Here a is the column across the back, e the depth in cells from the front, and h the
            // row that gives the height. With depth 4 and 33 columns, column 1 folds to a 4, e 1,
            // and column 30 to a 28, e 2. Roof rows take the back's top height and their own row
            // as depth, so the unused grid corners land on the roof's side edges.
            int32_t a = c, e = d;
            if (c < d) {
                a = d;
                e = c;
            }
            if (a > back - 1) {
                a = back - 1;
                e = cols - c - 1;
            }
            int32_t h = r;
            if (r < d) {
                h = d;
                e = r;
            }
            const int32_t g = (rows - 1) - h;
            // The slope draws points forward in proportion to height and depth. With d 4 and slope
            // 1, the back's top edge 8 cells up has depth 4 - 8 * 4 / 16 = 2, while its foot keeps
            // 4. Points at e 0 stay in the goal plane at any height.
            const float depth = (float)e - (float)g * (float)e * m_fSlope / (float)(d * d);
            const float x = ((float)a - (float)(cols - 1) * 0.5f) * m_fCellSize;
            const float y = depth * m_fCellSize;
            const float z = (float)g * m_fCellSize + m_fGroundHeight;
            type.m_pNodes[Index(r, c)].m_vRestPos = {x * cs - y * sn + net.m_vGoalPos.x,
                                                     x * sn + y * cs + net.m_vGoalPos.y, z + net.m_vGoalPos.z};
        }
    QvMat4 identity;
    QvMat4Identity(identity);
    QvClothInst& inst = *net.m_pClothInst;
    inst.PlaceNodes(identity);
    inst.ClearMotion();
    type.SetConstraintLengths(0.0f, m_fStretch);
    // Build may run again with another style, whose pins must not add to those of the last one.
    inst.UnpinAll();
    FixPoints(net);
    const int32_t count = cols * rows;
    // Step pulls the frame lines towards this unsettled shape, so it has to be captured before the
    // first settling step.
    for (int32_t i = 0; i < count; ++i) net.m_vCaptured[(size_t)i] = inst.m_pNodes[i].m_vPos;
    for (int32_t s = 0; s < m_iSettleSteps; ++s) Step(net);
    QvVec3 lo = inst.m_pNodes[0].m_vPos, hi = lo;
    for (int32_t i = 0; i < count; ++i) {
        const QvVec3& p = inst.m_pNodes[i].m_vPos;
        net.m_vSettled[(size_t)i] = p;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Measured once from the settled shape, with a margin of 100 units so that a ball is tested
    // before it reaches the net.
    net.m_avBounds[0] = {lo.x - 100.0f, lo.y - 100.0f, lo.z - 100.0f};
    net.m_avBounds[1] = {hi.x + 100.0f, hi.y + 100.0f, hi.z + 100.0f};
    net.m_iStepsLeft = 0;
    RefreshMesh(net);
    if (net.m_pMesh) {
        net.m_pMesh->CalcRadius();
        net.m_pMesh->CalcBoundingBox();
    }
}

void CGoalNets::Step(SNet& net) {
    QvClothInst& inst = *net.m_pClothInst;
    // The order matters: the floor clamp corrects what Integrate moved, and the pulls change
    // velocity only, so they show in the next step.
    inst.ApplyConstraints();
    inst.Integrate();
    QvClothNode* p = inst.m_pNodes;
    const int32_t d = m_iDepthCells, cols = m_iColumns, rows = m_iRows, back = m_iBackEndColumn;
    const int32_t count = cols * rows;
    for (int32_t i = 0; i < count; ++i)
        if (p[i].m_vPos.z < m_fGroundHeight) {
            p[i].m_vPos.z = m_fGroundHeight;
            p[i].m_vVel.z = 0.0f;
        }
    auto pull = [&](int32_t r, int32_t c) {
        const int32_t i = Index(r, c);
        const QvVec3& want = net.m_vCaptured[(size_t)i];
        // A spring towards the captured point: with an edge pull of 0.1, a point 5 units away
        // gains 0.5 of velocity per step.
        p[i].m_vVel += (want - p[i].m_vPos) * m_fEdgePull;
    };
    const int32_t firstRow = m_iStyle == 2 ? d : 0;
    for (int32_t r = firstRow; r < rows; ++r) {
        pull(r, d);
        pull(r, back - 1);
    }
    for (int32_t c = 0; c < cols; ++c) pull(d, c);
    if (m_iStyle == 0)
        for (int32_t r = 0; r < d; ++r) pull(r, cols / 2);
    // The side panels' top edges follow the roof's side edges.
    for (int32_t i = 0; i < d; ++i) {
        // Both points were folded to the same place, as the two edges are one seam in space but
        // separate points in the grid. Without the copy the side and roof could part. With depth
        // 4, point (4, 1) takes the position of (1, 4).
        p[Index(d, i)].m_vPos = p[Index(i, d)].m_vPos;
        p[Index(d, cols - 1 - i)].m_vPos = p[Index(i, back - 1)].m_vPos;
    }
}

void CGoalNets::ToSettled(SNet& net) {
    QvClothInst& inst = *net.m_pClothInst;
    const int32_t count = m_iColumns * m_iRows;
    // Leaves m_iStepsLeft alone; the callers bring it to zero themselves.
    for (int32_t i = 0; i < count; ++i) inst.m_pNodes[i].m_vPos = net.m_vSettled[(size_t)i];
    inst.ClearMotion();
    RefreshMesh(net);
}

bool CGoalNets::Contact(SNet& net, SGoalNetBall& ball) {
    ball.m_fSpeed = std::min(ball.m_fSpeed, 60.0f);
    // The radius grows at once with a fast ball and shrinks only through Update's decay: minimum
    // 10, factor 0.5 and speed 40 give 20. Both nets share it.
    float radius = std::max(m_fContactRadius, m_fMinContactRadius);
    radius = std::max(radius, m_fSpeedRadiusFactor * ball.m_fSpeed);
    m_fContactRadius = radius;
    QvVec3 push{0.0f, 0.0f, 0.0f};
    int32_t count = 0;
    QvClothNode* p = net.m_pClothInst->m_pNodes;
    for (int32_t r = 0; r < m_iRows; ++r)
        for (int32_t c = 0; c < m_iColumns; ++c) {
            QvClothNode& node = p[Index(r, c)];
            const QvVec3 d = node.m_vPos - ball.m_vPos;
            const float len2 = QvVec3Dot(d, d);
            // A point at the ball's very centre has no direction to go.
            if (len2 >= radius * radius || len2 <= 0.0f) continue;
            const float len = QvSqrt(len2);
            const QvVec3 n = d * (1.0f / len);
            const float depth = radius - len;
            if (!node.m_bPinned) {
                // Moves the point out to the contact sphere and gathers the opposite shift for the
                // ball, which is applied after the loop.
                node.m_vPos += n * depth;
                push -= n * depth;
                // The first free point touched caps the speed at 40, so this point and later ones
                // take on the slowed velocity.
                if (ball.m_fSpeed > 40.0f) {
                    const float v = QvVec3Length(ball.m_vVel);
                    if (v > 0.0f) ball.m_vVel = ball.m_vVel * (40.0f / v);
                    ball.m_fSpeed = 40.0f;
                }
                node.m_vVel = ball.m_vVel;
                ++count;
            } else if (c != 0 && c != m_iColumns - 1 && r != 0) {
                ball.m_vPos -= n * depth;
                ball.m_vVel -= n * (2.0f * QvVec3Dot(n, ball.m_vVel));
                ball.m_vVel = ball.m_vVel * m_fFrameRestitution;
            }
        }
    // Only free points count, so a bounce off pinned points alone neither wakes the net nor
    // reports a touch.
    if (count < 1) return false;
    // Each free point touched slows the ball once more: 0.98 over 5 points leaves about 0.904.
    ball.m_vVel = ball.m_vVel * PowerOf(m_fBallDamping, count);
    const float pushLen = QvVec3Length(push);
    // Limits the summed push to the length of the radius, however many points add to it: radius 20
    // and a push of 50 give 0.4.
    const float g = radius >= pushLen ? 1.0f : radius / pushLen;
    const float k = (ball.m_fSpeed / m_fMinContactRadius + 1.0f) * m_fBallPush * g;
    ball.m_vVel += push * k;
    // A touch on a net already moving starts the full count again.
    net.m_iStepsLeft = m_iSettleSteps;
    return true;
}

bool CGoalNets::Update(SGoalNetBall& ball) {
    if (!IsBuilt()) return false;
    m_fContactRadius *= m_fContactRadiusDecay;
    bool touched = false;
    for (SNet& net : m_aNets) {
        const QvVec3& lo = net.m_avBounds[0];
        const QvVec3& hi = net.m_avBounds[1];
        const QvVec3& b = ball.m_vPos;
        // Contact stands before the `||` so that it runs even when the other net was already
        // touched.
        if (b.x >= lo.x && b.x <= hi.x && b.y >= lo.y && b.y <= hi.y && b.z >= lo.z && b.z <= hi.z)
            touched = Contact(net, ball) || touched;
    }
    for (SNet& net : m_aNets) {
        if (net.m_iStepsLeft <= 0) continue;
        Step(net);
        // The last step is replaced by the settled shape, so a net with no steps left matches it
        // exactly and needs no points in a saved record.
        if (--net.m_iStepsLeft == 0)
            ToSettled(net);
        else
            RefreshMesh(net);
    }
    return touched;
}

void CGoalNets::Reset() {
    if (IsBuilt())
        for (SNet& net : m_aNets) ToSettled(net);
    // Runs for unbuilt nets too, so no count is left over.
    for (SNet& net : m_aNets) net.m_iStepsLeft = 0;
    m_fContactRadius = m_fMinContactRadius;
}

void CGoalNets::SaveMotion(SMotion& out) const {
    out.m_fContactRadius = m_fContactRadius;
    const int32_t count = IsBuilt() ? m_iColumns * m_iRows : 0;
    for (int32_t k = 0; k < c_iNumNets; ++k) {
        const SNet& net = m_aNets[k];
        // The count is written even for a resting net, whose vectors in a reused record may hold
        // old points; RestoreMotion goes by the count first.
        out.m_aiStepsLeft[k] = net.m_iStepsLeft;
        // A net at rest is its settled shape: nothing to copy.
        if (net.m_iStepsLeft <= 0 || count == 0) continue;
        out.m_avPos[k].resize((size_t)count);
        out.m_avVel[k].resize((size_t)count);
        for (int32_t i = 0; i < count; ++i) {
            out.m_avPos[k][(size_t)i] = net.m_pClothInst->m_pNodes[i].m_vPos;
            out.m_avVel[k][(size_t)i] = net.m_pClothInst->m_pNodes[i].m_vVel;
        }
    }
}

void CGoalNets::RestoreMotion(const SMotion& in) {
    m_fContactRadius = in.m_fContactRadius;
    if (!IsBuilt()) return;
    const size_t count = (size_t)(m_iColumns * m_iRows);
    for (int32_t k = 0; k < c_iNumNets; ++k) {
        SNet& net = m_aNets[k];
        // A record whose point count does not fit the present grid falls back to the settled shape
        // instead of being read out of range.
        const bool moving = in.m_aiStepsLeft[k] > 0 && in.m_avPos[k].size() == count && in.m_avVel[k].size() == count;
        if (!moving) {
            ToSettled(net);
            net.m_iStepsLeft = 0;
            continue;
        }
        net.m_iStepsLeft = in.m_aiStepsLeft[k];
        QvClothNode* p = net.m_pClothInst->m_pNodes;
        for (size_t i = 0; i < count; ++i) {
            p[i].m_vPos = in.m_avPos[k][i];
            p[i].m_vVel = in.m_avVel[k][i];
            p[i].m_vReserved = {0.0f, 0.0f, 0.0f};
        }
        RefreshMesh(net);
    }
}
