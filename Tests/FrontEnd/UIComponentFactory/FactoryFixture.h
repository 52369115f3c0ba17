#pragma once
// The templates on the null backends over an asset tree: the build's game
// tree, or a copy of its UI textures and sounds lacking a file. At the end
// every widget kind is emptied and nothing the templates loaded is left.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "FrontEnd/IconManager/IconManager.h"
#include "FrontEnd/UIComponentFactory/FactoryRelease.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "GuiFixture.h"
#include "GuiRelease.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvHorizSlider.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "QvSystem/QvGUI/QvVertDivider.h"

namespace FactoryTest {

inline std::string GameTree() { return std::string(ZENTRO_BINARY_DIR) + "/GameTree/"; }

// Widget Types of every kind the templates use, and the textures and sounds.
inline int32_t WidgetTypeCount() {
    return QvDialogBox.m_iTypeCount + QvStaticGraph.m_iTypeCount + QvStaticText.m_iTypeCount + QvIconText.m_iTypeCount +
           QvTextButton.m_iTypeCount + QvGraphButton.m_iTypeCount + QvCheckBox.m_iTypeCount +
           QvRadioButton.m_iTypeCount + QvHorizSpinner.m_iTypeCount + QvHorizSlider.m_iTypeCount +
           QvEditBox.m_iTypeCount + QvRichEditBox.m_iTypeCount + QvTextBox.m_iTypeCount + QvVertScrollBar.m_iTypeCount +
           QvVertDivider.m_iTypeCount + QvProgressBar.m_iTypeCount;
}

class FactoryFixture : public GuiTest::GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        UseTree(GameTree());
    }
    void TearDown() override {
        GuiTest::ReleaseFactoryKinds();
        QvSound.ReleaseAllTypes();
        GuiFixture::TearDown();
    }
    static void UseTree(const std::string& root) {
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s", root.c_str());
    }
    // A tree of the game tree's UI textures and sounds without the file
    // (below Assets/), in the working folder; the reads go there.
    void UseTreeWithout(const std::string& missing) {
        namespace fs = std::filesystem;
        const fs::path to = m_Dir / "Lacking";
        fs::remove_all(to);
        for (const char* part : {"Assets/Texture/UI", "Assets/Sound/UI"}) {
            fs::create_directories(to / part);
            fs::copy(GameTree() + part, to / part, fs::copy_options::recursive);
        }
        ASSERT_TRUE(fs::remove(to / "Assets" / missing)) << missing;
        UseTree(to.string() + "/");
    }
};

} // namespace FactoryTest
