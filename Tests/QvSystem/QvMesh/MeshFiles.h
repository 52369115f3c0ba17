#pragma once
// Mesh and model texts the mesh tests write into the asset tree, and the
// clean-up that puts the mesh, model and material kinds back to their start.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvMesh/QvModel.h"

namespace MeshFiles {

// A material's fields in the text form: white, no texture unless named, no effect unless named.
inline std::string MaterialText(const std::string& texture = "", const std::string& effect = "NULL",
                            const std::string& diffuse = "1 1 1 1") {
    std::ostringstream s;
    s << "True\nFalse False\nFalse False 0\n\n"
      << "1 0 0 0\n1 1 1 1\n" << diffuse << "\n1 0 0 0 0\n\n"
      << (texture.empty() ? "0\n" : "1\n" + texture + "\n") << "\n0\n\n"
      << effect << "\n";
    return s.str();
}

// A matrix as the text form stores it: column by column, translation last in each.
inline std::string MatrixText(float x, float y, float z) {
    std::ostringstream s;
    s << "1 0 0 " << x << "\n0 1 0 " << y << "\n0 0 1 " << z << "\n";
    return s.str();
}

// A mesh body: the material, the matrix, then vertices and faces as given.
inline std::string Body(const std::string& vertices, const std::string& faces, const std::string& matrix = MatrixText(0, 0, 0),
                        const std::string& material = MaterialText()) {
    return material + matrix + vertices + faces;
}

// One triangle in the z = 0 plane facing -z, texture set 0 swapped against
// the axes: u runs along y and v along x.
inline std::string Triangle(int texSets = 1) {
    std::ostringstream s;
    s << "3 " << texSets << "\n";
    const char* pos[3] = {"0 0 0", "4 0 0", "0 3 0"};
    const char* uv[3][3] = {{"0 0", "0.25 0.5", "1 1"}, {"0 1", "0.5 0.5", "1 1"}, {"1 0", "0.75 0.5", "1 1"}};
    for (int v = 0; v < 3; ++v) {
        s << pos[v] << "  0 0 -1  0xFF804020";
        for (int t = 0; t < texSets; ++t) s << "  " << uv[v][t];
        s << "\n";
    }
    return s.str();
}
inline const char* const c_szOneFace = "1\n0 1 2\n";

inline void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
inline void WriteMesh(const std::string& name, const std::string& text) { Write("Assets/Mesh/" + name + ".msh", text); }
inline void WriteModel(const std::string& name, const std::string& text) { Write("Assets/Model/" + name + ".mdl", text); }

// Model Insts first (their mesh Insts go with them), then the Types, then the materials they held.
inline void ReleaseMeshKinds() {
    QvModel.ReleaseAllInsts();
    QvMesh.ReleaseAllInsts();
    QvModel.ReleaseAllTypes();
    QvMesh.ReleaseAllTypes();
    QvMaterial.ReleaseAllInsts();
    QvMesh.m_bDiscardArrays = true;
}

} // namespace MeshFiles
