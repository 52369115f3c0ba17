/*
 * Exercises the process-wide QvConfig object through real files: text is written to a scratch
 * folder, parsed by ReadConfigFile, and the resulting fields, message boxes and rewritten file are
 * compared with expected values. Since QvConfig outlives each test, the fixture resets it before
 * every one and collects message box texts while the test runs. The checked-in System.cfg is the
 * reference for output, and tests derive their expectations from it by replacing single lines.
 * Other tests call the screen scaling and asset lookup methods directly on the same object.
 */
#include "QvSystem/QvConfig/QvConfig.h"

#include "Platform/Dialog/MessageBox.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "TestSupport/ScratchDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

// Googletest builds a new fixture object for each test, so m_Dir and m_Boxes start fresh, while
// QvConfig is shared and keeps whatever the previous test left in it until SetUp runs.
class QvConfigTest : public ::testing::Test {
protected:
    // Defaults must come first because the tests change fields at will, and many of them assert on
    // fields they never set, such as the default ScreenHeight of 768.
    void SetUp() override {
        QvConfig.SetDefaults();
        // The observer captures this, so it may not outlive the fixture; TearDown replaces it with
        // an empty one before the object is destroyed.
        Platform::SetMessageBoxObserver([this](const Platform::MessageBoxRecord& r) { m_Boxes.push_back(r.strText); });
    }
    void TearDown() override { Platform::SetMessageBoxObserver({}); }

    // Replaces System.cfg and parses it on top of the current state. Fields the text doesn't
    // mention keep their values, so a test that reads twice has to call SetDefaults itself when it
    // wants a fresh start. The result is that of ReadConfigFile, which stays true for bad values
    // and unknown keys.
    bool ReadText(const std::string& text) {
        WriteFileBytes(m_Dir / "System.cfg", text);
        return QvConfig.ReadConfigFile("System");
    }
    // Taken from the source tree rather than the scratch folder, so nothing a test writes can
    // alter the reference.
    std::string Golden() const {
        return ReadFileBytes(TestSupport::SourceRoot() / "Tests/QvSystem/QvConfig/System.cfg");
    }
    // Saves the current state of QvConfig and returns the raw bytes. This overwrites the
    // System.cfg that ReadText put there, so a later ReadConfigFile("System") sees the saved
    // version. A failed save is recorded but doesn't stop the test.
    std::string WrittenFile() {
        EXPECT_TRUE(QvConfig.WriteConfigFile("System"));
        return ReadFileBytes(m_Dir / "System.cfg");
    }
    // Looks for one whole message, not a part of it, and ignores order and extra boxes. Tests that
    // must rule out further messages compare m_Boxes directly.
    bool Reported(const std::string& text) const {
        for (const std::string& b : m_Boxes)
            if (b == text) return true;
        return false;
    }

    // The config methods get bare names such as "System" and the tests look for the results under
    // this folder, so relative names have to resolve here for the suite to work.
    TestSupport::ScratchDir m_Dir;
    // Texts in the order the boxes were raised. Tests with several stages clear it in between so
    // that an earlier message can't satisfy a later check.
    std::vector<std::string> m_Boxes;
};

// One row of the key table. The check is used twice: it has to fail on the defaults and pass after
// the value has been read, which proves that the read made the change.
struct KeyCase {
    const char* szKey;
    // Most numeric rows use 1000 plus the zero-based row position, for example 1014 for row 14, so
    // a number stored in the wrong integer field shows up. Rows inserted in the middle need not be
    // renumbered as long as the values stay distinct and differ from the defaults.
    const char* szValue;
    std::function<bool(const QvConfigSystem&)> check;
};

