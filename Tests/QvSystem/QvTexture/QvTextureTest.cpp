// Textures on the null device: loading with header sizes and power-of-two
// surfaces, shared Types, the header readers, targets across a device reset,
// locks, and the bump and normal map conversions.
#include <gtest/gtest.h>

#include <cstring>

#include "Platform/Graphics/Image/ImageFile.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvTexture/TextureFiles.h"

using namespace Platform::Graphics;
using namespace TextureFiles;

namespace {

// The fixture starts the null device with loading enabled and gives the tests paths and pixel
// access. Tests write image files under Assets/Texture, load them by name through the global
// QvTexture, and look at the Type's fields, the surfaces behind it and the collected messages. The
// file extension is not part of the name: it comes from QvConfig.TextureTypeExt, which some tests
// change before loading.
class QvTextureTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        QvTexture.m_bLoadEnable = true;
        ASSERT_TRUE(Init());
        // Messages from starting the device are dropped, so a test can demand that the list is
        // empty or holds one exact line.
        m_Messages.clear();
    }
    void TearDown() override {
        // Textures belong to the device, so the Types are released before the base fixture takes
        // it down.
        QvTexture.ReleaseAllTypes();
        GraphicsFixture::TearDown();
    }
    static std::string PathOf(const char* name, const char* ext = ".tga") {
        return std::string("Assets/Texture/") + name + ext;
    }
    static uint32_t Pixel(const QvTextureType* t, uint32_t x, uint32_t y, uint32_t level = 0) {
        // The top byte is cut off because the loaded format, X8R8G8B8, gives it no meaning.
        return ReadPixel(t->m_pTex->m_Levels[level], x, y) & 0xFFFFFF;
    }
};

TEST_F(QvTextureTest, ATGAKeepsItsOwnSizeOnAPowerOfTwoSurfaceWithAFullChain) {
    WriteTGA(PathOf("Pitch"), 300, 200);
    QvTextureType* t = nullptr;
    ASSERT_TRUE(QvTexture.LoadType(t, "Pitch", true)) << AllMessages();
    EXPECT_TRUE(t->m_bLoaded);
    EXPECT_EQ(t->m_uWidth, 300u);
    EXPECT_EQ(t->m_uHeight, 200u);
    // The next powers of two above 300 and 200. Width and height keep the image's own size, so
    // code that needs texture coordinates or pitch has to use the surface values.
    EXPECT_EQ(t->m_uSurfaceWidth, 512u);
    EXPECT_EQ(t->m_uSurfaceHeight, 256u);
    EXPECT_EQ(t->m_eFormat, FMT_X8R8G8B8);
    EXPECT_EQ(t->m_iPitch, 512 * 4);
    EXPECT_EQ(t->m_pTex->GetLevelCount(), 10u); // 512 x 256 down to 1 x 1
    // The image is scaled over the whole surface: its quarters stay quarters.
    EXPECT_EQ(Pixel(t, 10, 10), 0xFFFF40u);
    // The image is stretched, not placed in a corner: x = 500 is beyond the image's 300 columns
    // and still shows its right half.
    EXPECT_EQ(Pixel(t, 500, 10), 0x00FF40u);
    EXPECT_EQ(Pixel(t, 10, 250), 0xFF0040u);
    // Level 8 has one row, in which top and bottom run together. The green, which tells top from
    // bottom, is masked out, and red and blue are compared.
    EXPECT_EQ(Pixel(t, 1, 0, 8) & 0xFF00FFu, 0x000040u); // level 8 is 2 x 1: the right half
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();

    QvTextureType* flat = nullptr;
    WriteTGA(PathOf("Flat"), 16, 16);
    ASSERT_TRUE(QvTexture.LoadType(flat, "Flat", false));
    EXPECT_EQ(flat->m_pTex->GetLevelCount(), 1u);
}

