#pragma once
// The asset generator's core: reads the text sources (the inventory, the
// skeletons, the clip parameter table and the collision boxes), authors the
// assets in memory, checks them against the rules the match relies on and
// computes the anim-data checksum of the player clips.
//
// The in-memory records carry the fields of the engine's file formats one to
// one, with every float already rounded to the four decimals the text form
// keeps, so what a load reads back is exactly what was checked and summed.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "QvSystem/QvMaths/QvMaths.h"

namespace AssetGen {

// ------------------------------------------------------------------ sources

struct SSourceBone {
    std::string strName;
    int32_t iParent = -1;
    QvVec3 vPos = {0.0f, 0.0f, 0.0f};
};

struct SSourceSkeleton {
    std::string strName;
    std::vector<SSourceBone> Bones;
};

// One row of the clip parameter table; the fields a row does not give keep
// these defaults.
struct SClipParams {
    int32_t iRow = -1;
    std::string strName;
    int32_t iFrames = 0;
    std::string strStyle;                      // the pose family
    float fSpeed = 0.0f;                       // cycles: ground units per game frame at speed 1
    float fHeading = 0.0f;                     // cycles: direction of travel, degrees as a facing angle
    QvVec2 vMove = {0.0f, 0.0f};               // actions: root travel over the clip, model space
    float fLift = 0.0f;                        // actions: extra root height at the contact frame
    float fDrop = 0.0f;                        // actions: root height lost by the end (dives, falls)
    int32_t iContact = -1;                     // actions: frame of the contact pose
    QvVec3 vBall = {0.0f, 0.0f, 0.0f};         // where the ball rides, from the root
    std::vector<float> AuxFrames;              // auxiliary keys: frame
    std::vector<QvVec3> AuxPoints;             //   and point, from the root
    int32_t iLine = 0;                         // of the source, for messages
};

struct SCollisionBox {
    std::string strName;
    int32_t iBone = -1;
    QvVec3 vMin = {0.0f, 0.0f, 0.0f}; // bone space
    QvVec3 vMax = {0.0f, 0.0f, 0.0f};
};

enum class EKind { Skeleton, Clips, Auxiliary, BallClips, CollisionMeshes };

// One line of the inventory: what is made, under which name, by which recipe.
struct SInventoryEntry {
    EKind eKind = EKind::Skeleton;
    std::string strName;   // a Type name, or the folder a set goes below
    std::string strRecipe; // which source it is made from
    std::string strSkeleton;
    int32_t iLine = 0;
};

// The rest of the game tree, each kind as the inventory lists it.

// One shape of a kit mask: rect (x, y, w, h), cols (x, w, period, count)
// and rows (y, h, period, count), checks (size), diag and antidiag (width of
// a band through the centre falling or rising to the right). A count of 0
// repeats to the edge.
struct SMaskShape {
    std::string strKind;
    int32_t aiArgs[4] = {};
};

// A texture drawn from a pattern in one or two colours (0xAARRGGBB).
struct STextureRecipe {
    std::string strName;    // below the texture folder, without extension
    std::string strPattern; // solid, checker, stripes, diagonal, gradient, disc; mask, digit, frame
    int32_t iWidth = 0, iHeight = 0;
    uint32_t uColour = 0, uColour2 = 0;
    int32_t iPeriod = 1; // checker and stripe width in pixels
    bool bJpeg = false; // written as Texture/NAME.jpg in place of the TGA
    // mask: white where a shape covers, black elsewhere (the other way
    // round when inverted); the kits read the red channel.
    std::vector<SMaskShape> Shapes;
    bool bInvert = false;
    // digit: the figure 0 .. 9 in the first colour on transparent.
    int32_t iDigit = 0;
    // frame: bands left, top, right and bottom this many texels wide in
    // their own colours (the side bands run the full height), the first
    // colour inside them.
    int32_t aiEdges[4] = {};
    uint32_t auBands[4] = {};
};

// One mesh of a model: a shape scaled to size, placed at its position, drawn
// with a texture and an effect.
struct SMeshRecipe {
    std::string strModel, strMesh;
    std::string strShape; // box, sphere, dome (a sphere seen from inside), plane
    QvVec3 vSize = {0.0f, 0.0f, 0.0f}; // full extent
    QvVec3 vAt = {0.0f, 0.0f, 0.0f};
    std::string strTexture, strEffect; // "NULL" for none
    uint32_t uColour = 0xFFFFFFFFu;    // the material's diffuse colour
    // Empty: the shape about its origin, placed by the local matrix.
    // "identity": the shape placed in its vertices, the local matrix the
    // identity; "yup": placed in its vertices too, but held in a space whose
    // y is up and turned back by the local matrix rows (1,0,0), (0,0,1),
    // (0,-1,0). A stretch of the matrix then stretches the mesh about the
    // model's origin.
    std::string strLocal;
};

// A footballer's skin: one skinned part mesh per collision box, the box
// around its bone, wholly weighted to it.
struct SSkinRecipe {
    std::string strName, strSkeleton, strTexture, strEffect;
};

// A mesh Type of its own file (not part of a model): the shape of a mesh
// recipe, named by strMesh.
using SMeshTypeRecipe = SMeshRecipe;

// A skinned mesh wholly weighted to one bone of a skeleton: the shape in the
// bone's space, at its offset there.
struct SSkinMeshRecipe {
    SMeshRecipe Shape; // strMesh is the Type's name
    int32_t iBone = 0;
    std::string strSkeleton;
};

// A bitmap font: across x down cells of `cell` pixels in its texture, bytes
// 32 to 255 read as Latin-1 in the bold GUI face, widths their advances in em.
struct SBitmapFontRecipe {
    std::string strName, strTexture;
    int32_t iAcross = 16, iDown = 16, iCell = 32;
};

// One box of a collision mesh of the tree: full extent and centre, the
// material number of its faces.
struct SCollBoxRecipe {
    std::string strName;
    QvVec3 vSize = {0.0f, 0.0f, 0.0f};
    QvVec3 vAt = {0.0f, 0.0f, 0.0f};
    int32_t iMaterial = 0;
};

struct SLightRecipe {
    std::string strName;
    QvVec3 vDirection = {0.0f, 0.0f, -1.0f};
    uint32_t uColour = 0xFFFFFFFFu;
};

// A file of the tree written as one line of text: the asset data version
// (the value the client is built to accept) or the update version.
struct SVersionFile {
    std::string strPath; // from the tree's root
    std::string strText;
};

struct STreeSources {
    std::vector<std::string> Sounds; // below the sound folder, a tone each
    std::vector<STextureRecipe> Textures;
    std::vector<STextureRecipe> Adverts; // Advertising/NAME.png from the tree's root
    std::vector<std::pair<std::string, std::string>> Cursors;   // name, shape (arrow or hand)
    std::vector<std::string> Effects;                           // from Effects/NAME.fx
    std::vector<std::pair<std::string, std::string>> Languages; // language, source below Sources/
    std::vector<SMeshRecipe> Meshes;                            // models: runs of meshes with one model name
    std::vector<SSkinRecipe> Skins;
    std::vector<SMeshTypeRecipe> MeshTypes;
    std::vector<SSkinMeshRecipe> SkinMeshes;
    std::vector<SCollBoxRecipe> CollBoxes; // collision meshes: runs of boxes with one name
    std::vector<SLightRecipe> Lights;
    std::vector<SBitmapFontRecipe> BitmapFonts;
    std::vector<SVersionFile> Versions;
    std::vector<std::pair<std::string, std::string>> Settings; // file from the tree's root, source below Sources/
};

struct SSources {
    std::vector<SInventoryEntry> Inventory;
    std::vector<SSourceSkeleton> Skeletons;
    std::vector<SClipParams> Clips; // indexed by row, all 142
    std::vector<SCollisionBox> Boxes;
    STreeSources Tree;
    std::map<std::string, std::string> Files; // effect and language sources by path below Sources/
};

// The source files' texts, by file name; Files holds every file of the
// Effects/, Local/ and Settings/ folders by its path below the sources folder.
struct SSourceTexts {
    std::string strInventory, strSkeletons, strClips, strCollision;
    std::map<std::string, std::string> Files;
};

// Parses all four; on failure strError names the file, line and fault.
bool ParseSources(const SSourceTexts& texts, SSources& out, std::string& strError);
bool ReadSourceTexts(const std::string& dir, SSourceTexts& out, std::string& strError);
// The whole file; false when it cannot be opened.
bool ReadFile(const std::string& path, std::string& out);

// ------------------------------------------------------------ authored data

struct SSkelBone {       // a bone of a ".skl" file
    std::string strName;
    int32_t iParent;
    QvVec3 vPos;
    QvQuat qRot;
};

struct SSkelType {
    std::string strName;
    std::vector<SSkelBone> Bones;
};

struct SAnimBoneKey {
    QvVec3 vPos;
    QvQuat qRot;
};
static_assert(sizeof(SAnimBoneKey) == 28); // the checksum reads it as 7 words

struct SAnimAuxKey {
    float fFrame;
    QvVec3 vPoint;
};

struct SAnimType {         // a ".anm" file and its ".aux" file
    std::string strName;
    float fFrameRate = 25.0f;
    int32_t iNumBones = 0;
    int32_t iNumFrames = 0;
    std::vector<SAnimBoneKey> Keys; // bone-major: bone b, frame k at b * F + k
    bool bHasAuxiliary = false;
    int32_t iNumSoundKeys = 0;
    std::vector<SAnimAuxKey> AuxKeys;