// Every key of the file, in mixed case, with a value other than its default.
const KeyCase c_KeyCases[] = {
    {"HIGHPRIORITY", "1", [](const QvConfigSystem& c) { return c.HighPriority == true; }},
    {"ischildwindow", "1", [](const QvConfigSystem& c) { return c.IsChildWindow == true; }},
    {"wInDoWbOrDeR", "0", [](const QvConfigSystem& c) { return c.WindowBorder == false; }},
    {"windowClose", "0", [](const QvConfigSystem& c) { return c.WindowClose == false; }},
    {"WINDOWMAXIMIZE", "0", [](const QvConfigSystem& c) { return c.WindowMaximize == false; }},
    {"windowminimize", "0", [](const QvConfigSystem& c) { return c.WindowMinimize == false; }},
    {"wInDoWrEsToRe", "0", [](const QvConfigSystem& c) { return c.WindowRestore == false; }},
    {"windowMove", "0", [](const QvConfigSystem& c) { return c.WindowMove == false; }},
    {"WINDOWSIZE", "0", [](const QvConfigSystem& c) { return c.WindowSize == false; }},
    {"debugstring", "0", [](const QvConfigSystem& c) { return c.DebugString == false; }},
    {"dEbUgOuTpUt", "0", [](const QvConfigSystem& c) { return c.DebugOutput == false; }},
    {"debugMessage", "0", [](const QvConfigSystem& c) { return c.DebugMessage == false; }},
    {"DEBUGASSERT", "0", [](const QvConfigSystem& c) { return c.DebugAssert == false; }},
    {"locallanguage", "Deutsch", [](const QvConfigSystem& c) { return std::string(c.LocalLanguage) == "Deutsch"; }},
    {"jOyStIcKtYpE", "1014", [](const QvConfigSystem& c) { return c.JoystickType == 1014; }},
    {"primaryChannels", "1015", [](const QvConfigSystem& c) { return c.PrimaryChannels == 1015; }},
    {"PRIMARYFREQUENCY", "1016", [](const QvConfigSystem& c) { return c.PrimaryFrequency == 1016; }},
    {"primarybitrate", "1017", [](const QvConfigSystem& c) { return c.PrimaryBitRate == 1017; }},
    {"dYnAmIcBuFfErS", "1018", [](const QvConfigSystem& c) { return c.DynamicBuffers == 1018; }},
    {"panningFactor", "0.25", [](const QvConfigSystem& c) { return c.PanningFactor == 0.25f; }},
    {"MUSICBUFFERLENGTH", "2.50", [](const QvConfigSystem& c) { return c.MusicBufferLength == 2.50f; }},
    {"musicbuffernotifications", "1021", [](const QvConfigSystem& c) { return c.MusicBufferNotifications == 1021; }},
    {"mUlTiThReAdEd", "1", [](const QvConfigSystem& c) { return c.MultiThreaded == true; }},
    {"windowXPos", "1023", [](const QvConfigSystem& c) { return c.WindowXPos == 1023; }},
    {"WINDOWYPOS", "1024", [](const QvConfigSystem& c) { return c.WindowYPos == 1024; }},
    {"screenwidth", "1025", [](const QvConfigSystem& c) { return c.ScreenWidth == 1025; }},
    {"sCrEeNhEiGhT", "1026", [](const QvConfigSystem& c) { return c.ScreenHeight == 1026; }},
    {"fullScreen", "1", [](const QvConfigSystem& c) { return c.FullScreen == true; }},
    {"WIDESCREEN", "1", [](const QvConfigSystem& c) { return c.WideScreen == true; }},
    {"colourdepth", "1029", [](const QvConfigSystem& c) { return c.ColourDepth == 1029; }},
    {"zBuFfErDePtH", "1030", [](const QvConfigSystem& c) { return c.ZBufferDepth == 1030; }},
    {"stencilBufferDepth", "1031", [](const QvConfigSystem& c) { return c.StencilBufferDepth == 1031; }},
    {"REFRESHRATE", "1032", [](const QvConfigSystem& c) { return c.RefreshRate == 1032; }},
    {"desiredfps", "1033", [](const QvConfigSystem& c) { return c.DesiredFPS == 1033; }},
    {"mUlTiSaMpLeTyPe", "1034", [](const QvConfigSystem& c) { return c.MultiSampleType == 1034; }},
    {"multiSampleQuality", "1035", [](const QvConfigSystem& c) { return c.MultiSampleQuality == 1035; }},
    {"MAXANISOTROPY", "16", [](const QvConfigSystem& c) { return c.MaxAnisotropy == 16u; }},
    {"vertexdeclaration", "1", [](const QvConfigSystem& c) { return c.VertexDeclaration == true; }},
    {"pRoGrAmMaBlEpIpElInE", "1", [](const QvConfigSystem& c) { return c.ProgrammablePipeline == true; }},
    {"virtualScreenWidth", "1039", [](const QvConfigSystem& c) { return c.VirtualScreenWidth == 1039; }},
    {"VIRTUALSCREENHEIGHT", "1040", [](const QvConfigSystem& c) { return c.VirtualScreenHeight == 1040; }},
    {"readbinaryassetdata", "1", [](const QvConfigSystem& c) { return c.ReadBinaryAssetData == true; }},
    {"wRiTeBiNaRyAsSeTdAtA", "1", [](const QvConfigSystem& c) { return c.WriteBinaryAssetData == true; }},
    {"viewerScreenWidth", "1043", [](const QvConfigSystem& c) { return c.ViewerScreenWidth == 1043; }},
    {"VIEWERSCREENHEIGHT", "1044", [](const QvConfigSystem& c) { return c.ViewerScreenHeight == 1044; }},
    {"configviewer", "1", [](const QvConfigSystem& c) { return c.ConfigViewer == true; }},
    {"gRaPhViEwEr", "1", [](const QvConfigSystem& c) { return c.GraphViewer == true; }},
    {"timerBarInstViewer", "1", [](const QvConfigSystem& c) { return c.TimerBarInstViewer == true; }},
    {"CAMERAINSTVIEWER", "1", [](const QvConfigSystem& c) { return c.CameraInstViewer == true; }},
    {"lightinstviewer", "1", [](const QvConfigSystem& c) { return c.LightInstViewer == true; }},
    {"tExTuReTyPeViEwEr", "1", [](const QvConfigSystem& c) { return c.TextureTypeViewer == true; }},
    {"fontTypeViewer", "1", [](const QvConfigSystem& c) { return c.FontTypeViewer == true; }},
    {"GLYPHFONTTYPEVIEWER", "1", [](const QvConfigSystem& c) { return c.GlyphFontTypeViewer == true; }},
    {"spritetypeviewer", "1", [](const QvConfigSystem& c) { return c.SpriteTypeViewer == true; }},
    {"lEnSfLaReTyPeViEwEr", "1", [](const QvConfigSystem& c) { return c.LensFlareTypeViewer == true; }},
    {"materialInstViewer", "1", [](const QvConfigSystem& c) { return c.MaterialInstViewer == true; }},
    {"SKELTYPEVIEWER", "1", [](const QvConfigSystem& c) { return c.SkelTypeViewer == true; }},
    {"skelinstviewer", "1", [](const QvConfigSystem& c) { return c.SkelInstViewer == true; }},
    {"iKiNsTvIeWeR", "1", [](const QvConfigSystem& c) { return c.IKInstViewer == true; }},
    {"dynMeshTypeViewer", "1", [](const QvConfigSystem& c) { return c.DynMeshTypeViewer == true; }},
    {"DYNMESHINSTVIEWER", "1", [](const QvConfigSystem& c) { return c.DynMeshInstViewer == true; }},
    {"meshtypeviewer", "1", [](const QvConfigSystem& c) { return c.MeshTypeViewer == true; }},
    {"mEsHiNsTvIeWeR", "1", [](const QvConfigSystem& c) { return c.MeshInstViewer == true; }},
    {"modelTypeViewer", "1", [](const QvConfigSystem& c) { return c.ModelTypeViewer == true; }},
    {"MODELINSTVIEWER", "1", [](const QvConfigSystem& c) { return c.ModelInstViewer == true; }},
    {"skinmeshtypeviewer", "1", [](const QvConfigSystem& c) { return c.SkinMeshTypeViewer == true; }},
    {"sKiNmEsHiNsTvIeWeR", "1", [](const QvConfigSystem& c) { return c.SkinMeshInstViewer == true; }},
    {"skinTypeViewer", "1", [](const QvConfigSystem& c) { return c.SkinTypeViewer == true; }},
    {"SKININSTVIEWER", "1", [](const QvConfigSystem& c) { return c.SkinInstViewer == true; }},
    {"animtypeviewer", "1", [](const QvConfigSystem& c) { return c.AnimTypeViewer == true; }},
    {"aNiMiNsTvIeWeR", "1", [](const QvConfigSystem& c) { return c.AnimInstViewer == true; }},
    {"choreoTypeViewer", "1", [](const QvConfigSystem& c) { return c.ChoreoTypeViewer == true; }},
    {"SOUNDTYPEVIEWER", "1", [](const QvConfigSystem& c) { return c.SoundTypeViewer == true; }},
    {"musictypeviewer", "1", [](const QvConfigSystem& c) { return c.MusicTypeViewer == true; }},
    {"sPeEcHtYpEvIeWeR", "1", [](const QvConfigSystem& c) { return c.SpeechTypeViewer == true; }},
    {"movieTypeViewer", "1", [](const QvConfigSystem& c) { return c.MovieTypeViewer == true; }},
    {"LINE2DTYPEVIEWER", "1", [](const QvConfigSystem& c) { return c.Line2DTypeViewer == true; }},
    {"particle2dtypeviewer", "1", [](const QvConfigSystem& c) { return c.Particle2DTypeViewer == true; }},
    {"lInEtYpEvIeWeR", "1", [](const QvConfigSystem& c) { return c.LineTypeViewer == true; }},
    {"lineInstViewer", "1", [](const QvConfigSystem& c) { return c.LineInstViewer == true; }},
    {"FRAGMENTTYPEVIEWER", "1", [](const QvConfigSystem& c) { return c.FragmentTypeViewer == true; }},
    {"fragmentinstviewer", "1", [](const QvConfigSystem& c) { return c.FragmentInstViewer == true; }},
    {"pArTiClEtYpEvIeWeR", "1", [](const QvConfigSystem& c) { return c.ParticleTypeViewer == true; }},
    {"particleInstViewer", "1", [](const QvConfigSystem& c) { return c.ParticleInstViewer == true; }},
    {"BILLBOARDTYPEVIEWER", "1", [](const QvConfigSystem& c) { return c.BillBoardTypeViewer == true; }},
    {"billboardinstviewer", "1", [](const QvConfigSystem& c) { return c.BillBoardInstViewer == true; }},
    {"dEcAlTyPeViEwEr", "1", [](const QvConfigSystem& c) { return c.DecalTypeViewer == true; }},
    {"physicsViewer", "1", [](const QvConfigSystem& c) { return c.PhysicsViewer == true; }},
    {"RIGIDTYPEVIEWER", "1", [](const QvConfigSystem& c) { return c.RigidTypeViewer == true; }},
    {"rigidinstviewer", "1", [](const QvConfigSystem& c) { return c.RigidInstViewer == true; }},
    {"sTrAnDtYpEvIeWeR", "1", [](const QvConfigSystem& c) { return c.StrandTypeViewer == true; }},
    {"clothTypeViewer", "1", [](const QvConfigSystem& c) { return c.ClothTypeViewer == true; }},
    {"COLLMESHTYPEVIEWER", "1", [](const QvConfigSystem& c) { return c.CollMeshTypeViewer == true; }},
    {"collmeshinstviewer", "1", [](const QvConfigSystem& c) { return c.CollMeshInstViewer == true; }},
    {"cOlLvOlInStViEwEr", "1", [](const QvConfigSystem& c) { return c.CollVolInstViewer == true; }},
    {"sceneTypeViewer", "1", [](const QvConfigSystem& c) { return c.SceneTypeViewer == true; }},
    {"PHYSICSSCENETYPEVIEWER", "1", [](const QvConfigSystem& c) { return c.PhysicsSceneTypeViewer == true; }},
    {"fileinstviewer", "1", [](const QvConfigSystem& c) { return c.FileInstViewer == true; }},
    {"mEmOrYiNsTvIeWeR", "1", [](const QvConfigSystem& c) { return c.MemoryInstViewer == true; }},
    {"vertBufInstViewer", "1", [](const QvConfigSystem& c) { return c.VertBufInstViewer == true; }},
    {"INDBUFINSTVIEWER", "1", [](const QvConfigSystem& c) { return c.IndBufInstViewer == true; }},
    {"fsmtypeviewer", "1", [](const QvConfigSystem& c) { return c.FSMTypeViewer == true; }},
    {"fSmInStViEwEr", "1", [](const QvConfigSystem& c) { return c.FSMInstViewer == true; }},
    {"backPropTypeViewer", "1", [](const QvConfigSystem& c) { return c.BackPropTypeViewer == true; }},
    {"MAXVIEWERCAMERAS", "1104", [](const QvConfigSystem& c) { return c.MaxViewerCameras == 1104; }},
    {"maxviewerlights", "1105", [](const QvConfigSystem& c) { return c.MaxViewerLights == 1105; }},
    {"mAxViEwErSpRiTeQuAdS", "1106", [](const QvConfigSystem& c) { return c.MaxViewerSpriteQuads == 1106; }},
    {"maxViewerSkelBones", "1107", [](const QvConfigSystem& c) { return c.MaxViewerSkelBones == 1107; }},
    {"MAXVIEWERIKNODES", "1108", [](const QvConfigSystem& c) { return c.MaxViewerIKNodes == 1108; }},
    {"maxviewercollfaces", "1109", [](const QvConfigSystem& c) { return c.MaxViewerCollFaces == 1109; }},
    {"mAxViEwErRiGiDcOnTaCtS", "1110", [](const QvConfigSystem& c) { return c.MaxViewerRigidContacts == 1110; }},
    {"maxViewerRigidFaces", "1111", [](const QvConfigSystem& c) { return c.MaxViewerRigidFaces == 1111; }},
    {"MAXVIEWERTIMERBARS", "1112", [](const QvConfigSystem& c) { return c.MaxViewerTimerBars == 1112; }},
    {"maxViewerSkel2DBones", "1113", [](const QvConfigSystem& c) { return c.MaxViewerSkel2DBones == 1113; }},
};