TEST_F(QvTextureTest, ASharedNameCountsReferencesAndADifferingMipRequestIsRefused) {
    WriteTGA(PathOf("Logo"), 32, 32);
    QvTextureType *a = nullptr, *b = nullptr, *c = nullptr;
    ASSERT_TRUE(QvTexture.LoadType(a, "Logo", true));
    // Names compare without case, so this finds the Type loaded as "Logo" and adds a reference
    // instead of loading again.
    ASSERT_TRUE(QvTexture.LoadType(b, "LOGO", true));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->m_iRefs, 2);
    // The refusal still hands out the existing Type and counts a reference for it. A caller has to
    // release the Type even after this false, which is why three releases are needed below.
    EXPECT_FALSE(QvTexture.LoadType(c, "Logo", false));
    EXPECT_EQ(c, a);
    EXPECT_EQ(a->m_iRefs, 3);
    EXPECT_TRUE(HasMessage("[QvTexture] (LoadType) Type \"Logo\" has differing request for MIP mapping! (Existing "
                           "MIPMap = 1 Requested MIPMap = 0)"))
        << AllMessages();
    EXPECT_EQ(QvTexture.m_iTypeCount, 1);
    // The Type leaves the list with the last of its three references, not before.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(a->Release());
    EXPECT_EQ(QvTexture.m_iTypeCount, 0);
}

TEST_F(QvTextureTest, OnlyAnImageWhoseHeaderIsReadLoadsAndKeepsTheHeaderSize) {
    struct Case {
        const char* szName;
        const char* szExt;
        uint32_t uWidth, uHeight;
        bool bLoads;
        bool bNoSOF0;
    };
    // Extensions compare without case. A file whose header cannot be read
    // (a progressive JPEG, a kind without a header reader) never reaches the
    // decoder.
    ASSERT_TRUE(WriteWithFreeImage(PathOf("Base", ".jpg"), 40, 24, FIF_JPEG, JPEG_QUALITYSUPERB | JPEG_BASELINE));
    ASSERT_TRUE(WriteWithFreeImage(PathOf("Prog", ".jpg"), 48, 20, FIF_JPEG, JPEG_QUALITYSUPERB | JPEG_PROGRESSIVE));
    ASSERT_TRUE(WriteWithFreeImage(PathOf("Shot", ".png"), 30, 10, FIF_PNG, 0));
    WriteTGA(PathOf("Upper", ".TGA"), 20, 12);
    WriteDDS(PathOf("Board", ".dds"), 64, 16);
    // Sizes of 0 mark the files whose header is not read. The JPEG reader takes only a baseline
    // frame, so the progressive file adds its own message, while the PNG fails without one.
    const Case cases[] = {
        {"Base", ".jpg", 40, 24, true, false},   {"Prog", ".jpg", 0, 0, false, true},
        {"Shot", ".png", 0, 0, false, false},    {"Upper", ".TGA", 20, 12, true, false},
        {"Board", ".dds", 64, 16, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        m_Messages.clear();
        // The setting is global and read at load time, so it has to be set before each LoadType.
        std::strcpy(QvConfig.TextureTypeExt, c.szExt);
        QvTextureType* t = nullptr;
        ASSERT_EQ(QvTexture.LoadType(t, c.szName, true), c.bLoads) << AllMessages();
        // The Type is there after a failed load too, with width and height 0.
        EXPECT_EQ(t->m_uWidth, c.uWidth);
        EXPECT_EQ(t->m_uHeight, c.uHeight);
        // The surface is rounded up from the header's width: 40 becomes 64, 20 becomes 32, and 64
        // stays.
        if (c.bLoads) EXPECT_EQ(t->m_uSurfaceWidth, NextPowerOfTwo(c.uWidth));
        else EXPECT_TRUE(HasMessage(std::string("[QvTexture] (Type Load) Type \"") + c.szName + "\" load failed!"));
        EXPECT_EQ(HasMessage("[QvJPGFile] (ReadHeader) No SOF0 block encountered!"), c.bNoSOF0) << AllMessages();
    }
}

namespace {

// Both file kinds store the low byte first. Writing byte by byte keeps the test files the same
// whatever the machine's own order.
void PutLe16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back((uint8_t)v);
    out.push_back((uint8_t)(v >> 8));
}

std::vector<uint8_t> TgaHeader(uint8_t type, uint16_t width, uint16_t height, uint8_t depth, uint8_t mapType = 0,
                               uint16_t mapLength = 0, uint8_t mapEntry = 0) {
    // The leading 0 is the length of the ID field, so the colour map or the pixels follow straight
    // after the 18 header bytes. The cases below count their sizes from there.
    std::vector<uint8_t> b = {0, mapType, type};
    PutLe16(b, 0);
    PutLe16(b, mapLength);
    b.push_back(mapEntry);
    for (int i = 0; i < 2; ++i) PutLe16(b, 0);
    PutLe16(b, width);
    PutLe16(b, height);
    b.push_back(depth);
    b.push_back(0x20);
    return b;
}

// A DDS header of 128 bytes: 4CC (DXT) or RGB pixels of the given bits.
std::vector<uint8_t> DdsHeader(uint32_t width, uint32_t height, const char* fourCC, uint32_t bits) {
    std::vector<uint8_t> b;
    PutLe32(b, 0x20534444);
    PutLe32(b, 124);
    PutLe32(b, 0x1 | 0x2 | 0x4 | 0x1000);
    // Height comes before width in this header.
    PutLe32(b, height);
    PutLe32(b, width);
    for (int i = 0; i < 14; ++i) PutLe32(b, 0);
    PutLe32(b, 32);
    // The flag and the next value go together: a 4CC for compressed pixels, or 0 with the bit
    // count for plain RGB. A null fourCC chooses RGB.
    PutLe32(b, fourCC ? 0x4 : 0x40);
    // The first letter goes into the lowest byte, so the four letters stand in the file in reading
    // order.
    PutLe32(b, fourCC ? (uint32_t)fourCC[0] | fourCC[1] << 8 | fourCC[2] << 16 | (uint32_t)fourCC[3] << 24 : 0);
    PutLe32(b, bits);
    // These fill the header up: 5 + 14 + 4 + 9 = 32 values of 4 bytes, or 128 bytes.
    for (int i = 0; i < 9; ++i) PutLe32(b, 0);
    return b;
}

// Brings a header up to an exact file size with filler. The size is that of the whole file and not
// of the added part, so callers write sums such as 18 + 24.
std::vector<uint8_t> Padded(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size, 0x11);
    return bytes;
}

