/*
 * Loads adverts into the textures of the banner, logos and stadium boards, and works out how much
 * of the screen they cover and at what angle they are seen. Content is fetched by slot name, its
 * frame is checked against the size the surface needs, and only a match is copied into the locked
 * texture. CAdBoards::Init also collects world-space board faces from the stadium meshes.
 * Measuring leaves cover and cosine in the surface or face, and the debug drawing reads them, so
 * it has to run afterwards. Board results go to AdReporter; logo results go to AdManager, and only
 * for content that is not the default.
 */
#include "Advertising/AdSurfaces.h"

#include "Advertising/AdReporter.h"
#include "Advertising/AdvertisingNeighbours.h"
#include "Application/Debug/DebugDraw.h"
#include "Application/Debug/DebugDrawBackend.h"
#include "Application/Debug/DebugScreen.h"
#include "Application/Reporting/ErrorReporter.h"
#include "Game/Camera/FsCamera.h"
#include "Game/Game/PitchOverlays/AdPitchOverlay.h"
#include "Game/Game/Stadium/Environment.h"
#include "Game/Game/Stadium/Stadium.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvInput/QvInput.h"
#include "QvSystem/QvMesh/QvMesh.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

#include <cmath>
#include <cstdio>
#include <cstring>

CBannerAd BannerAd;
CMovieAd MovieAd;
CPitchAd PitchAd;
CScoreBoardAd ScoreBoardAd;
CAdBoards AdBoards;

