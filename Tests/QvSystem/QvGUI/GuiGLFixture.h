#pragma once
// The GUI's GL tests, on Mesa under an X server of the test's own: the GL
// fixture at the test's size with one virtual pixel a back-buffer pixel,
// screenshots in the working folder and a fresh GUI; the display kinds, the
// font, sprites and textures emptied at the end; textures written from the
// asset generator's recipes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "AssetGen.h"
#include "GuiRelease.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGraph9/GLOnOwnDisplay.h"
#include "TestSupport/GLLeakSuppressions.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

namespace GuiTest {

class GuiGLFixture : public GLFixture {
protected:
    GuiGLFixture(uint32_t width, uint32_t height) { m_uWidth = width, m_uHeight = height; }

    void SetUp() override {
        if (!OwnDisplayIsUp()) GTEST_SKIP() << "no Xvfb";
        GLFixture::SetUp();
        QvGUI = QvGUISystem();
        for (int i = 0; i < 128; ++i) QvConfig.ScreenShotDir[i] = 0;
        QvConfig.VirtualScreenWidth = (int32_t)m_uWidth;
        QvConfig.VirtualScreenHeight = (int32_t)m_uHeight;
        QvConfig.CalcVirtualScreenConstants();
    }
    // After the test's own kinds are emptied.
    void TearDown() override {
        if (!OwnDisplayIsUp()) return;
        ReleaseTextKinds();
        QvGUI.ReleaseFont();
        QvSprite.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        GLFixture::TearDown();
    }

    static void WriteTexture(const AssetGen::STextureRecipe& r) {
        std::string err;
        ASSERT_TRUE(
            AssetGen::WriteTga(std::string(QvConfig.AssetDir) + QvConfig.TextureTypeDir + r.strName + ".tga", r, err))
            << err;
    }
};

} // namespace GuiTest