// Appends chosen bytes where the content matters, such as run-length packets or palette indices,
// and not just the size.
std::vector<uint8_t> Then(std::vector<uint8_t> bytes, const std::vector<uint8_t>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

} // namespace

// Found by fuzzing: the decoder was handed any file. A crafted 134-byte DDS
// overflowed a heap buffer inside it, and a 92-byte TGA declaring 50431 x
// 5856 pixels took seconds and gigabytes. Now the header is held to the
// device's largest texture and to the pixel data it promises.
TEST_F(QvTextureTest, AHeaderPromisingMoreThanTheFileOrTheDeviceHoldsIsRefusedBeforeTheDecoder) {
    struct Case {
        const char* szName;
        const char* szExt;
        std::vector<uint8_t> Bytes;
        bool bLoads;
    };
    // Most refused files miss by little. A 4 x 2 image of 24 bits needs 24 bytes, so 24 load and
    // 23 do not. An 8 x 4 DXT image has two blocks: 16 bytes for DXT1, 32 for DXT5, so 31 are
    // short. DXT1 at 2 x 3 still needs one block of 8 bytes and the crafted file has 6. WideTGA
    // holds all its pixels and fails on the width alone. The two 0xFF packets of RunsTGA cover
    // exactly its 256 pixels, yet run-length files are refused as a kind.
    const Case cases[] = {
        {"CraftedDDS", ".dds", Padded(DdsHeader(2, 3, "DXT1", 0), 134), false},
        {"HugeTGA", ".tga", Padded(TgaHeader(10, 50431, 5856, 24), 92), false},
        {"WideTGA", ".tga", Padded(TgaHeader(2, 4097, 1, 24), 18 + 4097 * 3), false}, // the null device takes 4096
        {"TGA", ".tga", Padded(TgaHeader(2, 4, 2, 24), 18 + 24), true},
        {"ShortTGA", ".tga", Padded(TgaHeader(2, 4, 2, 24), 18 + 23), false},
        // Found by the fuzz target: on run-length data the decoder read past
        // its buffer, with packets short of the image and with exact ones.
        {"FewRunsTGA", ".tga", Then(TgaHeader(10, 8, 8, 16), {0x90, 0x00, 0x20}), false},
        {"RunsTGA", ".tga", Then(TgaHeader(10, 16, 16, 32), {0xFF, 1, 2, 3, 4, 0xFF, 5, 6, 7, 8}), false},
        {"MapLengthWithoutMapTGA", ".tga", Padded(TgaHeader(2, 2, 2, 24, 0, 0x7400, 0), 18 + 12), false},
        {"MappedTGA", ".tga", Then(Padded(TgaHeader(1, 2, 2, 8, 1, 4, 24), 18 + 12), {0, 1, 2, 3}), true},
        {"BigMapTGA", ".tga", Padded(TgaHeader(1, 2, 2, 8, 1, 300, 24), 18 + 900 + 4), false},
        {"OddKindTGA", ".tga", Padded(TgaHeader(4, 2, 2, 8), 18 + 64), false},
        {"DXT1", ".dds", Padded(DdsHeader(8, 4, "DXT1", 0), 128 + 16), true},
        {"ShortDXT5", ".dds", Padded(DdsHeader(8, 4, "DXT5", 0), 128 + 31), false},
        {"OtherFourCC", ".dds", Padded(DdsHeader(8, 4, "ATI2", 0), 128 + 64), false},
        {"ShortRGB", ".dds", Padded(DdsHeader(3, 3, nullptr, 24), 128 + 26), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        m_Messages.clear();
        std::strcpy(QvConfig.TextureTypeExt, c.szExt);
        WriteBytes(PathOf(c.szName, c.szExt), c.Bytes);
        QvTextureType* t = nullptr;
        // Loaded without mip levels, so the result depends on the file and not on building a
        // chain.
        EXPECT_EQ(QvTexture.LoadType(t, c.szName, false), c.bLoads) << AllMessages();
        if (!c.bLoads) {
            // The whole list is compared, so any further message from a later stage of loading
            // would fail the case.
            EXPECT_EQ(m_Messages, std::vector<std::string>{std::string("[QvTexture] (Type Load) Type \"") + c.szName +
                                                            "\" load failed!"});
            EXPECT_EQ(t->m_pTex, nullptr);
        }
    }
}

TEST_F(QvTextureTest, AMissingOrBrokenFileLeavesTheTypeListedAndUnloaded) {
    QvTextureType* t = nullptr;
    EXPECT_FALSE(QvTexture.LoadType(t, "Nowhere", true));
    // The Type stays in the list after a failed load and is handed back, so callers can hold it
    // and must test m_bLoaded or m_pTex before drawing with it.
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->m_bLoaded);
    EXPECT_EQ(t->m_pTex, nullptr);
    EXPECT_TRUE(HasMessage("[QvTexture] (Type Load) Type \"Nowhere\" load failed!")) << AllMessages();
    // A header cut short never reaches the decoder.
    WriteBytes(PathOf("Short"), {0, 0, 2, 0, 0});
    QvTextureType* s = nullptr;
    EXPECT_FALSE(QvTexture.LoadType(s, "Short", true));
    EXPECT_TRUE(HasMessage("[QvTexture] (Type Load) Type \"Short\" load failed!"));
    // Both failed Types count, since failing to load does not remove them.
    EXPECT_EQ(QvTexture.m_iTypeCount, 2);
    // While loading is off, a Load only marks the Type.
    QvTexture.m_bLoadEnable = false;
    QvTextureType* off = nullptr;
    EXPECT_TRUE(QvTexture.LoadType(off, "AlsoNowhere", true));
    // m_bLoaded therefore does not promise a texture: with loading off it is true while m_pTex is
    // null, even for a name without a file.
    EXPECT_TRUE(off->m_bLoaded);
    EXPECT_EQ(off->m_pTex, nullptr);
    QvTexture.m_bLoadEnable = true;
}

