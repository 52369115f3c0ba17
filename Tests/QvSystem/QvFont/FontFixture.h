/*
 * Gives font tests an initialised null device with a scene already open, and builds the glyph font
 * they share. SetUp opens the scene after Init, and TearDown releases every record before it
 * closes the scene and lets the base class take the device down. Tests can therefore leave their
 * fonts and Insts unreleased.
 */
#pragma once
// The null device with every font kind's records released after each test.
#include <gtest/gtest.h>

#include <string>

#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvFont/QvDirectFont.h"
#include "QvSystem/QvFont/QvDynFont.h"
#include "QvSystem/QvFont/QvFont.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

class FontFixture : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(Init());
        QvGraph9.BeginScene();
        m_Messages.clear();
    }
    void TearDown() override {
        // Insts go before their Types, and the fonts before the sprites, effects, textures and
        // buffers, which are shared resources that fonts may still hold.
        QvGlyphFont.ReleaseAllInsts();
        QvGlyphFont.ReleaseAllTypes();
        QvFont.ReleaseAllInsts();
        QvFont.ReleaseAllTypes();
        QvDynFont.ReleaseAllInsts();
        QvDynFont.ReleaseAllTypes();
        QvDirectFont.ReleaseAllInsts();
        QvDirectFont.ReleaseAllTypes();
        QvSprite.ReleaseAllInsts();
        QvSprite.ReleaseAllTypes();
        QvEffect.ReleaseAllTypes();
        QvTexture.ReleaseAllTypes();
        QvVertBuf.ReleaseAllInsts();
        QvIndBuf.ReleaseAllInsts();
        QvGraph9.EndScene();
        GraphicsFixture::TearDown();
    }

    // The GUI's font: bold, 32-pixel cells, 64 x 32 of them, super-sampled at 98 per cent.
    QvGlyphFontType* MakeGUIFont(int32_t across = 64, int32_t down = 32, bool generate = true) {
        QvGlyphFontType* t = nullptr;
        EXPECT_TRUE(QvGlyphFont.CreateType(t, c_szQvDefaultGUIFontFace, 700, false, 32, across, down)) << AllMessages();
        // Without a Type there is nothing to set up, and the failure is already recorded above.
        if (!t) return nullptr;
        t->SetSuperSampling(64, true, 98, 0, 0, 8);
        // With generate false the Type comes back set up but without its glyph ranges.
        if (generate) {
            EXPECT_TRUE(t->GenerateRanges(c_aQvGUIGlyphRanges, c_iQvGUIGlyphRangeCount));
        }
        return t;
    }
    QvGlyphFontInst* MakeInst(QvGlyphFontType* t, int32_t maxChars = 6144) {
        QvGlyphFontInst* i = nullptr;
        EXPECT_TRUE(t->CreateInst(i, "GUI", maxChars)) << AllMessages();
        return i;
    }
};
