#pragma once
// For the tests of a drawable scene kind on the null device: the device in a
// begun scene, fresh scene kinds and the asset folders the kind reads; after
// the test the kind's own clean-up (ReleaseKind), then the device resources
// and the configuration flags tests change put back.
#include <filesystem>
#include <initializer_list>

#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvScene/SceneKinds.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

class SceneKindFixture : public GraphicsFixture {
protected:
    void SetUpKind(std::initializer_list<const char*> assetDirs) {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(Init());
        QvGraph9.BeginScene();
        ResetSceneKinds();
        for (const char* dir : assetDirs) std::filesystem::create_directories(std::filesystem::path("Assets") / dir);
        m_Messages.clear();
    }
    virtual void ReleaseKind() = 0;
    void TearDown() override {
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = false;
        QvConfig.ProgrammablePipeline = true;
        ReleaseKind();
        QvMaterial.ReleaseAllInsts();
        QvEffect.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        QvVertBuf.ReleaseAllInsts();
        QvIndBuf.ReleaseAllInsts();
        ResetSceneKinds();
        QvGraph9.EndScene();
        GraphicsFixture::TearDown();
    }
};