TEST_F(QvTextureTest, TheJPEGReaderWalksSegmentsAndChecksTheirLengths) {
    struct Case {
        const char* szWhat;
        std::vector<uint8_t> Bytes;
        bool bFound;
        const char* szMessage;
        uint16_t uWidth, uHeight;
    };
    // Lengths are stored high byte first and include their own two bytes, so 0x0004 leaves two
    // bytes to skip. In the frame block the height comes before the width: 01 02 03 04 means
    // 0x0102 high and 0x0304 wide. A length of 0 could not move the reader on and is invalid. The
    // scan and the end marker both stop the search, so the well-formed frame placed after the end
    // marker must not be found.
    const Case cases[] = {
        {"baseline after an APP0 block",
         {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0xAA, 0xBB, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x01, 0x02, 0x03, 0x04},
         true, nullptr, 0x0304, 0x0102},
        {"fill bytes before the frame", {0xFF, 0xD8, 0xFF, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x10, 0x00, 0x20},
         true, nullptr, 0x20, 0x10},
        {"a block that is not a marker", {0xFF, 0xD8, 0x12, 0x34, 0x00, 0x04}, false,
         "[QvJPGFile] (ReadHeader) Invalid block encountered!", 0, 0},
        {"a length below its own two bytes", {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x00, 0xFF, 0xC0}, false,
         "[QvJPGFile] (ReadHeader) Invalid block encountered!", 0, 0},
        {"a length past the end", {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xF0, 0x00}, false,
         "[QvJPGFile] (ReadHeader) No SOF0 block encountered!", 0, 0},
        {"a cut-off frame", {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08}, false,
         "[QvJPGFile] (ReadHeader) Invalid block encountered!", 0, 0},
        {"the scan before any frame", {0xFF, 0xD8, 0xFF, 0xC2, 0x00, 0x02, 0xFF, 0xDA, 0x00, 0x02, 0x55, 0x66}, false,
         "[QvJPGFile] (ReadHeader) No SOF0 block encountered!", 0, 0},
        {"the end of the image", {0xFF, 0xD8, 0xFF, 0xD9, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x10, 0x00, 0x20},
         false, "[QvJPGFile] (ReadHeader) No SOF0 block encountered!", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        m_Messages.clear();
        WriteBytes("fixture.jpg", c.Bytes);
        FILE* file = std::fopen("fixture.jpg", "rb");
        // A new reader for each case, so a size found earlier cannot make a later case pass.
        QvJPGFileSystem jpg;
        EXPECT_EQ(jpg.ReadHeader(file), c.bFound);
        std::fclose(file);
        if (c.bFound) {
            EXPECT_EQ(jpg.m_uWidth, c.uWidth);
            EXPECT_EQ(jpg.m_uHeight, c.uHeight);
            EXPECT_TRUE(m_Messages.empty()) << AllMessages();
        } else {
            EXPECT_TRUE(HasMessage(c.szMessage)) << AllMessages();
        }
    }
}

TEST_F(QvTextureTest, TheHeadersAreWrittenAndReadFieldByField) {
    QvTGAFileSystem tga;
    // Fields of two bytes get two different bytes, so a swapped order or a field written at the
    // wrong place shows up. Fields not set here keep the constructor's values.
    tga.m_uIDLength = 1;
    tga.m_uColourMapFirst = 0x0203;
    tga.m_uWidth = 0x0506;
    tga.m_uHeight = 0x0708;
    tga.m_uPixelDepth = 32;
    FILE* file = std::fopen("header.tga", "wb");
    ASSERT_TRUE(tga.WriteHeader(file));
    ASSERT_TRUE(tga.WriteFooter(file));
    std::fclose(file);
    std::string bytes = TestSupport::ReadFileBytes("header.tga");
    // 18 bytes of header and 26 of footer.
    ASSERT_EQ(bytes.size(), 18u + 26u);
    EXPECT_EQ((uint8_t)bytes[3], 0x03);
    EXPECT_EQ((uint8_t)bytes[4], 0x02);
    EXPECT_EQ((uint8_t)bytes[12], 0x06);
    EXPECT_EQ((uint8_t)bytes[13], 0x05);
    // The signature starts 8 bytes into the footer, at 18 + 8 = 26. It ends in a zero byte, so the
    // expected string is built with its length of 18; without it the text would stop before that
    // byte.
    EXPECT_EQ(bytes.substr(26, 18), std::string("TRUEVISION-XFILE.\0", 18));
    file = std::fopen("header.tga", "rb");
    QvTGAFileSystem back;
    ASSERT_TRUE(back.ReadHeader(file));
    std::fclose(file);
    EXPECT_EQ(back.m_uWidth, 0x0506);
    EXPECT_EQ(back.m_uHeight, 0x0708);
    EXPECT_EQ(back.m_uColourMapFirst, 0x0203);

    QvDDSFileSystem dds;
    dds.m_uMagic = QvDDSFileSystem::c_uMagic;
    dds.m_uSize = 124;
    dds.m_uWidth = 640;
    dds.m_uHeight = 480;
    file = std::fopen("header.dds", "wb");
    ASSERT_TRUE(dds.WriteHeader(file));
    std::fclose(file);
    file = std::fopen("header.dds", "rb");
    QvDDSFileSystem ddsBack;
    // This reader takes the first five 32-bit values, from the magic number to the width, and not
    // the whole 128-byte header.
    ASSERT_TRUE(ddsBack.ReadHeader(file));
    EXPECT_FALSE(ddsBack.ReadHeader(file)); // nothing after the 20 bytes
    std::fclose(file);
    // The failed second read has left the values of the first in place; the checks below depend on
    // that.
    EXPECT_TRUE(ddsBack.IsValid());
    EXPECT_EQ(ddsBack.m_uWidth, 640u);
    EXPECT_EQ(ddsBack.m_uHeight, 480u);
}

TEST_F(QvTextureTest, ARenderTargetIsMadeAgainAfterAResetWhileLoadedTexturesKeepTheirPixels) {
    WriteTGA(PathOf("Kept"), 8, 8);
    QvTextureType *kept = nullptr, *target = nullptr;
    ASSERT_TRUE(QvTexture.LoadType(kept, "Kept", false));
    // Unlike a loaded image, a target keeps the size asked for: 96 x 40 is not rounded up to
    // powers of two.
    ASSERT_TRUE(QvTexture.CreateRenderTargetType(target, "Mirror", 96, 40, FMT_A8R8G8B8, true));
    EXPECT_EQ(target->m_uWidth, 96u);
    EXPECT_EQ(target->m_uSurfaceHeight, 40u);
    ASSERT_NE(target->m_pDepthStencilSurface, nullptr);
    target->BeginScene();
    // BeginScene binds the colour and the depth surface together, and EndScene must bring the back
    // buffer back, or later drawing would still land in the texture.
    EXPECT_EQ(Null()->CurrentRenderTarget(), target->m_pTargetSurface);
    EXPECT_EQ(Null()->CurrentDepthStencil(), target->m_pDepthStencilSurface);
    // Filled with a known colour, so the check after the reset can tell a newly made surface from
    // the old one.
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0xFFFF0000);
    target->EndScene();
    EXPECT_EQ(Null()->CurrentRenderTarget(), Null()->BackBuffer());
    EXPECT_EQ(ReadPixel(target->m_pTargetSurface, 5, 5), 0xFFFF0000u);
    // Kept to show that the loaded texture is the same object after the reset and was not read
    // from its file again.
    Texture* loadedTexture = kept->m_pTex;

    Null()->LoseDevice(true);
    ASSERT_TRUE(QvGraph9.ResetSystem()) << AllMessages();
    // The Type has to remember size, format and its wish for a depth buffer, because the reset
    // makes the target again from these without the caller's help.
    EXPECT_EQ(target->m_uWidth, 96u);
    EXPECT_EQ(target->m_uHeight, 40u);
    EXPECT_EQ(target->m_eFormat, FMT_A8R8G8B8);
    ASSERT_NE(target->m_pTargetSurface, nullptr);
    ASSERT_NE(target->m_pDepthStencilSurface, nullptr);
    SurfaceDesc desc;
    target->m_pTargetSurface->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 96u);
    EXPECT_EQ(desc.Format, FMT_A8R8G8B8);
    // Whoever draws into a target must draw again after a reset; the size survives, the picture
    // does not.
    EXPECT_EQ(ReadPixel(target->m_pTargetSurface, 5, 5), 0u); // the old contents are gone
    EXPECT_EQ(kept->m_pTex, loadedTexture);
    EXPECT_EQ(Pixel(kept, 1, 1), 0xFFFF40u);
}