// Puts all keys into a single file, so the test also shows that reading one key doesn't disturb
// the field of another.
TEST_F(QvConfigTest, EveryKeyInAnyCaseSetsItsField) {
    // Ties the table to the key count of the config class: raising c_iKeyCount without adding a
    // row here stops the test at once.
    ASSERT_EQ(std::size(c_KeyCases), (size_t)QvConfigSystem::c_iKeyCount);
    std::string text;
    for (const KeyCase& k : c_KeyCases) text += std::string(k.szKey) + " " + k.szValue + "\n";
    // Unchanged fields start from the defaults: check they really differ.
    for (const KeyCase& k : c_KeyCases) ASSERT_FALSE(k.check(QvConfig)) << k.szKey;
    // A failed read ends the test here, whereas the checks below use EXPECT so that one run names
    // every key that went wrong.
    ASSERT_TRUE(ReadText(text));
    for (const KeyCase& k : c_KeyCases) EXPECT_TRUE(k.check(QvConfig)) << k.szKey;
}

// Compares byte for byte, so key order, spelling, number format and line endings of the written
// file are all fixed by the reference. A changed default or a new key needs a matching change in
// the checked-in file.
TEST_F(QvConfigTest, DefaultsWriteTheGoldenFile) {
    std::string golden = Golden();
    // Without this, an empty reference would match an empty output and the comparison would prove
    // nothing.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(WrittenFile(), golden);
    // The temporary name used while saving must be gone once the save has succeeded.
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "System.cfg.tmp"));
}

