#pragma once
// The glare and beam tests on the null device: the batch kinds' scene, free
// camera (at the origin looking along +z, camera axes the world's) and
// two-technique effect, plus a light-source mesh "Lamp" (a triangle of
// radius 5), a texture "Glow" and the clean-up of every kind the glares and
// beams make parts in.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvLightBeam/QvLightBeam.h"
#include "QvSystem/QvLightGlare/QvLightGlare.h"
#include "QvSystem/QvMesh/MeshFiles.h"
#include "QvSystem/QvParticle/BatchKinds.h"
#include "QvSystem/QvTexture/TextureFiles.h"

namespace LightTest {

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class LightFixture : public BatchTest::BatchFixture {
protected:
    void SetUp() override {
        BatchTest::BatchFixture::SetUp();
        MeshFiles::WriteMesh("Lamp", MeshFiles::Body(MeshFiles::Triangle(), MeshFiles::c_szOneFace));
        TextureFiles::WriteTGA("Assets/Texture/Glow.tga", 4, 4);
        MeshFiles::Write("Assets/LightGlare/.keep", "");
        MeshFiles::Write("Assets/LightBeam/.keep", "");
    }
    void TearDown() override {
        QvLightGlare.ReleaseAllInsts();
        QvLightGlare.ReleaseAllTypes();
        QvLightBeam.ReleaseAllInsts();
        QvLightBeam.ReleaseAllTypes();
        QvDynMesh.ReleaseAllInsts();
        QvDynMesh.ReleaseAllTypes();
        MeshFiles::ReleaseMeshKinds();
        BatchTest::BatchFixture::TearDown();
    }
};

} // namespace LightTest