TEST_F(QvTextureTest, ATargetWithoutDepthBufferDrawsWithoutOne) {
    QvTextureType* target = nullptr;
    ASSERT_TRUE(QvTexture.CreateRenderTargetType(target, "Flat", 16, 16, FMT_X8R8G8B8, false));
    EXPECT_EQ(target->m_pDepthStencilSurface, nullptr);
    target->BeginScene();
    // The depth buffer is unbound, not left over from the back buffer, whose size need not fit the
    // target. The last check shows that EndScene binds one again.
    EXPECT_EQ(Null()->CurrentDepthStencil(), nullptr);
    target->EndScene();
    EXPECT_NE(Null()->CurrentDepthStencil(), nullptr);
    // A format no target takes is refused with the creating call's name.
    QvTextureType* refused = nullptr;
    EXPECT_FALSE(QvTexture.CreateRenderTargetType(refused, "Bumpy", 16, 16, FMT_V8U8, false));
    EXPECT_TRUE(HasMessage("[QvTexture] (Type CreateRenderTarget) 'D3DXCreateTexture' (for Type \"Bumpy\") failed!"));
}

TEST_F(QvTextureTest, AWriteTargetTakesItsPixelsThroughALock) {
    QvTextureType* t = nullptr;
    ASSERT_TRUE(QvTexture.CreateWriteTargetType(t, "Kit", 20, 10, FMT_A8R8G8B8, false));
    EXPECT_EQ(t->m_uWidth, 20u);
    // 20 texels of 4 bytes. The width is not rounded up to 32 here.
    EXPECT_EQ(t->m_iPitch, 80);
    void* bits = nullptr;
    ASSERT_TRUE(t->Lock(bits, 0));
    uint32_t colour = 0xFF123456;
    // Row 3, texel 4: the row step is the pitch and the column step is 4 bytes. ReadPixel below
    // takes the same place as x = 4, y = 3.
    std::memcpy((uint8_t*)bits + 3 * t->m_iPitch + 4 * 4, &colour, 4);
    // One lock at a time: a second one fails with a message, and the first stays in force, since
    // the Unlock after it succeeds.
    EXPECT_FALSE(t->Lock(bits, 0)); // already locked
    EXPECT_TRUE(HasMessage("[QvTexture] (Type Lock) 'Tex->LockRect' (for Type \"Kit\") failed!"));
    ASSERT_TRUE(t->Unlock());
    EXPECT_EQ(ReadPixel(t->m_pTex->m_Levels[0], 4, 3), colour);
    // Each Unlock needs a Lock of its own, so the second one fails.
    EXPECT_FALSE(t->Unlock());
    EXPECT_TRUE(HasMessage("[QvTexture] (Type Unlock) 'Tex->UnlockRect' (for Type \"Kit\") failed!"));
}