// Guards against the two sources of defaults, the initialisers of the class and SetDefaults,
// drifting apart. A new field has to get the same value in both.
TEST_F(QvConfigTest, StaticDefaultsMatchSetDefaults) {
    // The global object was filled at static initialisation; SetUp ran SetDefaults
    // again, so compare a fresh constant-initialised object with it.
    static constinit QvConfigSystem fresh;
    // Compares raw bytes, including those behind the terminator of each character array.
    // SetDefaults therefore has to clear the arrays fully: after a long LocalLanguage from another
    // test, copying just "English" would leave old letters behind and fail here.
    EXPECT_EQ(std::memcmp(&fresh, &QvConfig, sizeof(QvConfigSystem)), 0);
    EXPECT_TRUE(fresh.EnableErrorMessages);
    EXPECT_EQ(fresh.VirtualScreenScaleX, 1.0f);
    EXPECT_EQ(fresh.VirtualScreenScaleY, 1.0f);
    EXPECT_EQ(std::u16string(fresh.ScreenShotDir), u"ScreenShots/");
    EXPECT_STREQ(fresh.AssetDir, "Assets/");
    EXPECT_STREQ(fresh.ConfigExt, ".cfg");
    EXPECT_EQ(fresh.MaxViewerSkelBones, 160);
    EXPECT_EQ(fresh.MaxViewerSkel2DBones, 0);
}

