#pragma once
// The places adverts are shown: the front end's banner, the eight stadium
// boards, the logo on the pitch and the one beside the scoreboard (and the
// movie surface, which never holds content). Each owns a lockable texture,
// the content loaded for its slot and how much of the screen it covered in
// the last frame. The boards and the banner tell the impression reporter how
// visible their advert is; the pitch and scoreboard logos only the ad
// manager's hook.
//
// Main thread only. The per-frame measurements allocate nothing.
#include "Advertising/AdManager.h"
#include "QvSystem/QvMaths/QvMaths.h"

#include <cstdint>

struct QvTextureType;
struct QvMeshType;

// The ids content is loaded with before the slot's own replaces it.
constexpr int32_t AdSurfaces_c_iFirstBoardProvisionalId = 581;
constexpr int32_t AdSurfaces_c_iBannerProvisionalId = 589;
constexpr int32_t AdSurfaces_c_iScoreBoardProvisionalId = 590;
constexpr int32_t AdSurfaces_c_iPitchProvisionalId = 591;
constexpr uint32_t AdSurfaces_c_uDebugColour = 0xFF00FFFFu;

// Loads a surface's content for its slot: the provisional id, then the
// slot's own; true when it has pixels.
bool LoadSurfaceContent(SAdContent& content, const char* slot, int32_t provisionalId);

// Copies a frame into a texture of exactly that size, the alpha forced to 255
// when asked; false (the texture as it was) for a missing texture, a failed
// lock or unlock, or a texture of another size.
bool CopyAdFrameToTexture(QvTextureType* texture, const SAdFrame& frame, bool opaque);

// The area of the quadrilateral p0 p1 p2 p3 on the screen (x, y) as the two
// triangles (p0, p1, p2) and (p0, p2, p3) by Heron's formula, in single
// precision.
float AdQuadScreenArea(const QvVec3 (&p)[4]);
// Every corner in front of the camera and inside the screen's W x H.
bool AdQuadOnScreen(const QvVec3 (&p)[4]);
// |normalise(eye - centre) . normal|.
float AdViewingCosine(const QvVec3& eye, const QvVec3& centre, const QvVec3& normal);

class CBannerAd {
public:
    static constexpr uint32_t c_uWidth = 512, c_uHeight = 64;
    static constexpr float c_fCoveredPixels = 51200.0f;

    bool CreateTexture();
    void ReleaseTexture();
    bool FillTexture();
    // The banner is drawn by no element of the front end, so it covers its
    // pixels for the debug lines only and reports nothing.
    void MeasureVisibility();
    void RenderDebug();

    QvTextureType* m_pTexture = nullptr;
    SAdContent m_Content{};
    float m_fCoveredPixels = 0.0f;
};

class CMovieAd {
public:
    bool Init() { return true; }
    void RenderDebug();

    SAdContent m_Content{};
    float m_fCoveredPixels = 0.0f;
};

// The pitch logo (256 x 256, alpha as in the file) and the scoreboard logo
// (128 x 64) share their form.
class CAdLogo {
public:
    CAdLogo(const char* slot, const char* textureName, uint32_t width, uint32_t height, int32_t provisionalId,
            const char* problem)
        : m_szSlot(slot), m_szTextureName(textureName), m_uWidth(width), m_uHeight(height),
          m_iProvisionalId(provisionalId), m_szProblem(problem) {}

    bool CreateTexture();
    void ReleaseTexture();
    // Loads the slot's content and fits it; true when it has pixels.
    bool LoadContent();
    void ReleaseContent();
    bool FillTexture();

    const char* const m_szSlot;
    const char* const m_szTextureName;
    const uint32_t m_uWidth, m_uHeight;
    const int32_t m_iProvisionalId;
    const char* const m_szProblem;
    QvTextureType* m_pTexture = nullptr;
    SAdContent m_Content{};
    float m_fCoveredPixels = 0.0f;
    float m_fCosine = 1.0f;
};

class CPitchAd : public CAdLogo {
public:
    CPitchAd();
    // The four corners of the pitch advert's square through the match camera.
    void MeasureVisibility();
    void RenderDebug();
};

class CScoreBoardAd : public CAdLogo {
public:
    static constexpr float c_fCoveredPixels = 8192.0f;
    CScoreBoardAd();
    void MeasureVisibility();
    void RenderDebug();
};

struct SAdBoard {
    QvTextureType* m_pTexture = nullptr;
    SAdContent m_Content{};
    uint32_t m_uWidth = 0, m_uHeight = 0;
};

// One face of a board mesh that looks towards the pitch's centre.
struct SAdBoardInstance {
    int32_t m_iBoard = 0;
    int32_t m_iInstanceId = 0;
    QvVec3 m_avCorners[4] = {};
    QvVec3 m_vCentre = {0, 0, 0};
    QvVec3 m_vNormal = {0, 0, 0};
    float m_fCoveredPixels = 0.0f;
    float m_fCosine = 1.0f;
};

class CAdBoards {
public:
    static constexpr int32_t c_iNumBoards = 8;
    static constexpr int32_t c_iMaxInstances = 30;
    static constexpr uint32_t c_uVertexStride = 52;

    // The eight textures and their content; then the faces of the stadium's
    // board meshes when a stadium is drawn.
    bool Init();
    // Fits every board in order, stopping at the first that fails.
    void FillTextures();
    void MeasureVisibility();
    void RenderDebug();
    void Release();

    // The faces of the eight stadium meshes from the first board mesh;
    // false when a buffer cannot be locked or unlocked (the faces found so
    // far stay).
    bool FindInstances();
    // The faces of one mesh's buffers (positions first in each vertex):
    // indices beyond the vertices and triangles beyond the indices are never
    // read.
    void FindInstancesInMesh(int32_t board, const uint8_t* vertices, uint32_t numVertices, uint32_t stride,
                             const uint16_t* indices, uint32_t numIndices, int32_t numTriangles, const QvMat4& world);
    void ClearInstances() { m_iNumInstances = 0; }
    bool FillTexture(int32_t board);

    SAdBoard m_aBoards[c_iNumBoards];
    SAdBoardInstance m_aInstances[c_iMaxInstances];
    int32_t m_iNumBoards = 0;
    int32_t m_iNumInstances = 0;
};

// The four corners of two triangles (six indices) in perimeter order; false
// when the pair does not share exactly one edge.
bool ReduceAdBoardQuad(const uint16_t (&six)[6], uint16_t (&corners)[4]);

extern CBannerAd BannerAd;
extern CMovieAd MovieAd;
extern CPitchAd PitchAd;
extern CScoreBoardAd ScoreBoardAd;
extern CAdBoards AdBoards;

// Each StartGame: a match surface whose slot now names another advert than
// its content's loads its content again and is fitted anew.
void ReloadChangedMatchSurfaces();
// The size messages' once-per-run reports may be made again (tests).
void ForgetAdSurfaceReports();
