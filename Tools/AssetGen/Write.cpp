/*
 * Turns the generated skeletons, clips and collision meshes into engine Types, saves each under
 * the tree and releases it afterwards. WriteAssets drives the run: it points the engine's write
 * path at the tree, makes both skeletons first because every clip is created against one, then
 * saves clips and collision meshes until a step fails. Each saver makes the folder, creates the
 * Type, fills its arrays and calls Save, leaving a message in err on failure. SaveCollMesh is
 * outside the unnamed namespace, and the tree writer uses it too.
 */
#include "AssetGen.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvSkel/QvSkel.h"

namespace AssetGen {

namespace {

// The kinds' Save opens the file but makes no folders.
bool MakeFolderFor(const std::string& tree, const char* kindDir, const std::string& name, std::string& err) {
    // Names may hold folders of their own: "UI/PlayerAvatar/WalkCycle" needs UI/PlayerAvatar below
    // the clip folder, hence parent_path and not just kindDir. The error_code form reports a
    // failure instead of throwing.
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::path(tree) / QvConfig.AssetDir / kindDir / name;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) err = "cannot make " + file.parent_path().string() + ": " + ec.message();
    return !ec;
}

// Hands the Type back alive, even when its Save fails: the caller needs it for the clips and must
// release it after the last one.
bool SaveSkeleton(const SSkelType& s, const std::string& tree, QvSkelType*& out, std::string& err) {
    if (!MakeFolderFor(tree, QvConfig.SkelTypeDir, s.strName, err)) return false;
    if (!QvSkel.CreateType(out, s.strName.c_str(), static_cast<int32_t>(s.Bones.size()))) {
        err = "cannot make the skeleton " + s.strName;
        return false;
    }
    for (size_t i = 0; i < s.Bones.size(); ++i) {
        QvSkelBone& b = out->m_pBones[i];
        QvCopyName(b.m_szName, s.Bones[i].strName.c_str());
        b.m_iParent = s.Bones[i].iParent;
        b.m_vPos = s.Bones[i].vPos;
        b.m_qRot = s.Bones[i].qRot;
    }
    if (!out->Save()) {
        err = "cannot write the skeleton " + s.strName;
        return false;
    }
    return true;
}

bool SaveClip(const SAnimType& c, QvSkelType* skel, const std::string& tree, std::string& err) {
    if (!MakeFolderFor(tree, QvConfig.AnimTypeDir, c.strName, err)) return false;
    QvAnimType* t = nullptr;
    if (!QvAnim.CreateType(t, c.strName.c_str(), skel) || !t->AllocateKeys(c.iNumBones, c.iNumFrames, c.fFrameRate)) {
        // When AllocateKeys is what failed, the clip already exists and still has to be released.
        if (t) t->Release();
        err = "cannot make the clip " + c.strName;
        return false;
    }
    for (int32_t b = 0; b < c.iNumBones; ++b)
        for (int32_t k = 0; k < c.iNumFrames; ++k) t->Key(b, k) = {c.Key(b, k).vPos, c.Key(b, k).qRot};
    // Count and array are set together; a clip without auxiliary keys gets 0 and a zero-length
    // array.
    t->m_iNumAuxKeys = static_cast<int32_t>(c.AuxKeys.size());
    t->m_pAuxKeys = new QvAnimAuxKey[c.AuxKeys.size()];
    for (size_t i = 0; i < c.AuxKeys.size(); ++i) t->m_pAuxKeys[i] = {c.AuxKeys[i].fFrame, c.AuxKeys[i].vPoint};
    bool ok = t->Save();
    if (ok && c.bHasAuxiliary) ok = t->SaveAuxiliary();
    if (!ok) err = "cannot write the clip " + c.strName;
    t->Release();
    return ok;
}

} // namespace

bool SaveCollMesh(const SCollMeshType& m, const std::string& tree, std::string& err) {
    if (!MakeFolderFor(tree, QvConfig.CollMeshTypeDir, m.strName, err)) return false;
    QvCollMeshType* t = nullptr;
    if (!QvCollMesh.CreateType(t, m.strName.c_str(), static_cast<int32_t>(m.Verts.size()),
                               static_cast<int32_t>(m.Faces.size()))) {
        err = "cannot make the collision mesh " + m.strName;
        return false;
    }
    t->m_LocalMatrix = m.LocalMatrix;
    std::copy(m.Verts.begin(), m.Verts.end(), t->m_pVerts);
    for (size_t f = 0; f < m.Faces.size(); ++f) {
        QvCollMeshFace& face = t->m_pFaces[f];
        face.m_iNumVerts = m.Faces[f].iNumVerts;
        // Copies the whole fixed-size index array; m_iNumVerts tells how many entries count.
        std::copy(std::begin(m.Faces[f].aiVerts), std::end(m.Faces[f].aiVerts), face.m_auIndices);
        face.m_iMaterial = m.Faces[f].iMaterial;
    }
    const bool ok = t->Save();
    if (!ok) err = "cannot write the collision mesh " + m.strName;
    t->Release();
    return ok;
}

// The player table's walk cycle.
constexpr size_t c_iPreviewWalkRow = 1;

bool WriteAssets(const SAssetSet& set, const std::string& tree, std::string& err) {
    QvConfig.SetDefaults();
    // The two extra bytes are the slash added below and the terminator: a 260-byte buffer takes a
    // tree path of up to 258 characters.
    if (tree.size() + 2 > sizeof QvConfig.ApplicationWritePath) {
        err = "the folder " + tree + " is too long a path for the asset writer";
        return false;
    }
    std::snprintf(QvConfig.ApplicationWritePath, sizeof QvConfig.ApplicationWritePath, "%s/", tree.c_str());
    QvSkelType* player = nullptr;
    QvSkelType* ball = nullptr;
    bool ok = SaveSkeleton(set.PlayerSkeleton, tree, player, err) && SaveSkeleton(set.BallSkeleton, tree, ball, err);
    for (size_t i = 0; ok && i < set.PlayerClips.size(); ++i) ok = SaveClip(set.PlayerClips[i], player, tree, err);
    // The front end's avatar preview walks the footballers' walk on the spot.
    if (ok && set.PlayerClips.size() > c_iPreviewWalkRow) {
        // A copy, so that the new name and the cleared auxiliary keys leave the set's own clip as
        // it was.
        SAnimType walk = set.PlayerClips[c_iPreviewWalkRow];
        walk.strName = "UI/PlayerAvatar/WalkCycle";
        walk.bHasAuxiliary = false;
        walk.AuxKeys.clear();
        ok = SaveClip(walk, player, tree, err);
    }
    for (size_t i = 0; ok && i < set.BallClips.size(); ++i) ok = SaveClip(set.BallClips[i], ball, tree, err);
    for (size_t i = 0; ok && i < set.CollMeshes.size(); ++i) ok = SaveCollMesh(set.CollMeshes[i], tree, err);
    // Reached after a failure as well. If the player's skeleton failed, the && never tried the
    // ball's and ball is still null.
    if (player) player->Release();
    if (ball) ball->Release();
    return ok;
}

} // namespace AssetGen
