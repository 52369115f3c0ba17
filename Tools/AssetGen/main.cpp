// zentro-assetgen SOURCES-DIR [--game-tree DIR] [--checksum-header FILE]
// Reads the text sources, authors the assets, checks them and prints the
// anim-data checksum; with --game-tree it writes the game tree into DIR,
// with --checksum-header the header that compiles the checksum in (left
// untouched when it would not change). Nothing is written when a check fails.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "AssetGen.h"

// The bitmap fonts open faces through fontconfig, which keeps a few blocks of
// its configuration parse unreachable for the life of the process; the
// sanitizer tree runs the generator in its build, without the suppressions file.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

constexpr const char* c_szUsage = "usage: zentro-assetgen SOURCES-DIR [--game-tree DIR] [--checksum-header FILE]\n";

bool WriteIfChanged(const std::string& path, const std::string& text) {
    std::string old;
    if (AssetGen::ReadFile(path, old) && old == text) return true;
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string sources, header, tree;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--checksum-header") == 0 && i + 1 < argc)
            header = argv[++i];
        else if (std::strcmp(argv[i], "--game-tree") == 0 && i + 1 < argc)
            tree = argv[++i];
        else if (sources.empty() && argv[i][0] != '-')
            sources = argv[i];
        else {
            std::fputs(c_szUsage, stderr);
            return 2;
        }
    }
    if (sources.empty()) {
        std::fputs(c_szUsage, stderr);
        return 2;
    }
    AssetGen::SSourceTexts texts;
    AssetGen::SSources src;
    AssetGen::SAssetSet set;
    std::string err;
    if (!AssetGen::ReadSourceTexts(sources, texts, err) || !AssetGen::ParseSources(texts, src, err) ||
        !AssetGen::Author(src, set, err)) {
        std::fprintf(stderr, "zentro-assetgen: %s\n", err.c_str());
        return 1;
    }
    const std::vector<AssetGen::SFailure> failures = AssetGen::Check(set);
    for (const AssetGen::SFailure& f : failures) std::fprintf(stderr, "zentro-assetgen: %s\n", AssetGen::Describe(f).c_str());
    if (!failures.empty()) return 1;
    const uint32_t checksum = AssetGen::AnimDataChecksum(set);
    std::printf("anim-data checksum 0x%08X\n", checksum);
    if (!tree.empty() && !(AssetGen::WriteAssets(set, tree, err) && AssetGen::WriteTree(src, set, tree, err))) {
        std::fprintf(stderr, "zentro-assetgen: %s\n", err.c_str());
        return 1;
    }
    if (!header.empty() && !WriteIfChanged(header, AssetGen::ChecksumHeader(checksum))) {
        std::fprintf(stderr, "zentro-assetgen: cannot write %s\n", header.c_str());
        return 1;
    }
    return 0;
}
