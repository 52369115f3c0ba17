/*
 * Writes the rest of the asset tree: sounds, pictures, effects, language tables, settings and
 * version files as bytes, then models, skins, meshes, lights and fonts through engine Types and
 * their Save. WriteTree runs the steps in order and stops at the first failure. Geometry starts as
 * an SShape of vertices and triangle indices, which MakeMesh, MakeSkinPart and SaveSkinMesh copy
 * into engine arrays. Skins and skinned meshes load their skeleton from the tree, so it must be
 * there beforehand. Materials share texture and effect Types by name until WriteTree releases them
 * all after the meshes.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "AssetGen.h"
#include "LangGen.h"
#include "Platform/Graphics/Image/ImageFile.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvFont/QvFont.h"
#include "QvSystem/QvLight/QvLight.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSkin/QvSkin.h"
#include "QvSystem/QvSkin/QvSkinMesh.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

namespace AssetGen {

namespace {

namespace fs = std::filesystem;

// Written beside the target and renamed over it: an interrupted build leaves
// no file half done.
bool WriteBytes(const fs::path& file, const std::string& bytes, std::string& err) {
    // The result of create_directories is not tested here: without the folder the stream cannot
    // open, its write does nothing, and the flush test below reports the failure.
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const fs::path temp = file.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, since some platforms refuse to
        // rename an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            err = "cannot write " + temp.string();
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) err = "cannot write " + file.string() + ": " + ec.message();
    return !ec;
}

// A 32-bit TGA, rows top first, through the texture kind's header writer;
// like WriteBytes, beside the target first.
bool WriteTga(const fs::path& file, int32_t width, int32_t height, const std::vector<uint32_t>& px, std::string& err) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const fs::path temp = file.string() + ".tmp";
    FILE* out = std::fopen(temp.c_str(), "wb");
    QvTGAFileSystem tga;
    tga.m_uImageType = 2; // true colour
    // The header stores sizes in 16 bits, so width and height must not exceed 65535.
    tga.m_uWidth = static_cast<uint16_t>(width);
    tga.m_uHeight = static_cast<uint16_t>(height);
    tga.m_uPixelDepth = 32;
    tga.m_uImageDescriptor = 0x28; // 8 alpha bits, top row first
    // A failed fopen leaves ok false, and the && chains then skip every call that would use the
    // null file.
    bool ok = out && tga.WriteHeader(out);
    std::string pixels;
    // Pixels are 0xAARRGGBB and go out lowest byte first whatever the machine's byte order:
    // 0xFF204060 becomes 60 40 20 FF.
    for (uint32_t p : px)
        for (int shift = 0; shift < 32; shift += 8) pixels += static_cast<char>((p >> shift) & 0xFF); // B, G, R, A
    ok = ok && std::fwrite(pixels.data(), 1, pixels.size(), out) == pixels.size() && tga.WriteFooter(out);
    // Closing writes out what is still buffered, so a full disk may show only here. It runs even
    // when ok is already false, and before the rename.
    if (out && std::fclose(out) != 0) ok = false;
    if (ok) fs::rename(temp, file, ec);
    if (!ok || ec) err = "cannot write " + file.string();
    return ok && !ec;
}

// Like WriteTga, beside the target first.
bool WriteImage(const fs::path& file, const STextureRecipe& r, std::string& err,
                Platform::Graphics::ImageSaveKind kind = Platform::Graphics::ImageSaveKind::Jpeg) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const fs::path temp = file.string() + ".tmp";
    const std::vector<uint32_t> px = DrawTexture(r);
    bool ok = Platform::Graphics::SaveImageFile(temp.c_str(), (uint32_t)r.iWidth, (uint32_t)r.iHeight, px.data(), kind);
    // The rename waits for a successful save, so a failed one leaves an earlier picture in place.
    if (ok) fs::rename(temp, file, ec);
    if (!ok || ec) err = "cannot write " + file.string();
    return ok && !ec;
}

} // namespace

// Draws the recipe and passes the pixels to the overload above. It stands outside the unnamed
// namespace so that other sources can call it.
bool WriteTga(const fs::path& file, const STextureRecipe& r, std::string& err) {
    return WriteTga(file, r.iWidth, r.iHeight, DrawTexture(r), err);
}

namespace {

// The kinds' Save opens the file but makes no folders.
bool MakeFolder(const fs::path& file, std::string& err) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) err = "cannot make " + file.parent_path().string() + ": " + ec.message();
    return !ec;
}

// Splits 0xAARRGGBB into floats from 0 to 1. The scale applies to red, green and blue but not to
// alpha: 0xFF808080 at 0.5 gives about 0.25 for each colour and still 1.0 for alpha.
Platform::Graphics::ColourValue Colour(uint32_t argb, float scale = 1.0f) {
    auto c = [&](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f * scale; };
    return {c(16), c(8), c(0), static_cast<float>(argb >> 24) / 255.0f};
}

// ------------------------------------------------------------------ shapes

struct SShape {
    std::vector<QvMeshVertex> Verts;
    // Indices are 16 bits wide, so one shape can address at most 65536 vertices.
    std::vector<uint16_t> Faces; // three a face
};

// The shape builders add their vertices through here, so each position, normal and texture
// coordinate has passed through Quantise. Code that moves a vertex later quantises the result
// again.
void AddVertex(SShape& s, const QvVec3& pos, const QvVec3& normal, float u, float v) {
    QvMeshVertex x{};
    x.m_vPos = {Quantise(pos.x), Quantise(pos.y), Quantise(pos.z)};
    x.m_vNormal = {Quantise(normal.x), Quantise(normal.y), Quantise(normal.z)};
    x.m_uColour = 0xFFFFFFFFu;
    x.m_aTex[0] = {Quantise(u), Quantise(v)};
    s.Verts.push_back(x);
}

// Corners a, b, c, d round the face so that (b - a) x (c - a) points along its
// normal: the side the device takes for the front, and the effects light a
// back face with the normal turned round.
void AddQuad(SShape& s, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    // Splits the quad along its a-c diagonal: corners 0, 1, 2, 3 give the triangles 0 1 2 and 0 2
    // 3, both wound the same way.
    for (uint16_t i : {a, b, c, a, c, d}) s.Faces.push_back(i);
}

// Six faces of four corners each (flat normals), centred on the origin.
SShape Box(const QvVec3& size) {
    SShape s;
    const float half[3] = {size.x / 2, size.y / 2, size.z / 2};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            // Taking the other two axes in cyclic order makes u cross v point along +axis: for
            // axis 2 (z) they are x and y. The winding below relies on it.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // Faces share no vertices, as each corner needs its own face's normal. The box ends
            // with 24 vertices and 36 indices, and first runs 0, 4, 8 up to 20.
            const uint16_t first = static_cast<uint16_t>(s.Verts.size());
            for (int corner = 0; corner < 4; ++corner) {
                // Corners 0 to 3 go round the face: (-,-) (+,-) (+,+) (-,+).
                const float cu = corner == 1 || corner == 2 ? 1.0f : 0.0f, cv = corner >= 2 ? 1.0f : 0.0f;
                float p[3], n[3] = {0, 0, 0};
                p[axis] = sign * half[axis];
                // Maps the 0 or 1 of the texture corner to minus or plus half the size: with a
                // size of 10, cu 0 gives -5 and cu 1 gives 5.
                p[u] = (2 * cu - 1) * half[u];
                p[v] = (2 * cv - 1) * half[v];
                n[axis] = sign;
                AddVertex(s, {p[0], p[1], p[2]}, {n[0], n[1], n[2]}, cu, cv);
            }
            // Round the face the other way on the negative side, so that every
            // face is wound towards its normal.
            const uint16_t b = static_cast<uint16_t>(first + 1), d = static_cast<uint16_t>(first + 3);
            // For the first face, which is on the negative side, the order is 0, 3, 2, 1; the
            // positive face after it has 4, 5, 6, 7.
            AddQuad(s, first, sign > 0 ? b : d, static_cast<uint16_t>(first + 2), sign > 0 ? d : b);
        }
    return s;
}

// Latitude rings and longitude segments; a dome's normals face its centre.
SShape Sphere(const QvVec3& size, bool inward) {
    // Both loops below include their end value, giving 9 rings of 17 vertices, 153 in all. The
    // last column repeats the first one's positions with u at 1 instead of 0, so the texture does
    // not run backwards across the seam.
    constexpr int rings = 8, segments = 16;
    constexpr double pi = 3.14159265358979323846;
    SShape s;
    for (int r = 0; r <= rings; ++r)
        for (int g = 0; g <= segments; ++g) {
            // Latitude is measured from the +z pole: ring 0 is the top point, ring 4 the equator
            // and ring 8 the bottom point.
            const double lat = pi * r / rings, lon = 2.0 * pi * g / segments;
            // The unit direction serves twice: scaled by the half sizes it is the position, and as
            // it is, or negated for a dome, it is the normal.
            const QvVec3 n = {static_cast<float>(std::sin(lat) * std::cos(lon)),
                              static_cast<float>(std::sin(lat) * std::sin(lon)), static_cast<float>(std::cos(lat))};
            const QvVec3 p = {n.x * size.x / 2, n.y * size.y / 2, n.z * size.z / 2};
            AddVertex(s, p, inward ? QvVec3{-n.x, -n.y, -n.z} : n, static_cast<float>(g) / segments,
                      static_cast<float>(r) / rings);
        }
    for (int r = 0; r < rings; ++r)
        for (int g = 0; g < segments; ++g) {
            // Each ring holds segments + 1 = 17 vertices, so a + 17 is the vertex one ring down.
            // With r = 1 and g = 2 the corners are a = 19, b = 20, c = 37 and d = 36. At the poles
            // two corners fall on one point, which leaves one of the quad's triangles without
            // area.
            const uint16_t a = static_cast<uint16_t>(r * (segments + 1) + g), b = static_cast<uint16_t>(a + 1),
                           c = static_cast<uint16_t>(a + segments + 2), d = static_cast<uint16_t>(a + segments + 1);
            // The order a, b, c, d winds towards the centre and the reverse winds outwards,
            // matching the normals chosen above.
            if (inward)
                AddQuad(s, a, b, c, d);
            else
                AddQuad(s, a, d, c, b);
        }
    return s;
}

// A level rectangle facing up, its texture repeated every 500 units.
SShape Plane(const QvVec3& size) {
    SShape s;
    // A width of 1000 gives tu = 2, two repeats, and one of 250 shows half the texture. The height
    // in size.z is not used.
    const float hx = size.x / 2, hy = size.y / 2, tu = size.x / 500.0f, tv = size.y / 500.0f;
    AddVertex(s, {-hx, -hy, 0}, {0, 0, 1}, 0, 0);
    AddVertex(s, {hx, -hy, 0}, {0, 0, 1}, tu, 0);
    AddVertex(s, {hx, hy, 0}, {0, 0, 1}, tu, tv);
    AddVertex(s, {-hx, hy, 0}, {0, 0, 1}, 0, tv);
    AddQuad(s, 0, 1, 2, 3);
    return s;
}

// A name other than the three tested here gives the plane, without an error.
SShape Shape(const SMeshRecipe& m) {
    if (m.strShape == "box") return Box(m.vSize);
    if (m.strShape == "sphere") return Sphere(m.vSize, false);
    if (m.strShape == "dome") return Sphere(m.vSize, true);
    return Plane(m.vSize);
}

// ------------------------------------------------------------------ models

// The texture and effect are only names to write: Types made, not loaded.
bool SetMaterial(QvMaterialInst& mat, uint32_t colour, const std::string& texture, const std::string& effect) {
    // Every generated surface is drawn from both sides; its winding still
    // tells the effects which side a pixel shows.
    mat.m_bTwoSided = true;
    mat.m_bSpecular = true;
    mat.m_Material.Diffuse = Colour(colour);
    // Ambient is the diffuse colour at half strength, with alpha unchanged.
    mat.m_Material.Ambient = Colour(colour, 0.5f);
    mat.m_Material.Specular = Colour(0xFF404040u);
    mat.m_Material.Emissive = {0.0f, 0.0f, 0.0f, 1.0f};
    mat.m_Material.Power = 20.0f;
    // The text "NULL" as a name means that the material gets no texture; the effect below follows
    // the same rule.
    if (texture != "NULL") {
        QvTextureType* tex = QvTexture.FindType(texture.c_str());
        // Looks the name up first, so that materials naming the same texture share one Type. The
        // Types stay registered between models until WriteTree releases them.
        if (!tex && !QvTexture.CreateType(tex, texture.c_str(), true, false)) return false;
        mat.SetTexture0Type(tex);
    }
    if (effect != "NULL") {
        QvEffectType* fx = QvEffect.FindType(effect.c_str());
        if (!fx && !QvEffect.CreateType(fx, effect.c_str())) return false;
        mat.SetEffectType(fx);
    }
    return true;
}

// Creates the mesh in the caller's slot and fills it. After a failure the slot may already hold a
// mesh, so cleaning up stays with the caller: SaveModel releases the model, SaveMeshType the mesh
// itself.
bool MakeMesh(const SMeshRecipe& r, QvMeshType*& mesh, std::string& err) {
    const SShape shape = Shape(r);
    if (!QvMesh.CreateType(mesh, r.strMesh.c_str()) ||
        !mesh->AllocateArrays(static_cast<int32_t>(shape.Verts.size()), 1,
                              static_cast<int32_t>(shape.Faces.size() / 3))) {
        err = "cannot make the mesh " + r.strMesh + " of " + r.strModel;
        return false;
    }
    std::copy(shape.Verts.begin(), shape.Verts.end(), mesh->m_pVerts);
    std::copy(shape.Faces.begin(), shape.Faces.end(), mesh->m_pFaces);
    QvMat4Identity(mesh->m_LocalMatrix);
    // With no local space named, the vertices stay centred on the origin and the offset goes into
    // the matrix's translation row. Otherwise the offset is added to the vertices themselves and
    // the translation stays zero.
    if (r.strLocal.empty()) {
        mesh->m_LocalMatrix.m[3][0] = Quantise(r.vAt.x);
        mesh->m_LocalMatrix.m[3][1] = Quantise(r.vAt.y);
        mesh->m_LocalMatrix.m[3][2] = Quantise(r.vAt.z);
    } else {
        const bool yUp = r.strLocal == "yup";
        for (int32_t i = 0; i < mesh->m_iNumVerts; ++i) {
            QvMeshVertex& v = mesh->m_pVerts[i];
            const QvVec3 p = {v.m_vPos.x + r.vAt.x, v.m_vPos.y + r.vAt.y, v.m_vPos.z + r.vAt.z};
            // World (x, y, z) is (x, z, -y) in the y-up space.
            v.m_vPos = yUp ? QvVec3{Quantise(p.x), Quantise(p.z), Quantise(-p.y)}
                           : QvVec3{Quantise(p.x), Quantise(p.y), Quantise(p.z)};
            // The change of axes is a pure rotation, not a mirroring, so the normals turn with the
            // positions and the faces keep their winding.
            if (yUp) v.m_vNormal = {v.m_vNormal.x, v.m_vNormal.z, Quantise(-v.m_vNormal.y)};
        }
        if (yUp) {
            QvMat4& m = mesh->m_LocalMatrix;
            // The matrix undoes the change of axes, its rows being the images of the local axes.
            // World (1, 2, 3) is stored as (1, 3, -2), and 1 * (1, 0, 0) + 3 * (0, 0, 1) - 2 * (0,
            // -1, 0) gives (1, 2, 3) again.
            m.m[1][1] = 0.0f;
            m.m[1][2] = 1.0f;
            m.m[2][1] = -1.0f;
            m.m[2][2] = 0.0f;
        }
    }
    return SetMaterial(*mesh->m_pMaterial, r.uColour, r.strTexture, r.strEffect);
}

// Needs at least one mesh, since the model's name comes from the first. The runs made by
// SaveModels are never empty.
bool SaveModel(const std::vector<const SMeshRecipe*>& meshes, const std::string& tree, std::string& err) {
    const std::string& name = meshes.front()->strModel;
    if (!MakeFolder(fs::path(tree) / QvConfig.AssetDir / QvConfig.ModelTypeDir / name, err)) return false;
    QvModelType* model = nullptr;
    if (!QvModel.CreateType(model, name.c_str(), static_cast<int32_t>(meshes.size()))) {
        err = "cannot make the model " + name;
        return false;
    }
    bool ok = true;
    // Each mesh is created straight into the model's own slot, in recipe order.
    for (size_t i = 0; ok && i < meshes.size(); ++i) ok = MakeMesh(*meshes[i], model->m_ppMeshTypes[i], err);
    if (ok && !model->Save()) {
        err = "cannot write the model " + name;
        ok = false;
    }
    model->Release();
    return ok;
}

bool SaveModels(const STreeSources& src, const std::string& tree, std::string& err) {
    bool ok = true;
    // The inner loop advances i, and the first recipe of a run matches itself, so each pass takes
    // at least one. Only neighbours are grouped: models A, A, B make two files, but A, B, A would
    // save A twice, each time with part of its meshes. Recipes of one model must therefore stand
    // together.
    for (size_t i = 0; ok && i < src.Meshes.size();) {
        std::vector<const SMeshRecipe*> run;
        const std::string& model = src.Meshes[i].strModel;
        for (; i < src.Meshes.size() && src.Meshes[i].strModel == model; ++i) run.push_back(&src.Meshes[i]);
        ok = SaveModel(run, tree, err);
    }
    return ok;
}

// One part: the collision box's six faces in the space of its bone, which
// the skinned mesh's save takes into model space through the bind pose.
bool MakeSkinPart(const SSkinRecipe& r, const SCollMeshType& box, QvSkelType* skel, QvSkinMeshType*& part,
                  std::string& err) {
    // Starts both bounds at the first vertex, so the collision mesh must have at least one.
    QvVec3 lo = box.Verts.front(), hi = box.Verts.front();
    for (const QvVec3& v : box.Verts) {
        QvVec3MinimizeInPlace(lo, v);
        QvVec3MaximizeInPlace(hi, v);
    }
    // Box centres its result on the origin, so the centre is added back to each vertex below.
    // Bounds of -1 and 3 give a size of 4, vertices at -2 and 2, and after adding the centre of 1,
    // -1 and 3 again.
    SShape shape = Box(hi - lo);
    const QvVec3 centre = (lo + hi) * 0.5f;
    // Keeps what follows the last slash. Without a slash rfind returns npos, and npos + 1 wraps to
    // 0, which keeps the whole name.
    const std::string name = box.strName.substr(box.strName.rfind('/') + 1);
    if (!QvSkinMesh.CreateType(part, name.c_str(), skel) ||
        !part->AllocateArrays(static_cast<int32_t>(shape.Verts.size()), static_cast<int32_t>(shape.Verts.size()), 1,
                              static_cast<int32_t>(shape.Faces.size() / 3))) {
        err = "cannot make the part " + name + " of " + r.strName;
        return false;
    }
    for (size_t i = 0; i < shape.Verts.size(); ++i) {
        QvSkinMeshRawVertex& raw = part->m_pRawVerts[i];
        const QvMeshVertex& v = shape.Verts[i];
        // One raw vertex for each mesh vertex, with the full weight on one bone: the part moves
        // rigidly with it and nothing blends across a joint.
        raw.m_iVertex = static_cast<int32_t>(i);
        raw.m_iBone = box.iBone;
        raw.m_fWeight = 1.0f;
        raw.m_vPos = {Quantise(v.m_vPos.x + centre.x), Quantise(v.m_vPos.y + centre.y),
                      Quantise(v.m_vPos.z + centre.z)};
        raw.m_vNormal = v.m_vNormal;
        raw.m_uColour = v.m_uColour;
        raw.m_aTex[0] = v.m_aTex[0];
    }
    std::copy(shape.Faces.begin(), shape.Faces.end(), part->m_pFaces);
    return part->EnsureMaterial() && SetMaterial(*part->m_pMaterial, 0xFFFFFFFFu, r.strTexture, r.strEffect);
}

// Builds a skin with one part for each collision mesh of the set, at the same index. The skeleton
// file must already be in the tree, where WriteAssets saves the ones it makes.
bool SaveSkin(const SSkinRecipe& r, const SAssetSet& set, const std::string& tree, std::string& err) {
    if (!MakeFolder(fs::path(tree) / QvConfig.AssetDir / QvConfig.SkinTypeDir / r.strName, err)) return false;
    // The skeleton as the load will see it: its bind pose from the file.
    QvSkelType* skel = nullptr;
    if (!QvSkel.LoadType(skel, r.strSkeleton.c_str())) {
        if (skel) skel->Release();
        err = "the skin " + r.strName + " has no skeleton " + r.strSkeleton + " in the tree";
        return false;
    }
    QvSkinType* skin = nullptr;
    bool ok = QvSkin.CreateType(skin, r.strName.c_str(), static_cast<int32_t>(set.CollMeshes.size()));
    // The skin has its skeleton before the first part is attached.
    if (ok) skin->SetSkelType(skel);
    for (size_t i = 0; ok && i < set.CollMeshes.size(); ++i) {
        QvSkinMeshType* part = nullptr;
        ok = MakeSkinPart(r, set.CollMeshes[i], skel, part, err);
        // A part can exist even when MakeSkinPart failed halfway. It goes to the skin all the
        // same, and the local reference is released in both cases.
        if (part) {
            skin->SetSkinMeshType(static_cast<int32_t>(i), part);
            part->Release();
        }
    }
    if (ok && !skin->Save()) {
        err = "cannot write the skin " + r.strName;
        ok = false;
    } else if (!ok && err.empty()) {
        // Covers the failures that set no message of their own, such as CreateType above or a
        // material that could not be made.
        err = "cannot make the skin " + r.strName;
    }
    if (skin) skin->Release();
    skel->Release();
    return ok;
}

// A mesh Type in a file of its own, in the mesh folder.
bool SaveMeshType(const SMeshTypeRecipe& r, const std::string& tree, std::string& err) {
    if (!MakeFolder(fs::path(tree) / QvConfig.AssetDir / QvConfig.MeshTypeDir / r.strMesh, err)) return false;
    QvMeshType* mesh = nullptr;
    // The recipe goes through the same MakeMesh as a model's meshes, so offset, local space and
    // material follow the same rules.
    bool ok = MakeMesh(r, mesh, err);
    if (ok && !mesh->Save()) {
        err = "cannot write the mesh " + r.strMesh;
        ok = false;
    }
    if (mesh) mesh->Release();
    return ok;
}

// The shape's vertices all on one bone, in its space at the recipe's offset;
// the save takes them into model space through the bind pose.
bool SaveSkinMesh(const SSkinMeshRecipe& r, const std::string& tree, std::string& err) {
    const std::string& name = r.Shape.strMesh;
    if (!MakeFolder(fs::path(tree) / QvConfig.AssetDir / QvConfig.SkinMeshTypeDir / name, err)) return false;
    QvSkelType* skel = nullptr;
    // The bone count is read only after a successful load. Bones are numbered from 0, so a
    // skeleton of 20 accepts 0 to 19.
    if (!QvSkel.LoadType(skel, r.strSkeleton.c_str()) || r.iBone >= skel->m_iNumBones) {
        if (skel) skel->Release();
        err = "the skinned mesh " + name + " has no bone " + std::to_string(r.iBone) + " of a skeleton " +
              r.strSkeleton + " in the tree";
        return false;
    }
    // Any of the shapes will do here, unlike a skin's parts, which are boxes. The offset goes into
    // the raw vertices, and strLocal is not consulted.
    const SShape shape = Shape(r.Shape);
    QvSkinMeshType* mesh = nullptr;
    bool ok = QvSkinMesh.CreateType(mesh, name.c_str(), skel) &&
              mesh->AllocateArrays(static_cast<int32_t>(shape.Verts.size()), static_cast<int32_t>(shape.Verts.size()),
                                   1, static_cast<int32_t>(shape.Faces.size() / 3));
    // As in MakeSkinPart, each vertex follows its single bone at full weight.
    for (size_t i = 0; ok && i < shape.Verts.size(); ++i) {
        QvSkinMeshRawVertex& raw = mesh->m_pRawVerts[i];
        const QvMeshVertex& v = shape.Verts[i];
        raw.m_iVertex = static_cast<int32_t>(i);
        raw.m_iBone = r.iBone;
        raw.m_fWeight = 1.0f;
        raw.m_vPos = {Quantise(v.m_vPos.x + r.Shape.vAt.x), Quantise(v.m_vPos.y + r.Shape.vAt.y),
                      Quantise(v.m_vPos.z + r.Shape.vAt.z)};
        raw.m_vNormal = v.m_vNormal;
        raw.m_uColour = v.m_uColour;
        raw.m_aTex[0] = v.m_aTex[0];
    }
    if (ok) {
        std::copy(shape.Faces.begin(), shape.Faces.end(), mesh->m_pFaces);
        // The material has to exist before it can be filled, and must be filled before the Save;
        // the && chain keeps that order and stops at the first failure.
        ok = mesh->EnsureMaterial() &&
             SetMaterial(*mesh->m_pMaterial, r.Shape.uColour, r.Shape.strTexture, r.Shape.strEffect) && mesh->Save();
    }
    if (!ok && err.empty()) err = "cannot write the skinned mesh " + name;
    if (mesh) mesh->Release();
    skel->Release();
    return ok;
}

bool SaveLight(const SLightRecipe& r, const std::string& tree, std::string& err) {
    if (!MakeFolder(fs::path(tree) / QvConfig.AssetDir / QvConfig.LightInstDir / r.strName, err)) return false;
    QvLightInst* light = nullptr;
    if (!QvLight.CreateInst(light, r.strName.c_str())) {
        err = "cannot make the light " + r.strName;
        return false;
    }
    QvVec3 dir;
    // Normalised before it is quantised, so the recipe may give a direction of any length: (0, 0,
    // -5) is written as (0, 0, -1).
    QvVec3Normalize(dir, r.vDirection);
    light->m_Light.Type = Platform::Graphics::LIGHT_DIRECTIONAL;
    light->m_Light.Diffuse = Colour(r.uColour);
    light->m_Light.Specular = Colour(r.uColour);
    // Ambient is 0.3 of the light's colour; diffuse and specular take it in full.
    light->m_Light.Ambient = Colour(r.uColour, 0.3f);
    light->m_Light.Direction = {Quantise(dir.x), Quantise(dir.y), Quantise(dir.z)};
    light->m_Light.Range = 100000.0f;
    const bool ok = light->Save();
    if (!ok) err = "cannot write the light " + r.strName;
    light->Release();
    return ok;
}

// The font's texture, then its Type file through the kind's own Save.
bool SaveBitmapFont(const SBitmapFontRecipe& r, const std::string& tree, std::string& err) {
    const fs::path assets = fs::path(tree) / QvConfig.AssetDir;
    std::vector<float> widths;
    // Drawing also fills widths, which the font's table is copied from below.
    const std::vector<uint32_t> px = DrawBitmapFont(r, widths);
    // The texture is a grid of square cells: 16 across and 8 down at 32 pixels make a picture of
    // 512 by 256.
    if (!WriteTga(assets / QvConfig.TextureTypeDir / (r.strTexture + QvConfig.TextureTypeExt), r.iAcross * r.iCell,
                  r.iDown * r.iCell, px, err) ||
        !MakeFolder(assets / QvConfig.FontTypeDir / r.strName, err))
        return false;
    QvFontType* font = nullptr;
    // Font, sprite and texture reference are made in that order, since each hangs on the one
    // before. The sprite takes the font's name, the texture its own.
    bool ok = QvFont.CreateType(font, r.strName.c_str()) &&
              QvSprite.CreateType(font->m_pSprite, r.strName.c_str(), 0) &&
              font->m_pSprite->CreateTextureType(r.strTexture.c_str());
    if (ok) {
        font->m_iAcross = r.iAcross;
        font->m_iDown = r.iDown;
        font->m_iCells = r.iAcross * r.iDown;
        // The table has to be a new array of its own, as widths ends with this function.
        font->m_pWidthTable = new float[widths.size()];
        std::copy(widths.begin(), widths.end(), font->m_pWidthTable);
        ok = font->Save();
    }
    if (!ok) err = "cannot write the font " + r.strName;
    // Empties both kinds after success and failure alike, so a half-made font does not stay
    // registered when the next one is made. The texture Type is left to WriteTree.
    QvFont.ReleaseAllTypes();
    QvSprite.ReleaseAllTypes();
    return ok;
}

// A collision mesh per run of boxes with one name.
bool SaveCollBoxes(const STreeSources& src, const std::string& tree, std::string& err) {
    // Groups neighbours as SaveModels does, so the boxes of one mesh must stand together in the
    // list.
    for (size_t i = 0; i < src.CollBoxes.size();) {
        std::vector<const SCollBoxRecipe*> run;
        const std::string& name = src.CollBoxes[i].strName;
        for (; i < src.CollBoxes.size() && src.CollBoxes[i].strName == name; ++i) run.push_back(&src.CollBoxes[i]);
        // AuthorCollBoxes merges the run into a single collision mesh, which is saved by the same
        // function as the set's own.
        if (!SaveCollMesh(AuthorCollBoxes(run), tree, err)) return false;
    }
    return true;
}

} // namespace

bool WriteTree(const SSources& sources, const SAssetSet& set, const std::string& tree, std::string& err) {
    QvConfig.SetDefaults();
    // Room for the path, the slash and the terminator, checked before either path is set.
    if (tree.size() + 2 > sizeof QvConfig.ApplicationWritePath) {
        err = "the folder " + tree + " is too long a path for the asset writer";
        return false;
    }
    std::snprintf(QvConfig.ApplicationWritePath, sizeof QvConfig.ApplicationWritePath, "%s/", tree.c_str());
    // The read path points at the tree as well, so that LoadType in SaveSkin and SaveSkinMesh
    // finds the skeletons there.
    std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/", tree.c_str());
    const STreeSources& src = sources.Tree;
    const fs::path assets = fs::path(tree) / QvConfig.AssetDir;
    // Names may contain folders; WriteBytes, WriteTga and WriteImage create whatever is missing
    // above the file.
    auto at = [&](const char* dir, const std::string& name, const char* ext) { return assets / dir / (name + ext); };

    // Made once and written under each sound's name, so all the sounds have the same content. No
    // engine Types exist until the models below, so the steps before them can return at once with
    // nothing to release.
    const std::string tone = ToneWave();
    for (const std::string& s : src.Sounds)
        if (!WriteBytes(at(QvConfig.SoundTypeDir, s, QvConfig.SoundTypeExt), tone, err)) return false;
    // The adverts go to a folder at the root of the tree, outside the asset folder, and as PNG
    // instead of WriteImage's default JPEG.
    for (const STextureRecipe& t : src.Adverts)
        if (!WriteImage(fs::path(tree) / "Advertising" / (t.strName + ".png"), t, err,
                        Platform::Graphics::ImageSaveKind::Png))
            return false;
    for (const STextureRecipe& t : src.Textures) {
        // The recipe picks the format, and the extension has to go with it: .jpg for JPEG, the
        // engine's texture extension for TGA.
        const bool ok = t.bJpeg ? WriteImage(at(QvConfig.TextureTypeDir, t.strName, ".jpg"), t, err)
                                : WriteTga(at(QvConfig.TextureTypeDir, t.strName, QvConfig.TextureTypeExt), t, err);
        if (!ok) return false;
    }
    // The cursors are pictures of the texture folder (the patcher dialog's).
    for (const auto& [name, shape] : src.Cursors)
        if (!WriteBytes(at(QvConfig.TextureTypeDir, name, ".bmp"), EncodeCursorBmp(shape), err)) return false;
    // The client reads effects under its own extension, the engine's tools
    // under the default one.
    for (const std::string& e : src.Effects) {
        // The text is written unchanged under both extensions, so the two files of an effect are
        // identical.
        const std::string& text = sources.Files.at("Effects/" + e + ".fx");
        if (!WriteBytes(at(QvConfig.EffectTypeDir, e, QvConfig.EffectTypeExt), text, err) ||
            !WriteBytes(at(QvConfig.EffectTypeDir, e, ".fxo"), text, err))
            return false;
    }
    for (const auto& [language, source] : src.Languages) {
        const LangGen::Result table = LangGen::Convert(sources.Files.at(source));
        if (!table.bOk) {
            // Puts the source's name before the converter's message, which would not tell which
            // language failed.
            err = source + ": " + table.strError;
            return false;
        }
        if (!WriteBytes(at(QvConfig.LocalTypeDir, language, QvConfig.LocalTypeExt), table.strBytes, err)) return false;
    }
    // Settings and version files are placed relative to the tree's root, not the asset folder.
    // Settings are encoded first; a version file is its plain text and a newline.
    for (const auto& [file, source] : src.Settings)
        if (!WriteBytes(fs::path(tree) / file, EncodeSettings(sources.Files.at(source)), err)) return false;
    for (const SVersionFile& v : src.Versions)
        if (!WriteBytes(fs::path(tree) / v.strPath, v.strText + "\n", err)) return false;
    // Set before the first mesh is made, and left off for the rest of the run.
    QvMesh.m_bDiscardArrays = false;
    bool ok = SaveModels(src, tree, err);
    // Each loop tests ok first, so after a failure the remaining steps fall through to the
    // releases below instead of returning past them.
    for (size_t i = 0; ok && i < src.Skins.size(); ++i) ok = SaveSkin(src.Skins[i], set, tree, err);
    for (size_t i = 0; ok && i < src.MeshTypes.size(); ++i) ok = SaveMeshType(src.MeshTypes[i], tree, err);
    for (size_t i = 0; ok && i < src.SkinMeshes.size(); ++i) ok = SaveSkinMesh(src.SkinMeshes[i], tree, err);
    ok = ok && SaveCollBoxes(src, tree, err);
    // The materials' references were only names to write.
    QvSkel.ReleaseAllTypes();
    QvTexture.ReleaseAllTypes();
    QvEffect.ReleaseAllTypes();
    // Tested only now, so that a failed run has released its Types too.
    if (!ok) return false;
    for (const SLightRecipe& l : src.Lights)
        if (!SaveLight(l, tree, err)) return false;
    for (const SBitmapFontRecipe& f : src.BitmapFonts)
        if (!SaveBitmapFont(f, tree, err)) return false;
    // The fonts named their textures after the release above, so the texture kind is emptied once
    // more.
    QvTexture.ReleaseAllTypes();
    return true;
}

} // namespace AssetGen