// Heights in byte 0 of each texel; the other bytes must not count.
void FillHeights(QvTextureType* t, const uint8_t (&h)[4][4]) {
    void* bits = nullptr;
    ASSERT_TRUE(t->Lock(bits, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Rows are stepped by the pitch the Type reports, so the helper does not assume that
            // they follow each other without a gap.
            uint8_t* texel = (uint8_t*)bits + y * t->m_iPitch + x * 4;
            texel[0] = h[y][x];
            texel[1] = texel[2] = texel[3] = 0x77;
        }
    ASSERT_TRUE(t->Unlock());
}

// The edge values differ strongly, 255 beside 3 and 100 beside 200, so the conversions have to
// show both the wrap across the edges and differences too large for a signed byte.
const uint8_t c_Heights[4][4] = {{0, 10, 20, 30}, {5, 15, 25, 35}, {100, 0, 50, 200}, {255, 1, 2, 3}};

TEST_F(QvTextureTest, TheBumpConversionGivesWrappedDifferencesAsV8U8) {
    QvTextureType* t = nullptr;
    ASSERT_TRUE(QvTexture.CreateWriteTargetType(t, "Height", 4, 4, FMT_A8R8G8B8, false));
    FillHeights(t, c_Heights);
    ASSERT_TRUE(t->ConvertToBumpMap());
    EXPECT_EQ(t->m_eFormat, FMT_V8U8);
    // Each texel is U then V: the height minus its left neighbour, and minus the one above,
    // wrapped at the edges and cut to 8 bits. At (0, 0) the left neighbour is the 30 at the row's
    // end, so U = -30 = 0xE2. The one above is the 255 of the last row, so V = -255, which is 0x01
    // in 8 bits. Differences past a signed byte wrap and are not clamped.
    const uint8_t expected[4][8] = {
        {0xE2, 0x01, 0x0A, 0x09, 0x0A, 0x12, 0x0A, 0x1B},
        {0xE2, 0x05, 0x0A, 0x05, 0x0A, 0x05, 0x0A, 0x05},
        {0x9C, 0x5F, 0x9C, 0xF1, 0x32, 0x19, 0x96, 0xA5},
        {0xFC, 0x9B, 0x02, 0x01, 0x01, 0xD0, 0x01, 0x3B},
    };
    SurfaceDesc desc;
    t->m_pTex->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, FMT_V8U8);
    const Surface* level = t->m_pTex->m_Levels[0];
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(0, std::memcmp(level->m_Bits.data() + (size_t)y * level->m_uPitch, expected[y], 8)) << "row " << y;
}

