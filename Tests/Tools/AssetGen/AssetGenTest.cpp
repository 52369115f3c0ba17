/*
 * Tests the asset generator from its text sources to the assets it builds. The repository's own
 * texts go through ParseSources into SSources, through Author into an SAssetSet, and through Check
 * into a list of failures; Build joins the first two stages. The negative cases break a line in an
 * in-memory copy with EditClip or EditLine, then expect either an error message from Build or
 * ParseSources, or, where the text is well formed but breaks a rule, a failure from Check. Further
 * cases look at drawn pixels, authored keys, collision boxes and the checksum. The last fixture
 * runs the built program on a copy of the sources in a work directory per test.
 */
#include "AssetGen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Player/PlayerAnimTable.h"

namespace {

const std::string c_strSources = std::string(ZENTRO_SOURCE_DIR) + "/Tools/AssetGen/Sources";

// Reads the texts afresh on each call, so a test may edit its copy without touching another's. The
// check is an EXPECT because the fatal ASSERT form cannot be used in a function that returns a
// value; a failed read is reported and the caller goes on with whatever was read.
AssetGen::SSourceTexts RealTexts() {
    AssetGen::SSourceTexts t;
    std::string err;
    EXPECT_TRUE(AssetGen::ReadSourceTexts(c_strSources, t, err)) << err;
    return t;
}

// Splits at line feeds and drops them. Text that ends in a line feed gives no extra empty line, so
// Join restores it exactly; text without a final line feed gains one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// Edits the line of one clip row: "key=value" sets a field, "-key" drops
// every field of that key.
std::string EditClip(const std::string& clips, int row, const std::vector<std::string>& edits) {
    std::vector<std::string> lines = Lines(clips);
    // The blank after the number keeps row 1 from matching rows 10 to 19 or 100 and up.
    const std::string lead = std::to_string(row) + " ";
    for (std::string& l : lines) {
        if (l.compare(0, lead.size(), lead) != 0) continue;
        std::istringstream in(l);
        std::vector<std::string> tok;
        for (std::string t; in >> t;) tok.push_back(t);
        for (const std::string& e : edits) {
            // Only a leading minus means drop, so negative numbers inside a value, as in
            // "move=-120,0", are left alone.
            const bool drop = e[0] == '-';
            // The key keeps its equals sign, so a field whose name merely begins with the same
            // letters does not match. "F=12" gives the key "F=", and "-aux" gives "aux=".
            const std::string key = drop ? e.substr(1) + "=" : e.substr(0, e.find('=') + 1);
            bool set = false;
            // Starts at 2 because the first two tokens are the row number and the clip's name,
            // which are not fields.
            for (size_t i = 2; i < tok.size();) {
                if (tok[i].compare(0, key.size(), key) == 0) {
                    // A key may stand on a row more than once, as aux does. Setting it replaces
                    // the first occurrence and removes the later ones, while dropping it removes
                    // them all.
                    if (drop || set) {
                        tok.erase(tok.begin() + static_cast<long>(i));
                        // The erase has moved the next token into place i, so the index must stay
                        // or that token would be skipped.
                        continue;
                    }
                    tok[i] = e;
                    set = true;
                }
                ++i;
            }
            // A key the row did not have is added at its end. The edits run in order, so "-aux"
            // followed by "aux=8@0,-14,76" leaves the row with exactly that one auxiliary key.
            if (!drop && !set) tok.push_back(e);
        }
        // l refers into lines, so rewriting it here is what puts the edited row into the joined
        // text. Columns shrink to single blanks, and the row keeps its place among the lines.
        l.clear();
        for (const std::string& t : tok) l += t + " ";
        return Join(lines);
    }
    // A row that is not there fails the test, since the unedited text returned below would
    // otherwise make a negative case look at good sources.
    ADD_FAILURE() << "no row " << row;
    return clips;
}

// Replaces the line that starts with lead.
std::string EditLine(const std::string& text, const std::string& lead, const std::string& line) {
    // Only the first line that starts with lead is replaced, and lead is compared literally,
    // column spacing included. Callers end it with a blank where a longer name could begin the
    // same way. An empty replacement leaves a blank line, so the lines after it keep their
    // numbers.
    std::vector<std::string> lines = Lines(text);
    for (std::string& l : lines)
        if (l.compare(0, lead.size(), lead) == 0) {
            l = line;
            return Join(lines);
        }
    ADD_FAILURE() << "no line " << lead;
    return text;
}

// Parses and authors but does not run Check, so a caller can still get an asset set that breaks a
// rule. When parsing fails, Author is not called and err holds the parser's message.
bool Build(const AssetGen::SSourceTexts& texts, AssetGen::SAssetSet& set, std::string& err) {
    AssetGen::SSources src;
    return AssetGen::ParseSources(texts, src, err) && AssetGen::Author(src, set, err);
}

std::string AllFailures(const std::vector<AssetGen::SFailure>& f) {
    std::string s;
    for (const AssetGen::SFailure& x : f) s += AssetGen::Describe(x) + "\n";
    return s;
}

TEST(AssetGenSources, RepositorySourcesPassEveryRule) {
    AssetGen::SAssetSet set;
    std::string err;
    ASSERT_TRUE(Build(RealTexts(), set, err)) << err;
    const std::vector<AssetGen::SFailure> failures = AssetGen::Check(set);
    EXPECT_TRUE(failures.empty()) << AllFailures(failures);
    EXPECT_EQ(set.PlayerClips.size(), 142u);
    EXPECT_EQ(set.BallClips.size(), 64u);
    EXPECT_EQ(set.CollMeshes.size(), 15u);
    int auxiliaryFiles = 0;
    // Adds the flag as 0 or 1, which counts the player clips that have an auxiliary file.
    for (const AssetGen::SAnimType& c : set.PlayerClips) auxiliaryFiles += c.bHasAuxiliary;
    EXPECT_EQ(auxiliaryFiles, 76);
    // The names at both ends of the tables pin the order as well as the sizes: index 63 is the
    // last of the 64 ball clips.
    EXPECT_EQ(set.PlayerClips[0].strName, "Game/Player/NoBall/Stand/StandCycle");
    EXPECT_EQ(set.BallClips[63].strName, "Game/Football/Keeper/HoldingBall/Kick/DropKickForward");
    EXPECT_EQ(set.PlayerSkeleton.strName, "PlayerAvatar/MalePlayer_LOD0");
    EXPECT_EQ(set.BallSkeleton.strName, "Game/Football");
}

// One broken source per rule: the check names the row (or the skeleton) and
// the rule it breaks.
struct BrokenSource {
    // Also becomes the end of the test's name, so it must be unique in its suite and hold only
    // letters and digits.
    const char* szName;
    int iRow;                        // clip row edited, -1 for the skeleton
    std::vector<std::string> Edits;  // clip edits, or {lead, new line} of skeletons.txt
    // Compared as a prefix. The closing blank in "row 2 " keeps a failure of row 25 from
    // satisfying a case about row 2.
    const char* szWhere;             // start of the failure's place
    // Compared as a whole, so rewording a rule in the generator means changing it here too.
    const char* szRule;
};

// GoogleTest finds this by the argument's type and prints the case by name; without it, a failure
// would show the struct's raw bytes.
void PrintTo(const BrokenSource& b, std::ostream* os) { *os << b.szName; }

class AssetGenRuleTest : public ::testing::TestWithParam<BrokenSource> {};

TEST_P(AssetGenRuleTest, IsReportedWithRowAndRule) {
    const BrokenSource& b = GetParam();
    AssetGen::SSourceTexts texts = RealTexts();
    if (b.iRow >= 0)
        texts.strClips = EditClip(texts.strClips, b.iRow, b.Edits);
    else
        texts.strSkeletons = EditLine(texts.strSkeletons, b.Edits[0], b.Edits[1]);
    AssetGen::SAssetSet set;
    std::string err;
    // The edited text must still parse and author. A value that the parser refuses belongs in the
    // BadSource cases instead, because Check would never see it.
    ASSERT_TRUE(Build(texts, set, err)) << err;
    const std::vector<AssetGen::SFailure> failures = AssetGen::Check(set);
    bool found = false;
    for (const AssetGen::SFailure& f : failures)
        found = found || (f.strWhere.rfind(b.szWhere, 0) == 0 && f.strRule == b.szRule);
    EXPECT_TRUE(found) << "wanted " << b.szWhere << ": " << b.szRule << "\ngot:\n" << AllFailures(failures);
}

// Several values sit right on a limit. F=16 breaks "F > 16" and F=5 breaks "F > 5" by the smallest
// step, so a check loosened to >= would be noticed. The dives test the distance of 150 from both
// sides: a short one made to reach too far, and long ones made to fall short.
INSTANTIATE_TEST_SUITE_P(
    Rules, AssetGenRuleTest,
    ::testing::Values(
        BrokenSource{"StandingJog", 2, {"speed=0"}, "row 2 ", "gaits move the root"},
        BrokenSource{"RunSlowerThanJog", 3, {"speed=5"}, "row 3 ", "walk < jog < run < sprint"},
        BrokenSource{"DribbleSprintSlowerThanRun", 25, {"speed=8"}, "row 25 ", "walk < jog < run < sprint"},
        BrokenSource{"SideJogLeftGoesRight", 7, {"heading=90"}, "row 7 ", "facing offset leads to the target"},
        BrokenSource{"DiagonalOnTheWrongSide", 15, {"heading=142.5"}, "row 15 ",
                     "facing offset leads to the target"},
        BrokenSource{"KeeperJogBackwardsForwards", 79, {"heading=0"}, "row 79 ",
                     "facing offset leads to the target"},
        BrokenSource{"WavingEndsLyingDown", 76, {"style=trip"}, "row 76 ", "looping clips end on their first pose"},
        BrokenSource{"PassEndsAtItsContact", 48, {"F=12"}, "row 48 ", "action clips have F >= contact frame + 4"},
        BrokenSource{"ChestReceptionTooShort", 66, {"F=10"}, "row 66 ", "action clips have F >= contact frame + 4"},
        BrokenSource{"ShortSlideTackle", 70, {"F=16"}, "row 70 ", "slide tackles have F > 16"},
        BrokenSource{"GhostKeeperDiveTooShort", 124, {"F=5"}, "row 124 ", "clips 115 and 124 have F > 5"},
        BrokenSource{"KickOffWithoutKey", 44, {"-aux"}, "row 44 ", "auxiliary rows have a key"},
        BrokenSource{"HeaderWithoutRelease", 57, {"-aux", "aux=8@0,-14,76"}, "row 57 ",
                     "release rows have two auxiliary keys"},
        BrokenSource{"DropKickWithoutRelease", 141, {"-aux", "aux=6@0,-24,12"}, "row 141 ",
                     "release rows have two auxiliary keys"},
        BrokenSource{"LongPassOutlastsItsBallClip", 52, {"F=60"}, "row 52 ",
                     "a ball clip is at least as long as its player clips"},
        BrokenSource{"ShortDiveReachesTooFar", 109, {"move=-120,0"}, "row 109 ", "short dives catch within 150"},
        BrokenSource{"LongDiveFallsShort", 110, {"move=-60,0"}, "row 110 ", "long dives catch beyond 150"},
        BrokenSource{"ForwardLongDiveFallsShort", 103, {"move=-20,-20"}, "row 103 ", "long dives catch beyond 150"},
        BrokenSource{"HeadRenamed", -1, {"Head ", "Skull        5    0    0   10"}, "skeleton ",
                     "the skeleton's bone roles"},
        BrokenSource{"LeftArmOnTheRight", -1, {"LUpperArm ", "LUpperArm    7   16    0    0"}, "skeleton ",
                     "the skeleton's bone roles"},
        BrokenSource{"LegsOnTheSpine", -1, {"LThigh ", "LThigh       2  -10    0   -4"}, "skeleton ",
                     "the skeleton's bone roles"},
        BrokenSource{"RootOnTheGround", -1, {"Root ", "Root        -1    0    0   20"}, "skeleton ",
                     "the skeleton's bone roles"}),
    [](const auto& info) { return std::string(info.param.szName); });

// A source line that must be refused before there is an asset set to check. The whole line
// starting with szLead is replaced by szLine, unlike the field edits of BrokenSource.
struct BadSource {
    const char* szName;
    // Indexes the files array in the test below, so the two orders must stay the same.
    int iFile; // 0 inventory, 1 skeletons, 2 clips, 3 collision
    const char* szLead;
    const char* szLine;
    // The cases stop at "line ", so they pin the file named and that a line is given, but neither
    // the line's number nor the reason.
    const char* szError; // the start of the message
};

void PrintTo(const BadSource& b, std::ostream* os) { *os << b.szName; }

class AssetGenBadSourceTest : public ::testing::TestWithParam<BadSource> {};

TEST_P(AssetGenBadSourceTest, IsRefusedWithFileAndLine) {
    const BadSource& b = GetParam();
    AssetGen::SSourceTexts texts = RealTexts();
    // Pointers rather than copies, so the edit lands in the texts that Build is given.
    std::string* files[] = {&texts.strInventory, &texts.strSkeletons, &texts.strClips, &texts.strCollision};
    *files[b.iFile] = EditLine(*files[b.iFile], b.szLead, b.szLine);
    AssetGen::SAssetSet set;
    std::string err;
    EXPECT_FALSE(Build(texts, set, err));
    // A search that may only start at 0 returns 0 when err begins with the wanted text and npos
    // otherwise.
    EXPECT_EQ(err.rfind(b.szError, 0), 0u) << err;
}

// RowTwice overwrites row 1 with a second line for row 2, which leaves row 1 missing as well. The
// prefix tells the two errors apart: a repeated row is reported as "clips.txt line ", a missing
// one as "clips.txt: no line for row".
INSTANTIATE_TEST_SUITE_P(
    Sources, AssetGenBadSourceTest,
    ::testing::Values(
        BadSource{"UnknownKind", 0, "collmeshes", "textures Game/ boxes", "inventory.txt line "},
        BadSource{"UnknownRecipe", 0, "collmeshes", "collmeshes Game/Player/ spheres", "inventory.txt line "},
        BadSource{"UnknownSkeleton", 0, "clips ", "clips Game/ player-table Nobody", "inventory.txt line "},
        BadSource{"ParentAfterChild", 1, "Pelvis ", "Pelvis 5 0 0 0", "skeletons.txt line "},
        BadSource{"RowOfAnotherName", 2, "1 ", "1 Player/NoBall/Walk/Walk F=26 style=walk", "clips.txt line "},
        BadSource{"RowTwice", 2, "1 ", "2 Player/NoBall/Jog/JogCycle F=21 style=jog", "clips.txt line "},
        BadSource{"UnknownStyle", 2, "1 ", "1 Player/NoBall/Walk/WalkCycle F=26 style=moonwalk", "clips.txt line "},
        BadSource{"OneFrame", 2, "1 ", "1 Player/NoBall/Walk/WalkCycle F=1 style=walk", "clips.txt line "},
        BadSource{"BadNumber", 2, "1 ", "1 Player/NoBall/Walk/WalkCycle F=26 style=walk speed=3x", "clips.txt line "},
        BadSource{"KeyWithoutFile", 2, "1 ", "1 Player/NoBall/Walk/WalkCycle F=26 style=walk aux=3@0,0,0",
                  "clips.txt line "},
        BadSource{"ContactAgainstTheTable", 2, "66 ", "66 Player/WithBall/Receive/ChestBall F=20 style=chest contact=5",
                  "clips.txt line "},
        BadSource{"EmptyBox", 3, "Head ", "Head 6 0 0 0 0 10 22", "collision.txt line "}),
    [](const auto& info) { return std::string(info.param.szName); });

// The inventory's entries for the rest of the tree: each broken line is
// refused, naming what is wrong.
struct BadTreeLine {
    // Used as the test's name too, under the same limits as in the tables above.
    const char* szName;
    // Need not be of the same kind as the new line: the frame cases, for example, take the place
    // of a texture entry.
    const char* szLead; // the line replaced
    const char* szLine;
    // Searched for anywhere in the message, so a case can name the reason without knowing what is
    // put before it.
    const char* szError; // part of the message
};

void PrintTo(const BadTreeLine& b, std::ostream* os) { *os << b.szName; }

class AssetGenBadTreeLineTest : public ::testing::TestWithParam<BadTreeLine> {};

TEST_P(AssetGenBadTreeLineTest, IsRefused) {
    const BadTreeLine& b = GetParam();
    AssetGen::SSourceTexts texts = RealTexts();
    texts.strInventory = EditLine(texts.strInventory, b.szLead, b.szLine);
    AssetGen::SSources src;
    std::string err;
    // Stops after parsing, because these entries must already be refused there; an error that came
    // only from authoring would not count.
    EXPECT_FALSE(AssetGen::ParseSources(texts, src, err));
    EXPECT_NE(err.find(b.szError), std::string::npos) << err;
}

// Shared by the cases that replace the same line. The run of blanks must match the inventory's
// column layout, or EditLine finds no line and fails the test.
constexpr const char* c_szSkyTexture = "texture     Game/Sky ";
constexpr const char* c_szBallMesh = "mesh  Game/Football ";

// Each line is meant to have one thing wrong, so the message can be tied to it. In
// FrameBandsWiderThanThePicture the bands are left, top, right and bottom: 8 on the left and 9 on
// the right make 17, one more than the picture's 16. CollBoxOfAFourthMaterial uses 3 because
// materials count from 0.
INSTANTIATE_TEST_SUITE_P(
    Tree, AssetGenBadTreeLineTest,
    ::testing::Values(
        BadTreeLine{"SoundOutsideItsFolder", "sound       UI/HoverOverButton", "sound ../HoverOverButton tone",
                    "\"../HoverOverButton\" is not a name below its folder"},
        BadTreeLine{"AbsoluteTexture", c_szSkyTexture, "texture /tmp/Sky solid 4x4 FF000000",
                    "\"/tmp/Sky\" is not a name below its folder"},
        BadTreeLine{"SoundWithoutRecipe", "sound       UI/HoverOverButton", "sound UI/HoverOverButton",
                    "a sound entry is: "},
        BadTreeLine{"UnknownPattern", c_szSkyTexture, "texture Game/Sky plaid 4x64 FF000000 FFFFFFFF",
                    "a texture entry is: "},
        BadTreeLine{"GradientOfOneColour", c_szSkyTexture, "texture Game/Sky gradient 4x64 FF000000",
                    "a texture entry is: "},
        BadTreeLine{"NoWidth", c_szSkyTexture, "texture Game/Sky solid 0x64 FF000000", "a texture entry is: "},
        BadTreeLine{"ColourNotHex", c_szSkyTexture, "texture Game/Sky solid 4x64 skyblue1", "a texture entry is: "},
        BadTreeLine{"UnknownShape", c_szBallMesh,
                    "mesh Game/Football Ball cone size=22,22,22 texture=Game/Football effect=NULL",
                    "a mesh entry is: "},
        BadTreeLine{"MeshWithoutEffect", c_szBallMesh, "mesh Game/Football Ball sphere size=22,22,22 texture=NULL",
                    "a mesh entry is: "},
        BadTreeLine{"UnknownMeshField", c_szBallMesh,
                    "mesh Game/Football Ball sphere size=22,22,22 scale=2 texture=NULL effect=NULL",
                    "a mesh entry is: "},
        BadTreeLine{"UnknownLocalSpace", c_szBallMesh,
                    "mesh Game/Football Ball sphere size=22,22,22 texture=NULL effect=NULL local=zup",
                    "a mesh entry is: "},
        BadTreeLine{"SizeOfTwo", c_szBallMesh, "mesh Game/Football Ball sphere size=22,22 texture=NULL effect=NULL",
                    "a mesh entry is: "},
        BadTreeLine{"EffectWithoutSource", "effect      SM2_3D_PointLight_AmbDiffSpec_DiffEnvirTex",
                    "effect Nothing text", "the effect Nothing has no source Effects/Nothing.fx"},
        BadTreeLine{"LanguageWithoutSource", "language ", "language English Local/Nobody.txt",
                    "English has no source Local/Nobody.txt"},
        BadTreeLine{"SkinWithoutSkeleton", "skin  PlayerAvatar/MalePlayer_LOD3",
                    "skin PlayerAvatar/MalePlayer_LOD3 boxes texture=NULL effect=NULL", "a skin entry is: "},
        BadTreeLine{"MeshTypeOfUnknownShape", "meshtype    PlayerAvatar/Common/None",
                    "meshtype PlayerAvatar/Common/None cone size=1,1,1 texture=NULL effect=NULL",
                    "a meshtype entry is: "},
        BadTreeLine{"SkinMeshWithoutBone", "skinmesh    PlayerAvatar/Head/MaleNormalHead_LOD0",
                    "skinmesh PlayerAvatar/Head/MaleNormalHead_LOD0 sphere size=20,22,24 "
                    "skeleton=PlayerAvatar/MalePlayer_LOD0 texture=NULL effect=NULL",
                    "a skinmesh entry is: "},
        BadTreeLine{"SkinMeshOnANegativeBone", "skinmesh    PlayerAvatar/Head/MaleNormalHead_LOD0",
                    "skinmesh PlayerAvatar/Head/MaleNormalHead_LOD0 sphere size=20,22,24 bone=-1 "
                    "skeleton=PlayerAvatar/MalePlayer_LOD0 texture=NULL effect=NULL",
                    "a skinmesh entry is: "},
        BadTreeLine{"LightOfUnknownKind", "light ", "light Game/Sun spot dir=0,0,-1", "a light entry is: "},
        BadTreeLine{"VersionWithoutText", "version     Version.txt", "version Version.txt update",
                    "a version entry is: "},
        BadTreeLine{"MaskOfUnknownShape", "mask  PlayerKit/Shirt/Chequered ",
                    "mask PlayerKit/Shirt/Chequered 256x256 star=5", "a mask entry is: "},
        BadTreeLine{"StripesOfNoPeriod", "mask  PlayerKit/Shirt/Chequered ",
                    "mask PlayerKit/Shirt/Chequered 256x256 cols=0,8,0", "a mask entry is: "},
        BadTreeLine{"InvertAfterAShape", "mask  PlayerKit/Shirt/Chequered ",
                    "mask PlayerKit/Shirt/Chequered 256x256 checks=32 invert", "a mask entry is: "},
        BadTreeLine{"NegativeRectangle", "mask  PlayerKit/Shirt/Chequered ",
                    "mask PlayerKit/Shirt/Chequered 256x256 rect=0,-4,8,8", "a mask entry is: "},
        BadTreeLine{"DigitBeyondNine", "digit       PlayerKit/Number/Number1",
                    "digit PlayerKit/Number/Number1 64x64 10 FFFFFFFF", "a digit entry is: "},
        BadTreeLine{"FrameBandsWiderThanThePicture", "texture     UI/TextCursor",
                    "frame UI/TextCursor 16x16 8,2,9,2 FF000001 FF000002 FF000003 FF000004 FF000005",
                    "a frame entry is: "},
        BadTreeLine{"FrameOfThreeEdges", "texture     UI/TextCursor",
                    "frame UI/TextCursor 16x16 2,2,2 FF000001 FF000002 FF000003 FF000004 FF000005",
                    "a frame entry is: "},
        BadTreeLine{"FrameWithoutCentre", "texture     UI/TextCursor",
                    "frame UI/TextCursor 16x16 2,2,2,2 FF000001 FF000002 FF000003 FF000004", "a frame entry is: "},
        BadTreeLine{"CollBoxWithoutPlace", "collbox     Game/CornerFlag/HomeNear",
                    "collbox Game/CornerFlag/HomeNear size=8,8,150", "a collbox entry is: "},
        BadTreeLine{"FlatCollBox", "collbox     Game/CornerFlag/HomeNear",
                    "collbox Game/CornerFlag/HomeNear size=8,0,150 at=0,0,75", "a collbox entry is: "},
        BadTreeLine{"CollBoxOfAFourthMaterial", "collbox     Game/CornerFlag/HomeNear",
                    "collbox Game/CornerFlag/HomeNear size=8,8,150 at=0,0,75 material=3", "a collbox entry is: "},
        BadTreeLine{"CollBoxOutsideItsFolder", "collbox     Game/CornerFlag/HomeNear",
                    "collbox ../HomeNear size=8,8,150 at=0,0,75", "\"../HomeNear\" is not a name below its folder"}),
    [](const auto& info) { return std::string(info.param.szName); });

// The kits' masks and figures as the repository's inventory draws them.
TEST(AssetGenTree, KitMasksCoverTheirShapesAndFiguresStandOnTransparent) {
    AssetGen::SSources src;
    std::string err;
    ASSERT_TRUE(AssetGen::ParseSources(RealTexts(), src, err)) << err;
    // Looks a texture up by name and draws it again for each case. The recipe comes back with the
    // pixels because its width is needed to find a pixel.
    auto draw = [&](const std::string& name) {
        for (const AssetGen::STextureRecipe& r : src.Tree.Textures)
            if (r.strName == name) return std::make_pair(r, AssetGen::DrawTexture(r));
        ADD_FAILURE() << "no texture " << name;
        return std::make_pair(AssetGen::STextureRecipe{}, std::vector<uint32_t>{});
    };
    struct Case {
        const char* szName;
        int32_t x, y;
        // Alpha is in the top byte, then red, green and blue. 0x00FFFFFF is therefore white but
        // fully transparent, which is how the ground around a figure is told from its strokes.
        uint32_t uPixel;
    };
    // Points are chosen where neighbouring shapes differ: columns 7 and 8 lie on either side of a
    // stripe's edge, and 225, 30 is black under the single diagonal but white under the cross. For
    // a figure on 64 by 64, the 35 by 49 cells start at 14, 7. Pixel 32, 30 is then column (32 -
    // 14) / 7 = 2, the stem, while 20, 30 is column 0 and empty. Pixel 24, 55 is column 1 of row
    // (55 - 7) / 7 = 6, the foot.
    const Case cases[] = {
        {"PlayerKit/Shirt/Plain", 121, 128, 0xFF000000},
        {"PlayerKit/Shirt/Sleeves", 20, 90, 0xFFFFFFFF},
        {"PlayerKit/Shirt/Sleeves", 121, 90, 0xFF000000},
        {"PlayerKit/Shirt/NarrowVertStripes", 7, 200, 0xFFFFFFFF},
        {"PlayerKit/Shirt/NarrowVertStripes", 8, 200, 0xFF000000},
        {"PlayerKit/Shirt/WideDiagLeftStripe", 30, 37, 0xFFFFFFFF},
        {"PlayerKit/Shirt/WideDiagLeftStripe", 225, 30, 0xFF000000},
        {"PlayerKit/Shirt/WideDiagCross", 225, 30, 0xFFFFFFFF},
        {"PlayerKit/Shorts/Plain2", 255, 127, 0xFFFFFFFF},
        {"PlayerKit/Shorts/NarrowSideStripes2", 5, 60, 0xFF000000},
        {"PlayerKit/Shorts/NarrowSideStripes2", 128, 60, 0xFFFFFFFF},
        {"PlayerKit/Socks/TripleStripe1", 64, 32, 0xFFFFFFFF},
        {"PlayerKit/Socks/TripleStripe1", 64, 44, 0xFF000000},
        {"PlayerKit/Socks/StripePattern4", 17, 1, 0xFFFFFFFF},
        // The figures: 5 by 7 cells of 7 pixels centred; "1" has its stem in
        // the middle column and its foot across three.
        {"PlayerKit/Number/Number1", 32, 30, 0xFFFFFFFF},
        {"PlayerKit/Number/Number1", 20, 30, 0x00FFFFFF},
        {"PlayerKit/Number/Number1", 24, 55, 0xFFFFFFFF},
        {"PlayerKit/Number/Number5", 20, 10, 0xFFFFFFFF},
        {"Localised/English/MainGameEmblem", 32, 32, 0xFFE8C040},
        {"Localised/English/MainGameEmblem", 0, 0, 0x00E8C040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.szName) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        const auto [recipe, pixels] = draw(c.szName);
        // Must hold before the next line, which indexes by row times width plus column.
        ASSERT_EQ(pixels.size(), size_t(recipe.iWidth) * size_t(recipe.iHeight));
        EXPECT_EQ(pixels[size_t(c.y) * size_t(recipe.iWidth) + size_t(c.x)], c.uPixel);
    }
    int masks = 0;
    // Counts the recipes drawn as masks, so an entry lost from or added to the inventory shows up
    // even when none of the points above touches it.
    for (const AssetGen::STextureRecipe& r : src.Tree.Textures) masks += r.strPattern == "mask";
    EXPECT_EQ(masks, 72);
}

// A frame: each band in its colour at its texel edges, the sides full height.
TEST(AssetGenTree, AFrameDrawsItsBandsAtTheirEdges) {
    AssetGen::SSourceTexts texts = RealTexts();
    // The widths are left 2, top 3, right 4 and bottom 1, with the colours in the same order and
    // the centre last. All four widths differ, so swapping any two of them would move an edge.
    texts.strInventory += "frame UI/Bands 20x12 2,3,4,1 FF0000FF FF00FF00 FFFF0000 FFFFFF00 FF808080\n";
    AssetGen::SSources src;
    std::string err;
    ASSERT_TRUE(AssetGen::ParseSources(texts, src, err)) << err;
    // The entry was appended to the inventory, so it is the last texture parsed; the name check
    // confirms that.
    const AssetGen::STextureRecipe& r = src.Tree.Textures.back();
    ASSERT_EQ(r.strName, "UI/Bands");
    const std::vector<uint32_t> px = AssetGen::DrawTexture(r);
    ASSERT_EQ(px.size(), 240u);
    struct Case {
        int32_t x, y;
        uint32_t colour;
    };
    // On 20 by 12 the centre covers columns 2 to 15 and rows 3 to 10. The points 2, 3 and 15, 10
    // are its opposite corners, while 16, 0 is the first column of the right band and 15, 11 lies
    // in the bottom row. The corners 0, 0 and 19, 11 have the side colours, which shows that the
    // sides win over top and bottom.
    const Case cases[] = {
        {0, 0, 0xFF0000FF},  {1, 11, 0xFF0000FF}, {2, 0, 0xFF00FF00},  {13, 2, 0xFF00FF00}, {16, 0, 0xFFFF0000},
        {19, 11, 0xFFFF0000}, {2, 11, 0xFFFFFF00}, {15, 10, 0xFF808080}, {2, 3, 0xFF808080}, {15, 11, 0xFFFFFF00},
    };
    for (const Case& c : cases) EXPECT_EQ(px[size_t(c.y) * 20 + size_t(c.x)], c.colour) << c.x << ", " << c.y;
}

TEST(AssetGenSources, SettingsSourcesAreAscii) {
    AssetGen::SSourceTexts texts = RealTexts();
    // Without this, the subscript below would quietly create the entry, and the test would no
    // longer be about the repository's file.
    ASSERT_TRUE(texts.Files.count("Settings/Game.txt"));
    // The two escaped bytes are one letter in UTF-8, both above 0x7F and so outside ASCII.
    texts.Files["Settings/Game.txt"] += "WindowName \"Zentr\xC3\xB6\"\n";
    AssetGen::SSources src;
    std::string err;
    EXPECT_FALSE(AssetGen::ParseSources(texts, src, err));
    EXPECT_EQ(err, "Settings/Game.txt: settings sources are ASCII");
}

TEST(AssetGenSources, EveryRowMustBeGiven) {
    AssetGen::SSourceTexts texts = RealTexts();
    // Blanks the line instead of breaking it, so the error must come from the row being absent and
    // not from its contents.
    texts.strClips = EditLine(texts.strClips, "141 ", "");
    AssetGen::SAssetSet set;
    std::string err;
    EXPECT_FALSE(Build(texts, set, err));
    EXPECT_EQ(err, "clips.txt: no line for row 141 Keeper/HoldingBall/Kick/DropKickForward");
}

// The keys are kept at what the four-decimal text form reads back, so a clip
// loaded from its file sums to the checksum computed here.
TEST(AssetGenAuthoring, EveryKeyReadsBackFromTheTextFormBitForBit) {
    AssetGen::SAssetSet set;
    std::string err;
    ASSERT_TRUE(Build(RealTexts(), set, err)) << err;
    // Prints a value with four decimals, reads it back and compares the bits. A plain == would
    // hide a lost sign, since it treats -0 and 0 as equal.
    auto readsBack = [](float v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%12.4f", static_cast<double>(v));
        const float r = std::strtof(buf, nullptr);
        return std::memcmp(&r, &v, sizeof r) == 0 || (r == 0.0f && v == 0.0f && !std::signbit(v));
    };
    int bad = 0;
    for (const auto* clips : {&set.PlayerClips, &set.BallClips})
        for (const AssetGen::SAnimType& c : *clips) {
            // Negative zero needs a test of its own: it prints as "-0.0000" and reads back with
            // the same bits, so the round trip accepts it. Its sign bit is set although it is not
            // below 0, and the second condition counts that as bad.
            for (const AssetGen::SAnimBoneKey& k : c.Keys)
                for (float v : {k.vPos.x, k.vPos.y, k.vPos.z, k.qRot.x, k.qRot.y, k.qRot.z, k.qRot.w})
                    bad += !readsBack(v) || std::signbit(v) != (v < 0.0f);
            for (const AssetGen::SAnimAuxKey& k : c.AuxKeys)
                for (float v : {k.fFrame, k.vPoint.x, k.vPoint.y, k.vPoint.z}) bad += !readsBack(v);
        }
    EXPECT_EQ(bad, 0);
    // -0.00001 rounds to zero at four decimals and must lose its sign on the way. This comparison
    // would accept -0 as well, so the next line looks at the sign bit.
    EXPECT_EQ(AssetGen::Quantise(-0.00001f), 0.0f);
    EXPECT_FALSE(std::signbit(AssetGen::Quantise(-0.00001f)));
}

TEST(AssetGenAuthoring, ContactPointsAreTheBallOffsetAtTheContactFrame) {
    AssetGen::SAssetSet set;
    std::string err;
    ASSERT_TRUE(Build(RealTexts(), set, err)) << err;
    // Walks the contact table, pairing each player clip with the ball clip that the index table
    // gives it. Both clips are read at the same frame, that of the contact.
    for (const PlayerAnimTable::SContactFrame& c : PlayerAnimTable::c_aContactFrames) {
        const AssetGen::SAnimType& player = set.PlayerClips[c.m_iAnim];
        const AssetGen::SAnimType& ball = set.BallClips[PlayerAnimTable::c_aiBallAnimIndex[c.m_iAnim]];
        ASSERT_FALSE(player.AuxKeys.empty()) << c.m_iAnim;
        // Compared exactly, which is sound because small whole frame numbers have exact float
        // values.
        EXPECT_EQ(player.AuxKeys[0].fFrame, static_cast<float>(c.m_iFrame)) << c.m_iAnim;
        const QvVec3 raise = {0.0f, 0.0f, PlayerAnimTable::c_fRootKeyRaise};
        // Ball root minus player root, both taken from bone 0. The raise is added to both sides,
        // so it cancels out except for float rounding.
        const QvVec3 want = (ball.Key(0, c.m_iFrame).vPos + raise) - (player.Key(0, c.m_iFrame).vPos + raise);
        EXPECT_NEAR(player.AuxKeys[0].vPoint.x, want.x, 1e-4f) << c.m_iAnim;
        EXPECT_NEAR(player.AuxKeys[0].vPoint.y, want.y, 1e-4f) << c.m_iAnim;
        EXPECT_NEAR(player.AuxKeys[0].vPoint.z, want.z, 1e-4f) << c.m_iAnim;
    }
}

// The footballer's boxes are closed and face outwards, so a ball meets their
// fronts from outside.
TEST(AssetGenAuthoring, CollisionBoxesFaceOutwards) {
    AssetGen::SAssetSet set;
    std::string err;
    ASSERT_TRUE(Build(RealTexts(), set, err)) << err;
    for (const AssetGen::SCollMeshType& m : set.CollMeshes) {
        ASSERT_EQ(m.Verts.size(), 8u) << m.strName;
        ASSERT_EQ(m.Faces.size(), 6u) << m.strName;
        QvVec3 centre = {0.0f, 0.0f, 0.0f};
        // Adding an eighth of each of the 8 corners gives their average, a point inside the box.
        for (const QvVec3& v : m.Verts) centre += v * 0.125f;
        for (const AssetGen::SCollMeshFace& f : m.Faces) {
            const QvVec3 &p0 = m.Verts[f.aiVerts[0]], &p1 = m.Verts[f.aiVerts[1]], &p2 = m.Verts[f.aiVerts[2]];
            QvVec3 n;
            // The direction of the normal follows from the order of the face's corners and of the
            // two edges here; swapping the edges would turn every normal round.
            QvVec3Cross(n, p2 - p1, p1 - p0);
            QvVec3Normalize(n, n);
            // With this d, n dot p + d is the signed distance of p from the face, positive in
            // front of it. A top face at z = 1 has normal 0, 0, 1 and d = -1, so a centre at z =
            // 0.5 gives -0.5, behind the face as wanted.
            const float d = -QvVec3Dot(n, p0);
            EXPECT_LT(QvVec3Dot(n, centre) + d, 0.0f) << m.strName;
            // All four corners on the plane.
            EXPECT_NEAR(QvVec3Dot(n, m.Verts[f.aiVerts[3]]) + d, 0.0f, 1e-3f) << m.strName;
        }
    }
}

TEST(AssetGenChecksum, ChangesWithAnyOneKey) {
    AssetGen::SAssetSet set;
    std::string err;
    ASSERT_TRUE(Build(RealTexts(), set, err)) << err;
    const uint32_t before = AssetGen::AnimDataChecksum(set);
    struct Change {
        // word picks one of the key's seven floats: 2 is the position's z, 3 the rotation's x, 6
        // its w and 0 the position's x.
        int clip, bone, frame, word;
    };
    // The cases spread over clips, bones, frames and words, including clip 141, the last of the
    // 142, so a sum that skips part of the data is likely to be caught.
    for (const Change& c : {Change{0, 0, 0, 2}, Change{17, 5, 3, 3}, Change{141, 22, 31, 6}, Change{76, 8, 30, 0}}) {
        // A fresh copy for each case, so that the checksum differs by this one change and not by
        // those before it.
        AssetGen::SAssetSet changed = set;
        // The key is seven floats: position x y z, rotation x y z w.
        unsigned char* key = reinterpret_cast<unsigned char*>(&changed.PlayerClips[c.clip].Key(c.bone, c.frame));
        float v;
        std::memcpy(&v, key + 4 * c.word, sizeof v);
        // One step of the last of the four decimals kept, the smallest change a key can show in
        // the text form.
        v += 0.0001f;
        std::memcpy(key + 4 * c.word, &v, sizeof v);
        EXPECT_NE(AssetGen::AnimDataChecksum(changed), before) << c.clip << " " << c.bone << " " << c.frame;
    }
}

// The program as the build runs it: one key changed in the sources changes the
// printed checksum and the header; a broken source fails it, naming row and rule.
class AssetGenProgramTest : public ::testing::Test {
protected:
    // Gives each test a directory named after it, so tests running at the same time do not share
    // files. Clearing it first also removes a header left by an earlier run, which the test for a
    // failing source depends on. The edits are made to this copy and leave the repository's
    // sources alone.
    void SetUp() override {
        m_Dir = std::filesystem::path(ZENTRO_BINARY_DIR) / "test-work" / "AssetGenTest" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir / "Sources");
        std::filesystem::copy(c_strSources, m_Dir / "Sources", std::filesystem::copy_options::recursive);
    }
    // Runs the generator; its standard output and error in out.
    int Run(std::string& out) {
        const std::string tool = std::string(ZENTRO_BINARY_DIR) + "/Tools/AssetGen/zentro-assetgen";
        const std::string log = (m_Dir / "log.txt").string();
        // Both streams go to one log: standard output is redirected first, and standard error is
        // then sent to the same place. The result is 0 when the program succeeds; the tests look
        // at nothing finer than that.
        const int rc = std::system((tool + " " + (m_Dir / "Sources").string() + " --checksum-header " +
                                    (m_Dir / "Expected.h").string() + " >" + log + " 2>&1")
                                       .c_str());
        AssetGen::ReadFile(log, out);
        return rc;
    }
    // Returns nothing because ASSERT_TRUE needs a void function. A fatal failure here leaves this
    // helper but does not stop the test that called it.
    void EditClips(int row, const std::vector<std::string>& edits) {
        const std::filesystem::path p = m_Dir / "Sources" / "clips.txt";
        std::string clips;
        ASSERT_TRUE(AssetGen::ReadFile(p.string(), clips));
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // before Run starts the program that reads it. Truncating is harmless because the old text
        // is already in clips.
        std::ofstream(p, std::ios::trunc) << EditClip(clips, row, edits);
    }
    std::filesystem::path m_Dir;
};