namespace {

constexpr uint32_t c_uWhite = 0xFFFFFFFFu;
constexpr uint32_t c_uYellow = 0xFFFFFF00u;
constexpr uint32_t c_uCyan = 0xFF00FFFFu;

// One flag for the banner and one shared by all eight boards: after the first wrongly sized board
// is reported, other boards with a wrong size only produce the debug message.
bool g_bBannerSizeReported = false;
bool g_bBoardSizeReported = false;

struct SBoardSize {
    uint32_t uWidth, uHeight;
};
// Entry b belongs to slot "AdBoard" b + 1, so AdBoard06 and AdBoard07 are 512 x 128 and AdBoard08
// is 256 x 128. Init copies these sizes into the boards, and FrameOfSize then accepts no other
// frame size.
constexpr SBoardSize c_aBoardSizes[CAdBoards::c_iNumBoards] = {
    {512, 64}, {512, 64}, {512, 64}, {512, 64}, {512, 64}, {512, 128}, {512, 128}, {256, 128},
};

// An existing texture is kept and counts as success, whatever its size, so creating a surface
// again does not leak the first texture.
bool CreateSurfaceTexture(QvTextureType*& texture, const char* name, uint32_t width, uint32_t height) {
    if (texture) return true;
    return QvTexture.CreateWriteTargetType(texture, name, width, height, Platform::Graphics::FMT_A8R8G8B8, false);
}

// The pointer is cleared so that a second release does nothing and a later CreateSurfaceTexture
// makes a new texture.
void ReleaseSurfaceTexture(QvTextureType*& texture) {
    if (texture) texture->Release();
    texture = nullptr;
}

// The frame of the content when it is exactly width x height; otherwise the
// size message (and its once-per-run report, when a flag is given).
const SAdFrame* FrameOfSize(const SAdContent& content, uint32_t width, uint32_t height, const char* problem,
                            bool* reported) {
    const SAdFrame* frame = AdManager.GetAdFrame(content);
    // No frame at all is not a size problem, so it returns without a message.
    if (!frame) return nullptr;
    if ((uint32_t)frame->m_iWidth == width && (uint32_t)frame->m_iHeight == height && frame->m_iWidth > 0) return frame;
    char text[256];
    std::snprintf(text, sizeof text, "%s\n\nSize Required = %u by %u\nSize Received = %d by %d\n", problem, width,
                  height, frame->m_iWidth, frame->m_iHeight);
    QvDebug.Message("%s", text);
    // The message above is repeated on each failing call, but the report goes out only while the
    // caller's flag is still false. The logos pass no flag and so never report.
    if (reported && !*reported) {
        *reported = true;
        ReportAdSystemEvent(text);
    }
    return nullptr;
}

const char* Label(const SAdContent& content) {
    return content.m_bIsDefault ? "Default (Not Reported)" : "Vonra (Reported)";
}

// The share of the virtual screen, not of the real back buffer. With a virtual screen of 1024 x
// 768, 8192 pixels give 8192 * 100 / 786432, about 1.04.
float CoverPercent(float pixels) {
    return pixels * 100.0f / ((float)QvConfig.VirtualScreenWidth * (float)QvConfig.VirtualScreenHeight);
}

// The clamp keeps acos in its domain: a cosine that rounding has pushed just above 1 would
// otherwise print as NaN. A cosine of 0.5 gives 60 degrees.
float AngleDegrees(float cosine) { return std::acos(std::fmin(1.0f, std::fmax(-1.0f, cosine))) * 180.0f / 3.1415927f; }

// Debug drawing on, and a Control key with Tab held down.
bool FrontEndDebugKeysHeld() {
    constexpr uint32_t c_uLeftControl = 0x1D, c_uRightControl = 0x9D, c_uTab = 0x0F;
    return DebugDraw.IsEnabled() && (QvInput.IsKeyDown(c_uLeftControl) || QvInput.IsKeyDown(c_uRightControl)) &&
           QvInput.IsKeyDown(c_uTab);
}

bool AdvertDebugOn() { return DebugScreen.IsOn(CDebugScreen::Toggle_AdvertInfo); }

// The four screen edges of a projected quad.
void AddScreenEdges(const QvVec3 (&p)[4]) {
    for (int32_t i = 0; i < 4; ++i) {
        const QvVec3& a = p[i];
        // The mask wraps the last corner back to the first, so the edges are 0-1, 1-2, 2-3 and
        // 3-0. The corners must come in perimeter order or the outline crosses itself.
        const QvVec3& b = p[(i + 1) & 3];
        DebugDraw.AddLine2D({a.x, a.y}, {b.x, b.y}, AdSurfaces_c_uDebugColour);
    }
}

// Projected corners; false when one is off the screen.
bool ProjectQuad(const QvVec3 (&corners)[4], QvVec3 (&p)[4]) {
    // All four corners are projected before the test, so p is completely filled even when the
    // answer is false. The z of each projected point is kept because AdQuadOnScreen uses it to
    // reject points behind the camera.
    for (int32_t i = 0; i < 4; ++i) p[i] = WorldPointToScreen(corners[i]);
    return AdQuadOnScreen(p);
}

// Without a current camera the eye is taken to be at the world's origin.
QvVec3 CameraPosition() { return QvCamera.m_pCurrentInst ? QvCamera.m_pCurrentInst->m_vPos : QvVec3{0.0f, 0.0f, 0.0f}; }

// Three centred, bordered lines on the virtual screen.
void DrawDebugLines(float x, float y, float step, int32_t adId, float pixels, const SAdContent& content) {
    IDebugDrawBackend* backend = DebugDraw.GetBackend();
    if (!backend) return;
    char text[64];
    std::snprintf(text, sizeof text, "AdSpotID = %d", adId);
    backend->DrawText(x, y, 24.0f, c_uWhite, text, true);
    std::snprintf(text, sizeof text, "Cover = %.2f%%", CoverPercent(pixels));
    backend->DrawText(x, y + step, 24.0f, c_uYellow, text, true);
    backend->DrawText(x, y + 2.0f * step, 24.0f, c_uCyan, Label(content), true);
}

// The degree sign as the debug font takes it: U+00B0 in UTF-8.
constexpr const char* c_szDegree = "\xC2\xB0";

} // namespace