// Text read into QvConfig and saved again has to come out unchanged, and a second round has to
// give the same bytes. The edits cover fractions, a string, a negative number and the largest
// 32-bit unsigned value, which a signed parse couldn't hold.
TEST_F(QvConfigTest, ReadWriteReadIsStable) {
    std::string text = Golden();
    // The ASSERT inside leaves just the lambda, not the test, so after a missing line the test
    // goes on with that edit undone but is still marked as failed.
    auto set = [&text](const std::string& from, const std::string& to) {
        // Replaces the first match only. "ScreenWidth 1024" is also the tail of
        // "VirtualScreenWidth 1024", so this relies on the plain key standing earlier in the
        // reference; the ratio checked at the end would be different otherwise.
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    set("PanningFactor 0.10", "PanningFactor 0.25");
    set("MusicBufferLength 1.00", "MusicBufferLength 3.75");
    set("LocalLanguage English", "LocalLanguage Polski");
    set("ScreenWidth 1024", "ScreenWidth 1280");
    set("MaxAnisotropy 0", "MaxAnisotropy 4294967295");
    set("FullScreen 0", "FullScreen 1");
    set("WindowXPos 32", "WindowXPos -5");
    ASSERT_TRUE(ReadText(text));
    std::string first = WrittenFile();
    // Equality needs fractions that survive two decimals. 0.25 and 3.75 do, while a value like
    // 0.125 could not come back unchanged.
    EXPECT_EQ(first, text);
    // Wipes the values from memory, so the second read has to take them from the saved file
    // instead of finding them still in place.
    QvConfig.SetDefaults();
    ASSERT_TRUE(QvConfig.ReadConfigFile("System"));
    EXPECT_EQ(WrittenFile(), first);
    EXPECT_EQ(QvConfig.MaxAnisotropy, 4294967295u);
    // Nothing here calls CalcVirtualScreenConstants, so the scale of 1.25 shows that
    // ReadConfigFile derives it from the sizes it has read.
    EXPECT_EQ(QvConfig.VirtualScreenScaleX, 1280.0f / 1024.0f);
}

// The key is given in lower case but is expected back in the reference spelling, since saving uses
// the class's own key names and not those of the file that was read.
TEST_F(QvConfigTest, OneKeyFileChangesOnlyThatKey) {
    ASSERT_TRUE(ReadText("fullscreen 1\n"));
    std::string expected = Golden();
    // 12 is the length of "FullScreen 0", so exactly the old entry is swapped and its line ending
    // stays.
    expected.replace(expected.find("FullScreen 0"), 12, "FullScreen 1");
    EXPECT_EQ(WrittenFile(), expected);
    EXPECT_TRUE(m_Boxes.empty());
}

// A value that can't be parsed overwrites the field with zero, false or an empty string instead of
// leaving the default. WindowBorder shows this best: its default is true, yet "yes" turns it off.
TEST_F(QvConfigTest, BadValuesStoreZeroAndAreReported) {
    struct Case {
        const char* szLine;
        const char* szReport;
        // Takes no argument because it looks at the global QvConfig, which has to hold the result
        // of the current case when it is called.
        std::function<bool()> check;
    };
    // 99999999999 is made of digits but exceeds the int range, and "-" is a sign with no digits;
    // both count as bad, just like plain words. Booleans are numeric too, so "True" is rejected.
    const Case cases[] = {
        {"FullScreen True", "[QvConfig] (ReadBool) Bad value \"True\"", [] { return !QvConfig.FullScreen; }},
        {"WindowBorder yes", "[QvConfig] (ReadBool) Bad value \"yes\"", [] { return !QvConfig.WindowBorder; }},
        {"ScreenWidth wide", "[QvConfig] (ReadInt) Bad value \"wide\"", [] { return QvConfig.ScreenWidth == 0; }},
        {"ScreenHeight 99999999999", "[QvConfig] (ReadInt) Bad value \"99999999999\"",
         [] { return QvConfig.ScreenHeight == 0; }},
        {"MaxAnisotropy -", "[QvConfig] (ReadInt) Bad value \"-\"", [] { return QvConfig.MaxAnisotropy == 0; }},
        {"PanningFactor loud", "[QvConfig] (ReadFloat) Bad value \"loud\"",
         [] { return QvConfig.PanningFactor == 0.0f; }},
        // A key without a value counts as a bad (empty) value.
        {"DesiredFPS", "[QvConfig] (ReadInt) Bad value \"\"", [] { return QvConfig.DesiredFPS == 0; }},
        {"LocalLanguage", "[QvConfig] (ReadString) Bad string \"\"", [] { return QvConfig.LocalLanguage[0] == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szLine);
        // SetUp runs once for the whole loop, so each case has to restore the defaults and drop
        // the old messages itself.
        QvConfig.SetDefaults();
        m_Boxes.clear();
        // The second line shows that a bad value doesn't end the read. For a key with no value it
        // also shows that the parser stays on its own line and doesn't swallow "RefreshRate" as
        // the missing value.
        ASSERT_TRUE(ReadText(std::string(c.szLine) + "\nRefreshRate 60\n"));
        EXPECT_TRUE(c.check());
        EXPECT_TRUE(Reported(c.szReport));
        EXPECT_EQ(QvConfig.RefreshRate, 60); // reading goes on
    }
}

// Numbers are taken from the longest valid prefix and the rest is ignored without a message.
// "+800px" gives 800, ".5e1" is 0.5 times 10 and gives 5, and "2,5" stops at the comma and gives
// 2.
TEST_F(QvConfigTest, NumbersAreReadAsScanfReadsThem) {
    ASSERT_TRUE(ReadText("ScreenWidth +800px\nZBufferDepth -16\nPanningFactor .5e1\nMusicBufferLength 2,5\n"));
    EXPECT_EQ(QvConfig.ScreenWidth, 800);
    EXPECT_EQ(QvConfig.ZBufferDepth, -16);
    EXPECT_EQ(QvConfig.PanningFactor, 5.0f);
    EXPECT_EQ(QvConfig.MusicBufferLength, 2.0f);
    EXPECT_TRUE(m_Boxes.empty());
}

// Lines whose first character is '*', '[' or ']' are skipped silently. The test depends on the
// header being indented: with leading spaces it is no longer skipped and its first token is looked
// up like any key.
TEST_F(QvConfigTest, SpacedSectionHeaderIsLookedUpAsAKey) {
    const std::string text = "* comment\n[GRAPHICS]\n  [GRAPHICS]\n]junk 5\nScreenWidth 800\n";
    ASSERT_TRUE(ReadText(text));
    // Comparing the whole list proves that the indented header is the sole line to raise a
    // message; the comment, the flush header and the "]junk" line raise none.
    EXPECT_EQ(m_Boxes, std::vector<std::string>{"[QvConfig] (ReadConfigFile) Token \"[GRAPHICS]\" (in File \"System\") unknown!"});
    EXPECT_EQ(QvConfig.ScreenWidth, 800);

    QvConfig.SetDefaults();
    // Has to follow SetDefaults, which turns the messages back on. With them off the unknown token
    // is still passed over and the ScreenWidth line after it still takes effect.
    QvConfig.EnableErrorMessages = false;
    m_Boxes.clear();
    ASSERT_TRUE(ReadText(text));
    EXPECT_TRUE(m_Boxes.empty());
    EXPECT_EQ(QvConfig.ScreenWidth, 800);
}

// Later lines win regardless of case, so 800 and 640 give way to 1152. The input also covers a tab
// as separator, carriage returns that must not stick to the value, and extra words after it, none
// of which raise a message.
TEST_F(QvConfigTest, RepeatedKeyTakesTheLastValue) {
    ASSERT_TRUE(ReadText("ScreenWidth 800\r\nSCREENWIDTH 640\r\nscreenwidth\t1152   trailing words\r\n"));
    EXPECT_EQ(QvConfig.ScreenWidth, 1152);
    EXPECT_TRUE(m_Boxes.empty());
}

TEST_F(QvConfigTest, LongLinesAndTokensAreCut) {
    // The part of a line beyond 511 characters is not read as a line of its own.
    std::string text = "*" + std::string(530, 'x') + " FullScreen 1\n";
    // Tokens are cut to 31 characters; the rest of a token is not the value.
    text += "LocalLanguage " + std::string(40, 'L') + "\n";
    // The key has 12 + 30 = 42 characters and is cut to 31, which leaves "ScreenHeight" plus 19
    // letters H. That matches no key, so the 5 is not stored and the message shows the shortened
    // token.
    text += "ScreenHeight" + std::string(30, 'H') + " 5\n";
    ASSERT_TRUE(ReadText(text));
    // The comment line has 531 characters before " FullScreen 1", beyond the limit of 511. Were
    // the remainder handed out as a new line, the setting hidden in it could take effect.
    EXPECT_FALSE(QvConfig.FullScreen);
    EXPECT_EQ(std::string(QvConfig.LocalLanguage), std::string(31, 'L'));
    EXPECT_EQ(QvConfig.ScreenHeight, 768);
    // A single message means that the dropped tails of the long line and of the long language name
    // were not looked up as keys.
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes[0], "[QvConfig] (ReadConfigFile) Token \"ScreenHeight" + std::string(19, 'H') +
                              "\" (in File \"System\") unknown!");
}

// A missing file is a normal case: the caller gets false and a line in the log, but no box is
// shown to the user.
TEST_F(QvConfigTest, MissingFileKeepsDefaultsAndOnlyLogs) {
    EXPECT_FALSE(QvConfig.ReadConfigFile("Nowhere"));
    EXPECT_TRUE(m_Boxes.empty());
    // Matches the entire log, so the failed open has to add exactly one line and nothing else may
    // be logged before it in this test.
    EXPECT_EQ(ReadFileBytes(m_Dir / "DebugOutput.txt"),
              "[QvConfig] (ReadConfigFile) File \"Nowhere\" could not be opened!\n");
    EXPECT_EQ(WrittenFile(), Golden());
}

// Covers the two stages at which saving can fail, each with its own message: the file can't be
// created at all, or it is complete but can't be moved to its final name.
TEST_F(QvConfigTest, WriteFailureIsReportedAndLeavesNoFile) {
    EXPECT_FALSE(QvConfig.WriteConfigFile("NoSuchFolder/System"));
    EXPECT_TRUE(Reported("[QvConfig] (WriteConfigFile) File \"NoSuchFolder/System\" could not be opened!"));

    // A rename that cannot happen (a folder stands in the way) keeps nothing half-written.
    std::filesystem::create_directory(m_Dir / "Blocked.cfg");
    // The content keeps the folder from being removed or replaced as an empty one, so the final
    // step of the save has to fail.
    std::filesystem::create_directory(m_Dir / "Blocked.cfg" / "inside");
    m_Boxes.clear();
    EXPECT_FALSE(QvConfig.WriteConfigFile("Blocked"));
    EXPECT_TRUE(Reported("[QvConfig] (WriteConfigFile) File \"Blocked\" could not be written!"));
    // After the failed move the temporary file has to be deleted as well, not just reported.
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "Blocked.cfg.tmp"));
}

