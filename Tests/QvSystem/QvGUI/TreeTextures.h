#pragma once
// The GL tests' way to name a generated texture's colours: the recipes of
// the asset tree, read from the generator's own sources.
#include <gtest/gtest.h>

#include <string>

#include "AssetGen.h"

namespace GuiTest {

inline bool ReadTreeSources(AssetGen::SSources& sources, std::string& err) {
    AssetGen::SSourceTexts texts;
    return AssetGen::ReadSourceTexts(std::string(ZENTRO_SOURCE_DIR) + "/Tools/AssetGen/Sources", texts, err) &&
           AssetGen::ParseSources(texts, sources, err);
}

// The asset tree's recipe of that texture.
inline AssetGen::STextureRecipe TreeTexture(const AssetGen::SSources& sources, const std::string& name) {
    for (const AssetGen::STextureRecipe& r : sources.Tree.Textures)
        if (r.strName == name) return r;
    ADD_FAILURE() << name << " is not in the inventory";
    return {};
}

} // namespace GuiTest