bool LoadSurfaceContent(SAdContent& content, const char* slot, int32_t provisionalId) {
    const bool loaded = LoadAdContent(content, slot, provisionalId);
    // The slot's active id replaces the provisional one even when loading failed.
    // ReloadChangedMatchSurfaces compares against this stored id, so a surface is loaded again
    // only once its slot names a different advert.
    content.m_iAdId = GetActiveAdIDForSlot(slot);
    return loaded;
}

bool CopyAdFrameToTexture(QvTextureType* texture, const SAdFrame& frame, bool opaque) {
    if (!texture || !frame.m_pPixels || frame.m_iWidth <= 0 || frame.m_iHeight <= 0) return false;
    // Checked before the lock because the loop below writes the frame's full width and height; a
    // smaller texture would be overrun.
    if (texture->m_uWidth != (uint32_t)frame.m_iWidth || texture->m_uHeight != (uint32_t)frame.m_iHeight) return false;
    void* bits = nullptr;
    if (!texture->Lock(bits, 0)) return false;
    const size_t rowBytes = (size_t)frame.m_iWidth * 4;
    // Rows in a locked texture may be padded, so the texture's pitch sets the step between them. A
    // pitch below one row of pixels is not believed and rows are taken as tightly packed: 512
    // pixels then step by 2048 bytes.
    const size_t pitch = texture->m_iPitch >= (int32_t)rowBytes ? (size_t)texture->m_iPitch : rowBytes;
    for (int32_t y = 0; y < frame.m_iHeight; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(bits) + pitch * (size_t)y);
        const uint32_t* from = frame.m_pPixels + (size_t)y * (size_t)frame.m_iWidth;
        // Setting the top byte makes each pixel opaque and leaves its colour alone: 0x00123456
        // becomes 0xFF123456. Otherwise the row is copied with the alpha it came with.
        if (opaque)
            for (int32_t x = 0; x < frame.m_iWidth; ++x) row[x] = from[x] | 0xFF000000u;
        else
            std::memcpy(row, from, rowBytes);
    }
    return texture->Unlock();
}

// The split runs along the diagonal p0-p2, so the corners must be in perimeter order; their
// turning direction does not matter. A rectangle of 4 x 3 gives two triangles with sides 3, 4 and
// 5: s = 6, q = 6 * 3 * 2 * 1 = 36, area 6 each, 12 together.
float AdQuadScreenArea(const QvVec3 (&p)[4]) {
    auto side = [](const QvVec3& a, const QvVec3& b) {
        const float dx = b.x - a.x, dy = b.y - a.y;
        return std::sqrt(dx * dx + dy * dy);
    };
    auto heron = [&](const QvVec3& p0, const QvVec3& p1, const QvVec3& p2) {
        const float a = side(p0, p1), b = side(p1, p2), c = side(p2, p0);
        const float s = (a + b + c) * 0.5f;
        const float q = s * (s - a) * (s - b) * (s - c);
        // For a very thin triangle rounding can make q slightly negative, whose root would be NaN;
        // such a triangle counts as no area.
        return q > 0.0f ? std::sqrt(q) : 0.0f;
    };
    return heron(p[0], p[1], p[2]) + heron(p[0], p[2], p[3]);
}

// A quad that is only partly on the screen fails as a whole, so an advert cut by the screen's edge
// counts as not covered at all. The right and lower limits are exclusive: x = 1024 fails on a
// screen 1024 wide. The negated comparisons also turn away NaN.
bool AdQuadOnScreen(const QvVec3 (&p)[4]) {
    const float w = (float)QvConfig.VirtualScreenWidth, h = (float)QvConfig.VirtualScreenHeight;
    for (const QvVec3& c : p)
        if (!(c.z > 0.0f) || !(c.x >= 0.0f && c.x < w) || !(c.y >= 0.0f && c.y < h)) return false;
    return true;
}