// Old content must neither survive behind the new text nor be appended to; any leftover asterisk
// would break the comparison.
TEST_F(QvConfigTest, RewriteReplacesTheOldFileWhole) {
    WriteFileBytes(m_Dir / "System.cfg", std::string(5000, '*'));
    EXPECT_EQ(WrittenFile(), Golden());
}

// The scales are screen size divided by virtual size, here 1600 / 1024 = 1.5625 and 900 / 768 =
// 1.171875. A zero virtual size raises a message and leaves both scales as they were, which avoids
// a division by zero.
TEST_F(QvConfigTest, ZeroVirtualSizeKeepsTheScales) {
    QvConfig.ScreenWidth = 1600;
    QvConfig.ScreenHeight = 900;
    // A nonzero start value makes it visible that the calculation also resets the offset.
    QvConfig.VirtualScreenOffsetX = 12.0f;
    QvConfig.CalcVirtualScreenConstants();
    EXPECT_EQ(QvConfig.VirtualScreenOffsetX, 0.0f);
    EXPECT_EQ(QvConfig.VirtualScreenScaleX, 1600.0f / 1024.0f);
    EXPECT_EQ(QvConfig.VirtualScreenScaleY, 900.0f / 768.0f);

    // The read itself succeeds and stores the sizes; just the derived scales are held back, so
    // they still reflect the earlier width of 1600 and not 800.
    ASSERT_TRUE(ReadText("VirtualScreenWidth 0\nScreenWidth 800\n"));
    EXPECT_EQ(QvConfig.VirtualScreenScaleX, 1600.0f / 1024.0f);
    EXPECT_EQ(QvConfig.VirtualScreenScaleY, 900.0f / 768.0f);
    EXPECT_TRUE(Reported("[QvConfig] (CalcVirtualScreenConstants) VirtualScreenWidth is zero!"));

    m_Boxes.clear();
    // Here the width alone would be valid and give 800 / 800 = 1. That X stays at 1.5625 shows
    // that both sizes are checked before either scale is stored.
    ASSERT_TRUE(ReadText("VirtualScreenWidth 800\nVirtualScreenHeight 0\n"));
    EXPECT_EQ(QvConfig.VirtualScreenScaleX, 1600.0f / 1024.0f);
    EXPECT_TRUE(Reported("[QvConfig] (CalcVirtualScreenConstants) VirtualScreenHeight is zero!"));
}