    const SAnimBoneKey& Key(int32_t bone, int32_t frame) const { return Keys[bone * iNumFrames + frame]; }
    SAnimBoneKey& Key(int32_t bone, int32_t frame) { return Keys[bone * iNumFrames + frame]; }
};

struct SCollMeshFace {
    int32_t iNumVerts; // 3 or 4
    uint16_t aiVerts[4];
    int32_t iMaterial;
};

struct SCollMeshType {    // a ".clm" file, in the space of its bone
    std::string strName;
    int32_t iBone;
    QvMat4 LocalMatrix;
    std::vector<QvVec3> Verts;
    std::vector<SCollMeshFace> Faces;
};

struct SAssetSet {
    SSkelType PlayerSkeleton;
    SSkelType BallSkeleton;
    std::vector<SAnimType> PlayerClips; // 142, table order
    std::vector<SAnimType> BallClips;   // 64, ball table order
    std::vector<SCollMeshType> CollMeshes;
};

// The frames per second the match runs at: a key frame rate of 25 advances
// half a key per game frame.
inline constexpr float c_fGameFramesPerSecond = 50.0f;
inline constexpr float c_fKeyFrameRate = 25.0f;

// A value as the four-decimal text form reads it back (negative zero as zero).
float Quantise(float v);

// Authors everything the inventory lists. strError on a source the recipes
// cannot use.
bool Author(const SSources& sources, SAssetSet& out, std::string& strError);

// One collision mesh of the boxes of a run (8 vertices and 6 outward quads
// each, in run order), identity local matrix.
SCollMeshType AuthorCollBoxes(const std::vector<const SCollBoxRecipe*>& run);

// ------------------------------------------------------------------- checks

struct SFailure {
    std::string strWhere; // "row 70 Player/NoBall/Tackle/..." or "skeleton ..."
    std::string strRule;  // short name of the rule
    std::string strText;
};

std::vector<SFailure> Check(const SAssetSet& set);
std::string Describe(const SFailure& f);

// Ground units per game frame that a gait clip covers at speed 1:
// |last root key - first root key| x key frames per game frame / F.
float AverageSpeed(const SAnimType& clip);

// ------------------------------------------------------------------ writing

// Writes the skeletons, the player and ball clips, the auxiliary files and the
// collision meshes through the kinds' own Save into <tree>/Assets/ (folders
// and extensions as the engine configuration gives them, the text form).
bool WriteAssets(const SAssetSet& set, const std::string& tree, std::string& strError);
// One collision mesh through its kind's Save (the tree's write path set).
bool SaveCollMesh(const SCollMeshType& mesh, const std::string& tree, std::string& strError);

// Writes the rest of the tree the inventory lists: sounds, textures, cursors,
// effects, language tables, models with their materials, the skins (on the
// skeleton WriteAssets wrote), lights, settings and the version files.
bool WriteTree(const SSources& sources, const SAssetSet& set, const std::string& tree, std::string& strError);

// ------------------------------------------------------------ file bodies

// The pixels of a texture recipe, 0xAARRGGBB row by row from the top.
std::vector<uint32_t> DrawTexture(const STextureRecipe& recipe);
// Its 32-bit TGA file as the tree has it (tests make their own textures with it).
bool WriteTga(const std::filesystem::path& file, const STextureRecipe& recipe, std::string& err);
// The cells of a bitmap font, 0xAARRGGBB row by row from the top (white, the
// coverage in alpha), and the width of each cell in em.
std::vector<uint32_t> DrawBitmapFont(const SBitmapFontRecipe& recipe, std::vector<float>& widths);
// A 32 x 32 24-bit BMP cursor: white shape on black (the see-through colour).
std::string EncodeCursorBmp(const std::string& shape);
// 16-bit mono PCM.
std::string EncodeWave(uint32_t rate, const std::vector<int16_t>& samples);
// A settings file as the client reads and writes it: UTF-16LE with its mark,
// CR LF line ends, from ASCII text.
std::string EncodeSettings(const std::string& ascii);
// The tone every generated sound carries: 0.1 s of a quiet 440 Hz, 22050 Hz.
std::string ToneWave();

// ----------------------------------------------------------------- checksum

// The anim-data checksum of the player clips as the match loads them (root
// keys raised).
uint32_t AnimDataChecksum(const SAssetSet& set);

// The generated header that compiles the checksum in.
std::string ChecksumHeader(uint32_t checksum);

} // namespace AssetGen