// Gives 1 when seen head on and 0 when seen edge on. The absolute value makes both sides of the
// surface count alike, and the normal must have unit length for the result to be a cosine.
float AdViewingCosine(const QvVec3& eye, const QvVec3& centre, const QvVec3& normal) {
    QvVec3 to = {eye.x - centre.x, eye.y - centre.y, eye.z - centre.z};
    QvVec3Normalize(to, to);
    return std::fabs(QvVec3Dot(to, normal));
}

// ------------------------------------------------------------------ banner

bool CBannerAd::CreateTexture() {
    return CreateSurfaceTexture(m_pTexture, "Banner Advertisement", c_uWidth, c_uHeight);
}

void CBannerAd::ReleaseTexture() { ReleaseSurfaceTexture(m_pTexture); }

bool CBannerAd::FillTexture() {
    const SAdFrame* frame =
        FrameOfSize(m_Content, c_uWidth, c_uHeight, "Banner Billboard problem!", &g_bBannerSizeReported);
    return frame && CopyAdFrameToTexture(m_pTexture, *frame, true);
}

void CBannerAd::MeasureVisibility() { m_fCoveredPixels = c_fCoveredPixels; }

void CBannerAd::RenderDebug() {
    if (!FrontEndDebugKeysHeld()) return;
    DrawDebugLines(512.0f, 24.0f, 24.0f, m_Content.m_iAdId, m_fCoveredPixels, m_Content);
}

void CMovieAd::RenderDebug() {
    if (!FrontEndDebugKeysHeld()) return;
    DrawDebugLines(512.0f, 284.0f, 24.0f, m_Content.m_iAdId, m_fCoveredPixels, m_Content);
}

// ------------------------------------------------------------------ logos

bool CAdLogo::CreateTexture() { return CreateSurfaceTexture(m_pTexture, m_szTextureName, m_uWidth, m_uHeight); }

void CAdLogo::ReleaseTexture() { ReleaseSurfaceTexture(m_pTexture); }

// The old content goes first, then the new frame is copied into the texture, which must already
// exist for the copy to succeed. The answer tells only whether content was loaded; a frame of the
// wrong size leaves the earlier picture in the texture and shows up only as a debug message.
bool CAdLogo::LoadContent() {
    ReleaseAdContent(m_Content);
    const bool loaded = LoadSurfaceContent(m_Content, m_szSlot, m_iProvisionalId);
    FillTexture();
    return loaded;
}

void CAdLogo::ReleaseContent() { ReleaseAdContent(m_Content); }

bool CAdLogo::FillTexture() {
    const SAdFrame* frame = FrameOfSize(m_Content, m_uWidth, m_uHeight, m_szProblem, nullptr);
    // The logos keep the alpha of their file, where the banner and the boards are forced opaque.
    return frame && CopyAdFrameToTexture(m_pTexture, *frame, false);
}

CPitchAd::CPitchAd()
    : CAdLogo("Pitch", "Pitch Advertisement", 256, 256, AdSurfaces_c_iPitchProvisionalId, "Pitch Logo problem!") {}