// With scales of 2048 / 1024 = 2 and 1152 / 768 = 1.5, positions add the offset before scaling:
// (412 + 100) * 2 = 1024. The way back divides first and then subtracts: 1024 / 2 - 100 = 412.
// Widths and heights are scaled without the offset, so 10 becomes 20 and 15.
TEST_F(QvConfigTest, VirtualScreenConversions) {
    QvConfig.ScreenWidth = 2048;
    QvConfig.ScreenHeight = 1152;
    QvConfig.CalcVirtualScreenConstants();
    // Must be set after CalcVirtualScreenConstants, which would put it back to zero.
    QvConfig.VirtualScreenOffsetX = 100.0f;
    EXPECT_EQ(QvConfig.VirtualToScreenX(412.0f), 1024.0f);
    EXPECT_EQ(QvConfig.VirtualToScreenY(384.0f), 576.0f);
    EXPECT_EQ(QvConfig.VirtualToScreenWidth(10.0f), 20.0f);
    EXPECT_EQ(QvConfig.VirtualToScreenHeight(10.0f), 15.0f);
    EXPECT_EQ(QvConfig.ScreenToVirtualX(1024.0f), 412.0f);
    EXPECT_EQ(QvConfig.ScreenToVirtualY(576.0f), 384.0f);
}

