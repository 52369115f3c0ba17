// Choreographies: the two values through both file forms, the text layout,
// failures and the leak report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "QvSystem/QvChoreo/QvChoreo.h"
#include "QvSystem/QvGraph9/GraphicsFixture.h"

namespace {

// Takes choreography types through create, save, release and load on real files, in binary and in
// text, and checks what reaches the disk and the message log. The base fixture must be set up
// before the asset folder is made. The two file-form flags are global state shared by the cases,
// so teardown puts both back to text and frees leftover types before the base fixture goes.
class QvChoreoTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        std::filesystem::create_directories("Assets/Choreo");
    }
    void TearDown() override {
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = false;
        QvChoreo.ReleaseAllTypes();
        GraphicsFixture::TearDown();
    }
};

TEST_F(QvChoreoTest, BothFileFormsKeepTheTwoValues) {
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        QvChoreoType* t = nullptr;
        ASSERT_TRUE(QvChoreo.CreateType(t, "Dance"));
        t->m_iValue1 = -17;
        t->m_iValue2 = 123456;
        ASSERT_TRUE(t->Save()) << AllMessages();
        EXPECT_TRUE(t->Release());
        // The type was released first, so the values have to come back from the file; the name in
        // other letter case must still find what was saved as Dance.
        ASSERT_TRUE(QvChoreo.LoadType(t, "DANCE")) << AllMessages();
        EXPECT_EQ(t->m_iValue1, -17);
        EXPECT_EQ(t->m_iValue2, 123456);
        EXPECT_EQ(t->m_pArray, nullptr);
        EXPECT_TRUE(t->Release());
    }
    // The loop ends on the binary pass, which overwrote the text file: two 4-byte ints make 8
    // bytes.
    std::ifstream in("Assets/Choreo/Dance.cho", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).size(), 8u) << "two ints in binary";
    QvConfig.WriteBinaryAssetData = false;
    QvChoreoType* t = nullptr;
    ASSERT_TRUE(QvChoreo.CreateType(t, "Text"));
    t->m_iValue1 = 3;
    t->m_iValue2 = 40;
    ASSERT_TRUE(t->Save());
    // Opened in binary so that the stream cannot translate the \r\n pairs being checked.
    std::ifstream text("Assets/Choreo/Text.cho", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(text), {}), "3\r\n40\r\n");
}

TEST_F(QvChoreoTest, FailuresAreLoggedAndAnUnfilledArrayIsFreedWithTheType) {
    QvChoreoType* t = nullptr;
    EXPECT_FALSE(QvChoreo.LoadType(t, "Missing"));
    EXPECT_TRUE(HasMessage("[QvChoreo] (Type Load) Type \"Missing\" load failed!")) << AllMessages();
    QvChoreo.DumpLeaks();
    // A failed load still hands back a type holding one reference, which is why t can be used and
    // released below.
    EXPECT_EQ(CountMessagesWith("QvChoreo Type = \"Missing\" Refs = 1 (with address 0x"), 1) << AllMessages();
    t->m_pArray = new int32_t[4]; // the sanitizer build sees it freed
    EXPECT_TRUE(t->Release());
    // Release() leaves t holding the old address; a null t would fail this check before the second
    // release is tried.
    EXPECT_FALSE(t == nullptr || QvChoreo.ReleaseType(t));
    EXPECT_EQ(CountMessagesWith("[QvChoreo] (Type Release) Release failed (with address 0x"), 1);
}

} // namespace