TEST_F(AssetGenProgramTest, OneChangedKeyChangesThePrintedChecksum) {
    std::string first, second;
    ASSERT_EQ(Run(first), 0) << first;
    // Checked first because the position used below counts on this exact beginning.
    ASSERT_EQ(first.rfind("anim-data checksum 0x", 0), 0u) << first;
    std::string header;
    ASSERT_TRUE(AssetGen::ReadFile((m_Dir / "Expected.h").string(), header));
    // "anim-data checksum " is 19 characters long, so the 10 taken from there are "0x" and eight
    // hexadecimal digits. The header must hold the same number as the printed line, in the same
    // spelling.
    EXPECT_NE(header.find("c_uExpectedAnimDataChecksum = " + first.substr(19, 10) + "u;"), std::string::npos)
        << header;
    // The throw-in's contact pose sits one frame later: its keys move.
    EditClips(41, {"contact=23"});
    // The changed source must still succeed: a new checksum is a different result, not an error.
    ASSERT_EQ(Run(second), 0) << second;
    EXPECT_NE(first, second);
}

TEST_F(AssetGenProgramTest, BrokenSourceFailsNamingRowAndRule) {
    EditClips(71, {"F=14"});
    std::string out;
    EXPECT_NE(Run(out), 0);
    // The whole message is matched: program name, row with clip name, rule, and the value found. F
    // = 14 breaks the rule that asks for more than 16.
    EXPECT_NE(out.find("zentro-assetgen: row 71 Player/NoBall/Tackle/RunToSlideTackleRight_Short: slide tackles "
                       "have F > 16: F = 14"),
              std::string::npos)
        << out;
    // A failed run must not leave a header behind, or a build could go on with a checksum for
    // sources that were refused.
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "Expected.h"));
}

} // namespace
