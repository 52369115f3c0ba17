#pragma once
// The input widgets' tests: the GUI fixture with state textures "UI/T0" to
// "UI/T5" and sounds "UI/S0" to "UI/S4" on disk, the sounds heard in a frame
// taken one frame at a time, and every input kind emptied at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "GuiRelease.h"
#include "QvSystem/QvFont/QvGlyphFont.h"
#include "QvSystem/QvGUI/QvCheckBox.h"
#include "QvSystem/QvGUI/QvEditBox.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvGUI/QvHorizScrollBar.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvRadioButton.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextBox.h"
#include "QvSystem/QvGUI/QvTextButton.h"
#include "QvSystem/QvGUI/QvVertScrollBar.h"
#include "QvSystem/QvSound/WaveFixture.h"
#include "QvSystem/QvTexture/TextureFiles.h"
#include "TestSupport/ScratchDir.h"

namespace GuiTest {

class GuiInputFixture : public GuiFixture {
protected:
    static constexpr int c_iTextures = 6, c_iSounds = 5;

    void SetUp() override {
        GuiFixture::SetUp();
        for (int i = 0; i < c_iTextures; ++i)
            TextureFiles::WriteTGA("Assets/Texture/UI/T" + std::to_string(i) + ".tga", 32, 16);
        std::filesystem::create_directories("Assets/Sound/UI");
        for (int i = 0; i < c_iSounds; ++i)
            TestSupport::WriteFileBytes("Assets/Sound/UI/S" + std::to_string(i) + ".wav",
                                        WaveFixture::Wave(WaveFixture::Format{}, WaveFixture::Samples16({1, 2, 3, 4})));
        QvGUI.SoundVolume = -500;
    }
    void TearDown() override {
        ReleaseInputKinds();
        QvSound.ReleaseAllTypes();
        GuiFixture::TearDown();
    }

    // The sounds started since the last call, by slot number in the names
    // above (-1 for any other), each checked to play at the GUI's volume.
    std::vector<int> Heard() {
        std::vector<int> heard;
        for (int32_t i = 0; i < QvSound.m_iPlaySlotCount; ++i) {
            QvSoundPlaySlot& slot = QvSound.m_pPlaySlots[i];
            if (!slot.m_pOwner) continue;
            const std::string name = slot.m_pOwner->m_szName;
            heard.push_back(name.size() == 5 && name.rfind("UI/S", 0) == 0 ? name[4] - '0' : -1);
            EXPECT_EQ(slot.m_iVolume, QvGUI.SoundVolume) << name;
            slot.m_pOwner = nullptr;
            slot.m_pBuffer.reset();
        }
        return heard;
    }

    // The width of a text at a character size of charSize (the GUI font set to it).
    static float Width(const char16_t* text, float charSize = 16) {
        QvGUI.m_pFontInst->m_fCharacterWidth = charSize;
        QvGUI.m_pFontInst->m_fCharacterHeight = charSize;
        return QvGUI.m_pFontInst->GetTextWidth(text);
    }
    // The glyph quads drawn since the last ClearDraws per line of a text area
    // whose lines start at y 102, 20 apart; one entry for each of lineCount.
    std::vector<int> GlyphsPerLine(int32_t lineCount) const {
        std::map<int, int> byLine;
        for (const Quad& q : Quads())
            if (q.Width() > 0) ++byLine[(int)((q.top - 102 + 10) / 20)];
        std::vector<int> counts((size_t)lineCount, 0);
        for (auto [line, n] : byLine) {
            EXPECT_LT(line, lineCount) << "a glyph below the last line";
            if (line >= 0 && line < lineCount) counts[(size_t)line] = n;
        }
        return counts;
    }

    // The name of state texture or sound k.
    static std::string T(int k) { return "UI/T" + std::to_string(k); }
    static std::string S(int k) { return "UI/S" + std::to_string(k); }
};

} // namespace GuiTest
