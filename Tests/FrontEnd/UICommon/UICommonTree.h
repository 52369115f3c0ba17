#pragma once
// What the shared UI object loads, written as the game tree has it: the
// tree's recipes of the marks, the sprite's effect and a tone for every
// sound, all but the one named.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AssetGen.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "TestSupport/ScratchDir.h"
#include "TreeTextures.h"

namespace UICommonTest {

inline std::string KindFolder(const char* kindDir) {
    return std::string(QvConfig.ApplicationWritePath) + QvConfig.AssetDir + kindDir;
}

inline void WriteUICommonAssets(const std::string& missing = "") {
    AssetGen::SSources sources;
    std::string err;
    ASSERT_TRUE(GuiTest::ReadTreeSources(sources, err)) << err;
    for (const char* mark : {CUICommon::c_szGreenTick, CUICommon::c_szRedCross}) {
        if (missing == mark) continue;
        ASSERT_TRUE(AssetGen::WriteTga(KindFolder(QvConfig.TextureTypeDir) + mark + ".tga",
                                       GuiTest::TreeTexture(sources, mark), err))
            << err;
    }
    if (missing != "SM2_2D_VertCol_BaseTex") {
        const std::string fx = "Effects/SM2_2D_VertCol_BaseTex.fx";
        ASSERT_EQ(sources.Files.count(fx), 1u);
        const std::filesystem::path to = KindFolder(QvConfig.EffectTypeDir);
        std::filesystem::create_directories(to);
        TestSupport::WriteFileBytes(to / (std::string("SM2_2D_VertCol_BaseTex") + QvConfig.EffectTypeExt),
                                    sources.Files[fx]);
    }
    for (const char* sound : CUICommon::c_aszSoundNames) {
        if (missing == sound) continue;
        // Every sound is one the tree generates.
        bool listed = false;
        for (const std::string& s : sources.Tree.Sounds) listed = listed || s == sound;
        EXPECT_TRUE(listed) << sound;
        const std::filesystem::path file = KindFolder(QvConfig.SoundTypeDir) + sound + QvConfig.SoundTypeExt;
        std::filesystem::create_directories(file.parent_path());
        TestSupport::WriteFileBytes(file, AssetGen::ToneWave());
    }
}

} // namespace UICommonTest