// The four lookups take a kind name in any case and return null where the kind has no such entry:
// Sound has no instance folder, Camera no type folder, and an unknown name gets null from all
// four. Several interface kinds share the GUI folder but keep their own extensions.
TEST_F(QvConfigTest, AssetKindFoldersAndExtensions) {
    struct Case {
        const char* szKind;
        const char* szTypeDir;
        const char* szInstDir;
        const char* szTypeExt;
        const char* szInstExt;
    };
    const Case cases[] = {
        {"Sound", "Sound/", nullptr, ".wav", nullptr},
        {"sprite", "Sprite/", "Sprite/", ".spr", ".spri"},
        {"StaticText", "GUI/", "GUI/", ".stt", ".stti"},
        {"ListBox", "GUI/", nullptr, ".lbx", nullptr},
        {"Mouse", "GUI/", nullptr, ".mou", nullptr},
        {"Camera", nullptr, "Camera/", nullptr, ".cam"},
        {"Material", nullptr, "Material/", nullptr, ".mtl"},
        {"LightGlare", "LightGlare/", "LightGlare/", ".lgl", ".lgli"},
        {"PhysicsScene", "PhysicsScene/", nullptr, ".phs", nullptr},
        {"Effect", "Effect/", nullptr, ".fx", nullptr},
        {"Nonsense", nullptr, nullptr, nullptr, nullptr},
    };
    // Two nulls count as equal and a null never equals a string. The null tests have to come first
    // because building a std::string from a null pointer is undefined.
    auto same = [](const char* a, const char* b) { return (!a && !b) || (a && b && std::string(a) == b); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szKind);
        EXPECT_TRUE(same(QvConfig.TypeDir(c.szKind), c.szTypeDir));
        EXPECT_TRUE(same(QvConfig.InstDir(c.szKind), c.szInstDir));
        EXPECT_TRUE(same(QvConfig.TypeExt(c.szKind), c.szTypeExt));
        EXPECT_TRUE(same(QvConfig.InstExt(c.szKind), c.szInstExt));
    }
    EXPECT_STREQ(QvConfig.AnimInstExt, ".anmi");
    EXPECT_STREQ(QvConfig.AnimAuxExt, ".aux");
    EXPECT_STREQ(QvConfig.EditBoxInstDir, "GUI/");
    EXPECT_STREQ(QvConfig.Line2DTypeExt, ".lin2");
    // The lookup hands out the fields themselves.
    std::strcpy(QvConfig.EffectTypeExt, ".fxo");
    // The new extension becomes visible through a lookup by name, here in lower case, so callers
    // see later changes to a field. The edit stays in the global object until the next
    // SetDefaults.
    EXPECT_STREQ(QvConfig.TypeExt("effect"), ".fxo");
}

// Under a locale with a decimal comma, the C library would stop reading "0.25" at the point and
// would print "0,25". Config files have to stay portable between machines, so both directions are
// checked with such a locale active.
TEST_F(QvConfigTest, NumbersIgnoreTheUserLocale) {
    // The spelling of locale names differs between systems and few may be installed. setlocale
    // returns null for one it can't set, so the loop keeps the first that works.
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"};
    const char* chosen = nullptr;
    for (const char* n : names)
        if (std::setlocale(LC_ALL, n)) {
            chosen = n;
            break;
        }
    // With no such locale the test would pass without proving anything, so it is marked as skipped
    // instead.
    if (!chosen) GTEST_SKIP() << "no locale with a decimal comma installed";
    ASSERT_TRUE(ReadText("PanningFactor 0.25\n"));
    EXPECT_EQ(QvConfig.PanningFactor, 0.25f);
    // The file has to be saved before the locale is put back, or the writing side would run under
    // "C". The locale belongs to the whole process, so leaving it changed would affect the tests
    // that follow.
    std::string written = WrittenFile();
    std::setlocale(LC_ALL, "C");
    EXPECT_NE(written.find("PanningFactor 0.25\n"), std::string::npos);
}

} // namespace