void CPitchAd::MeasureVisibility() {
    // Reset first, so that each early return below leaves a cover of zero, which RenderDebug takes
    // as nothing to draw.
    m_fCoveredPixels = 0.0f;
    m_fCosine = 1.0f;
    const QvDynMeshType* mesh = AdPitchOverlay.m_pMesh;
    if (!mesh || !mesh->m_pVerts || mesh->m_iNumVerts < 4) return;
    const QvVec3 corners[4] = {mesh->m_pVerts[0].m_vPos, mesh->m_pVerts[1].m_vPos, mesh->m_pVerts[2].m_vPos,
                               mesh->m_pVerts[3].m_vPos};
    QvVec3 p[4];
    if (!ProjectQuad(corners, p)) return;
    m_fCoveredPixels = AdQuadScreenArea(p);
    // The angle is taken at the world's origin against the upward z axis, not at the middle of the
    // mesh. An eye straight above the origin gives 1, and a low one comes close to 0.
    m_fCosine = AdViewingCosine(CameraPosition(), {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    if (!m_Content.m_bIsDefault) AdManager.ReportVisibility(m_Content, 1, m_fCoveredPixels, m_fCosine);
    if (AdvertDebugOn()) AddScreenEdges(p);
}

void CPitchAd::RenderDebug() {
    if (!(m_fCoveredPixels > 0.0f)) return;
    const QvVec3 origin = {0.0f, 0.0f, 0.0f};
    DebugDraw.DrawTextAt(origin, 180.0f, c_uWhite, "AdSpotID = %d", m_Content.m_iAdId);
    DebugDraw.DrawTextAt(origin, 60.0f, c_uYellow, "Cover = %.2f%%", CoverPercent(m_fCoveredPixels));
    DebugDraw.DrawTextAt(origin, -60.0f, c_uYellow, "Angle = %.2f%s", AngleDegrees(m_fCosine), c_szDegree);
    DebugDraw.DrawTextAt(origin, -180.0f, c_uCyan, "%s", Label(m_Content));
}

CScoreBoardAd::CScoreBoardAd()
    : CAdLogo("ScoreBoard", "ScoreBoard Advertisement", 128, 64, AdSurfaces_c_iScoreBoardProvisionalId,
              "ScoreBoard Logo problem!") {}

void CScoreBoardAd::MeasureVisibility() {
    m_fCoveredPixels = c_fCoveredPixels;
    // This logo sits flat on the screen, so cover and cosine are constants and no projection is
    // needed. The debug rectangle below, 128 by 64, has exactly those 8192 pixels.
    if (!m_Content.m_bIsDefault) AdManager.ReportVisibility(m_Content, 1, c_fCoveredPixels, 1.0f);
    if (AdvertDebugOn()) DebugDraw.AddRect2D({16.0f, 16.0f}, {144.0f, 80.0f}, AdSurfaces_c_uDebugColour);
}

void CScoreBoardAd::RenderDebug() {
    DrawDebugLines(80.0f, 12.0f, 24.0f, m_Content.m_iAdId, m_fCoveredPixels, m_Content);
}

// ------------------------------------------------------------------ boards

bool ReduceAdBoardQuad(const uint16_t (&six)[6], uint16_t (&corners)[4]) {
    uint16_t kept[6];
    bool shared[6] = {};
    int32_t count = 0;
    for (uint16_t index : six) {
        int32_t earlier = -1;
        for (int32_t k = 0; k < count; ++k)
            if (kept[k] == index) earlier = k;
        if (earlier >= 0) {
            shared[earlier] = true;
            continue;
        }
        kept[count++] = index;
    }
    // Two triangles forming a quad have four distinct corners, two of them used twice. Triangles
    // that only touch at a point have five, and a repeated triangle has three.
    if (count != 4) return false;
    int32_t numShared = 0;
    for (int32_t k = 0; k < 4; ++k) numShared += shared[k];
    if (numShared != 2) return false;
    // Swaps a corner with the next when it has the same mark as the one before it. Indices 0 1 2,
    // 2 1 3 give 0 1 2 3 with 1 and 2 marked; at k = 2 the marks are equal, so 2 and 3 change
    // places and the result is 0 1 3 2. Indices 0 1 2, 0 2 3 already alternate and stay as they
    // are.
    for (int32_t k = 1; k <= 2; ++k) {
        if (shared[k] != shared[k - 1]) continue;
        std::swap(kept[k], kept[k + 1]);
        std::swap(shared[k], shared[k + 1]);
    }
    for (int32_t k = 0; k < 4; ++k) corners[k] = kept[k];
    return true;
}

// May be called again: existing textures are kept, old content is released before loading, and the
// faces are searched anew. A texture that cannot be made ends it at once, before the faces are
// looked for, while the boards already handled keep what they have. Content that fails to load
// does not stop it.
bool CAdBoards::Init() {
    m_iNumBoards = c_iNumBoards;
    for (int32_t b = 0; b < c_iNumBoards; ++b) {
        SAdBoard& board = m_aBoards[b];
        board.m_uWidth = c_aBoardSizes[b].uWidth;
        board.m_uHeight = c_aBoardSizes[b].uHeight;
        if (!CreateSurfaceTexture(board.m_pTexture, "AdBoard Advertisement", board.m_uWidth, board.m_uHeight))
            return false;
        char slot[AdContent_c_iNameSize];
        // The slot names count from 1 and the ids from 0: b = 0 is "AdBoard01" with provisional id
        // 581, b = 7 is "AdBoard08" with 588.
        std::snprintf(slot, sizeof slot, "AdBoard%02d", b + 1);
        ReleaseAdContent(board.m_Content);
        LoadSurfaceContent(board.m_Content, slot, AdSurfaces_c_iFirstBoardProvisionalId + b);
    }
    return FindInstances();
}

bool CAdBoards::FillTexture(int32_t b) {
    SAdBoard& board = m_aBoards[b];
    const SAdFrame* frame = AdManager.GetAdFrame(board.m_Content);
    if (frame && board.m_uHeight == 0) {
        void* bits = nullptr;
        return board.m_pTexture && board.m_pTexture->Lock(bits, 0) && board.m_pTexture->Unlock();
    }
    frame = FrameOfSize(board.m_Content, board.m_uWidth, board.m_uHeight, "AdBoard Billboard problem!",
                        &g_bBoardSizeReported);
    return frame && CopyAdFrameToTexture(board.m_pTexture, *frame, true);
}

void CAdBoards::FillTextures() {
    for (int32_t b = 0; b < m_iNumBoards; ++b)
        if (!FillTexture(b)) return;
}

// Takes the index list two triangles at a time, so a face is found only when both its triangles
// stand together and start at an even triangle. Accepted faces are appended to m_aInstances; a
// pair that forms no quad, or points outside the vertices, is skipped and the search goes on.
void CAdBoards::FindInstancesInMesh(int32_t board, const uint8_t* vertices, uint32_t numVertices, uint32_t stride,
                                    const uint16_t* indices, uint32_t numIndices, int32_t numTriangles,
                                    const QvMat4& world) {
    if (!vertices || !indices || stride < sizeof(QvVec3) || numTriangles <= 0) return;
    // The smaller of the stated count and what the indices can supply: 10 stated triangles with 14
    // indices give 4, hence two quads. An odd last triangle is dropped.
    const uint32_t triangles = std::min<uint32_t>((uint32_t)numTriangles, numIndices / 3);
    int32_t nextId = 1;
    // Ids count from 1 within each board, continuing after faces of that board already in the
    // list.
    for (int32_t i = 0; i < m_iNumInstances; ++i) nextId += m_aInstances[i].m_iBoard == board;
    for (uint32_t quad = 0; quad < triangles / 2; ++quad) {
        uint16_t six[6];
        std::memcpy(six, indices + quad * 6, sizeof six);
        uint16_t corner[4];
        if (!ReduceAdBoardQuad(six, corner)) continue;
        bool inRange = true;
        for (uint16_t c : corner) inRange = inRange && c < numVertices;
        if (!inRange) continue;
        QvVec3 c[4];
        for (int32_t k = 0; k < 4; ++k) {
            QvVec3 local;
            // Copied bytewise because a vertex at an arbitrary stride need not be aligned for
            // QvVec3.
            std::memcpy(&local, vertices + (size_t)corner[k] * stride, sizeof local);
            QvVec3TransformPoint(c[k], local, world);
        }
        const QvVec3 centre = {(c[0].x + c[1].x + c[2].x + c[3].x) * 0.25f, (c[0].y + c[1].y + c[2].y + c[3].y) * 0.25f,
                               (c[0].z + c[1].z + c[2].z + c[3].z) * 0.25f};
        // The front of a face is the side the device draws, where its corners
        // turn as (c1 - c0) x (c3 - c0) says; the face counts when that side
        // looks towards the centre of the pitch, the world's origin.
        QvVec3 n;
        QvVec3Cross(n, {c[1].x - c[0].x, c[1].y - c[0].y, c[1].z - c[0].z},
                    {c[3].x - c[0].x, c[3].y - c[0].y, c[3].z - c[0].z});
        // The vector from the face to the origin is -centre, so only the sign matters and n needs
        // no normalising yet. A centre of (0, 100, 0) with n = (0, -2, 0) gives 200 and is kept. A
        // face without area has n = 0 and is dropped here, so the normalising below never gets a
        // zero vector.
        if (!(-QvVec3Dot(centre, n) > 0.0f)) continue;
        // The list is shared by all boards; once its 30 places are taken, further faces are left
        // out without an error.
        if (m_iNumInstances >= c_iMaxInstances) return;
        SAdBoardInstance& inst = m_aInstances[m_iNumInstances++];
        inst = {};
        inst.m_iBoard = board;
        inst.m_iInstanceId = nextId++;
        for (int32_t k = 0; k < 4; ++k) inst.m_avCorners[k] = c[k];
        inst.m_vCentre = centre;
        QvVec3Normalize(inst.m_vNormal, n);
    }
}

// Starts from an empty list, so repeated calls do not add the same faces twice. Having no stadium
// model is a success with no faces, and a board whose mesh or buffers are missing is passed over.
bool CAdBoards::FindInstances() {
    m_iNumInstances = 0;
    QvModelType* model = Stadium.m_pStadiumModel;
    QvModelInst* inst = Stadium.StadiumInst();
    if (!model) return true;
    // Must come before the loop, which reads the meshes' world matrices from this instance.
    if (inst) inst->UpdateMeshMatrices();
    const int32_t first = Environment.m_iFirstAdvertisementMesh;
    for (int32_t b = 0; b < m_iNumBoards; ++b) {
        QvMeshType* mesh = model->MeshType(first + b);
        if (!mesh || !mesh->m_pVertBuf || !mesh->m_pIndBuf) continue;
        const QvMeshInst* meshInst = inst ? inst->MeshInst(first + b) : nullptr;
        // Without an instance of the mesh its own local matrix places the corners instead.
        const QvMat4& world = meshInst ? meshInst->m_WorldMatrix : mesh->m_LocalMatrix;
        void* vertices = nullptr;
        void* indices = nullptr;
        if (!mesh->m_pVertBuf->Lock(vertices, 0)) return false;
        if (!mesh->m_pIndBuf->Lock(indices, 0)) {
            // The vertex buffer is already locked at this point and has to be given back before
            // leaving.
            mesh->m_pVertBuf->Unlock();
            return false;
        }
        // A buffer that states no stride is read with the 52 bytes of c_uVertexStride.
        const uint32_t stride = mesh->m_pVertBuf->m_uStride ? mesh->m_pVertBuf->m_uStride : c_uVertexStride;
        FindInstancesInMesh(b, static_cast<const uint8_t*>(vertices), mesh->m_pVertBuf->m_uVertexCount, stride,
                            static_cast<const uint16_t*>(indices), mesh->m_pIndBuf->m_uIndexCount, mesh->m_iNumFaces,
                            world);
        // Both results are stored before the test, so that a failed first unlock does not keep the
        // second buffer locked.
        const bool indUnlocked = mesh->m_pIndBuf->Unlock();
        const bool vertUnlocked = mesh->m_pVertBuf->Unlock();
        if (!indUnlocked || !vertUnlocked) return false;
    }
    return true;
}

// Works on the faces found by FindInstances, not on the boards: a board with three visible faces
// makes three records under the same advert id. Default content is recorded as well, unlike with
// the logos.
void CAdBoards::MeasureVisibility() {
    const QvVec3 eye = CameraPosition();
    const bool debug = AdvertDebugOn();
    for (int32_t i = 0; i < m_iNumInstances; ++i) {
        SAdBoardInstance& inst = m_aInstances[i];
        inst.m_fCoveredPixels = 0.0f;
        inst.m_fCosine = 1.0f;
        QvVec3 p[4];
        if (!ProjectQuad(inst.m_avCorners, p)) continue;
        inst.m_fCoveredPixels = AdQuadScreenArea(p);
        inst.m_fCosine = AdViewingCosine(eye, inst.m_vCentre, inst.m_vNormal);
        // The cover is cut to whole pixels, so 199.9 is recorded as 199.
        AdReporter.RecordVisibility(m_aBoards[inst.m_iBoard].m_Content.m_iAdId, (int32_t)inst.m_fCoveredPixels,
                                    inst.m_fCosine);
        if (!debug) continue;
        const QvVec3 tip = {inst.m_vCentre.x + 250.0f * inst.m_vNormal.x, inst.m_vCentre.y + 250.0f * inst.m_vNormal.y,
                            inst.m_vCentre.z + 250.0f * inst.m_vNormal.z};
        DebugDraw.AddLine(inst.m_vCentre, tip, AdSurfaces_c_uDebugColour);
        AddScreenEdges(p);
    }
}

void CAdBoards::RenderDebug() {
    for (int32_t i = 0; i < m_iNumInstances; ++i) {
        const SAdBoardInstance& inst = m_aInstances[i];
        if (!(inst.m_fCoveredPixels > 0.0f)) continue;
        const SAdContent& content = m_aBoards[inst.m_iBoard].m_Content;
        DebugDraw.DrawTextAt(inst.m_vCentre, 240.0f, c_uWhite, "AdSpotID = %d", content.m_iAdId);
        DebugDraw.DrawTextAt(inst.m_vCentre, 120.0f, c_uWhite, "InstanceID = %d", inst.m_iInstanceId);
        DebugDraw.DrawTextAt(inst.m_vCentre, 0.0f, c_uYellow, "Cover = %.2f%%", CoverPercent(inst.m_fCoveredPixels));
        DebugDraw.DrawTextAt(inst.m_vCentre, -120.0f, c_uYellow, "Angle = %.2f%s", AngleDegrees(inst.m_fCosine),
                             c_szDegree);
        DebugDraw.DrawTextAt(inst.m_vCentre, -240.0f, c_uCyan, "%s", Label(content));
    }
}

// Dropping the faces leaves MeasureVisibility and RenderDebug with nothing to go through until
// FindInstances fills the list again.
void CAdBoards::Release() {
    for (SAdBoard& board : m_aBoards) {
        ReleaseAdContent(board.m_Content);
        ReleaseSurfaceTexture(board.m_pTexture);
    }
    m_iNumInstances = 0;
}

// ------------------------------------------------------------------ match start

void ReloadChangedMatchSurfaces() {
    for (int32_t b = 0; b < AdBoards.m_iNumBoards; ++b) {
        SAdContent& content = AdBoards.m_aBoards[b].m_Content;
        char slot[AdContent_c_iNameSize];
        std::snprintf(slot, sizeof slot, "AdBoard%02d", b + 1);
        if (GetActiveAdIDForSlot(slot) == content.m_iAdId) continue;
        ReleaseAdContent(content);
        LoadSurfaceContent(content, slot, AdSurfaces_c_iFirstBoardProvisionalId + b);
    }
    for (CAdLogo* logo : {static_cast<CAdLogo*>(&PitchAd), static_cast<CAdLogo*>(&ScoreBoardAd)})
        if (logo->m_pTexture && GetActiveAdIDForSlot(logo->m_szSlot) != logo->m_Content.m_iAdId) logo->LoadContent();
}

void ForgetAdSurfaceReports() {
    g_bBannerSizeReported = false;
    g_bBoardSizeReported = false;
}