TEST_F(QvTextureTest, TheNormalConversionKeepsTheHeightInAlpha) {
    QvTextureType* t = nullptr;
    ASSERT_TRUE(QvTexture.CreateWriteTargetType(t, "Height", 4, 4, FMT_A8R8G8B8, false));
    FillHeights(t, c_Heights);
    // The argument is the z part of the vector before it is brought to length 1: a larger value
    // gives flatter normals.
    ASSERT_TRUE(t->ConvertToNormalMap(10.0f));
    EXPECT_EQ(t->m_eFormat, FMT_A8R8G8B8);
    const Surface* level = t->m_pTex->m_Levels[0];
    // (1, 1): height 15, left 5, above 10: (-10, -5, 10) / 15.
    EXPECT_EQ(ReadPixel(level, 1, 1), QvGraph9System::PackVectorToColour(-10.0f / 15, -5.0f / 15, 10.0f / 15, 15.0f / 255));
    // Row 2, column 3 holds the height 200, and it comes back unchanged from the alpha byte.
    EXPECT_EQ(ReadPixel(level, 3, 2) >> 24, 200u);
    // A texture without 32-bit texels is refused and kept.
    ASSERT_TRUE(t->ConvertToBumpMap());
    // The pointer is kept to show that a refused conversion leaves the same texture in place and
    // not merely one of the same format.
    Texture* bump = t->m_pTex;
    EXPECT_FALSE(t->ConvertToNormalMap(1.0f));
    EXPECT_EQ(t->m_pTex, bump);
    EXPECT_EQ(t->m_eFormat, FMT_V8U8);
}

} // namespace
