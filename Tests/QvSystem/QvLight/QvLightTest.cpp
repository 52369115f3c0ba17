// Light Insts: the ".lit" file in text and binary, the device slots a light
// takes and gives back, and the slot table after a release.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "QvSystem/QvGraph9/GraphicsFixture.h"
#include "QvSystem/QvLight/QvLight.h"

using namespace Platform::Graphics;

namespace {

// A spot light of every kind of field, as a file states it.
const char* const c_szSpot = "Spot Parented\n"
                             "0.5 0.1 0.2 0.3\n"
                             "1 1 0.75 0.5\n"
                             "0.25 0 0 1\n"
                             "100 200 300\n"
                             "0 0 -2\n"
                             "5000 1 0.01 0.0001\n"
                             "30 45\n"
                             "1.5\n"
                             "False\n";

class QvLightTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        ASSERT_TRUE(Init());
        m_Messages.clear();
    }
    void TearDown() override {
        QvLight.ReleaseAllInsts();
        GraphicsFixture::TearDown();
    }
    static void WriteLight(const char* name, const std::string& text) {
        std::filesystem::create_directories("Assets/Light");
        std::ofstream(std::string("Assets/Light/") + name + ".lit", std::ios::binary) << text;
    }
    static std::string ReadLight(const char* name) {
        return TestSupport::ReadFileBytes(std::string("Assets/Light/") + name + ".lit");
    }
    static void ExpectSameFields(const QvLightInst* a, const QvLightInst* b) {
        EXPECT_EQ(a->m_iMode, b->m_iMode);
        EXPECT_EQ(a->m_bCastsShadow, b->m_bCastsShadow);
        const Light &x = a->m_Light, &y = b->m_Light;
        EXPECT_EQ(x.Type, y.Type);
        EXPECT_EQ(0, std::memcmp(&x.Diffuse, &y.Diffuse, sizeof x.Diffuse));
        EXPECT_EQ(0, std::memcmp(&x.Specular, &y.Specular, sizeof x.Specular));
        EXPECT_EQ(0, std::memcmp(&x.Ambient, &y.Ambient, sizeof x.Ambient));
        EXPECT_EQ(0, std::memcmp(&x.Position, &y.Position, sizeof x.Position));
        EXPECT_EQ(0, std::memcmp(&x.Direction, &y.Direction, sizeof x.Direction));
        EXPECT_EQ(x.Range, y.Range);
        EXPECT_EQ(x.Attenuation0, y.Attenuation0);
        EXPECT_EQ(x.Attenuation1, y.Attenuation1);
        EXPECT_EQ(x.Attenuation2, y.Attenuation2);
        EXPECT_EQ(x.Falloff, y.Falloff);
        // Degrees and back may move the last bit.
        EXPECT_FLOAT_EQ(x.Theta, y.Theta);
        EXPECT_FLOAT_EQ(x.Phi, y.Phi);
    }
    static QvLightInst* Point(const char* name) {
        QvLightInst* l = nullptr;
        EXPECT_TRUE(QvLight.CreateInst(l, name));
        l->m_Light.Type = LIGHT_POINT;
        l->m_Light.Range = 100.0f;
        return l;
    }
};

TEST_F(QvLightTest, AFileIsReadInItsOrderWithColoursAlphaFirstAndAnglesInDegrees) {
    WriteLight("Spot", c_szSpot);
    QvLightInst* l = nullptr;
    ASSERT_TRUE(QvLight.LoadInst(l, "Spot")) << AllMessages();
    EXPECT_TRUE(l->m_bLoaded);
    const Light& r = l->m_Light;
    EXPECT_EQ(r.Type, (uint32_t)LIGHT_SPOT);
    EXPECT_EQ(l->m_iMode, QvLightMode_Parented);
    EXPECT_EQ(r.Ambient.a, 0.5f);
    EXPECT_EQ(r.Ambient.r, 0.1f);
    EXPECT_EQ(r.Ambient.b, 0.3f);
    EXPECT_EQ(r.Diffuse.g, 0.75f);
    EXPECT_EQ(r.Diffuse.b, 0.5f);
    EXPECT_EQ(r.Specular.a, 0.25f);
    EXPECT_EQ(r.Specular.b, 1.0f);
    EXPECT_EQ(r.Position.z, 300.0f);
    EXPECT_EQ(r.Direction.z, -1.0f) << "normalised";
    EXPECT_EQ(r.Range, 5000.0f);
    EXPECT_EQ(r.Attenuation2, 0.0001f);
    EXPECT_FLOAT_EQ(r.Theta, 0.5235988f);
    EXPECT_FLOAT_EQ(r.Phi, 0.7853982f);
    EXPECT_EQ(r.Falloff, 1.5f);
    EXPECT_FALSE(l->m_bCastsShadow);
    EXPECT_TRUE(l->m_bEnabled);
    EXPECT_EQ(l->m_iSlot, -1);
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

TEST_F(QvLightTest, SavedTextReadsBackAndKeepsTheAnglesInDegrees) {
    WriteLight("Spot", c_szSpot);
    QvLightInst *l = nullptr, *back = nullptr;
    ASSERT_TRUE(QvLight.LoadInst(l, "Spot"));
    QvCopyName(l->m_szName, "Saved");
    ASSERT_TRUE(l->Save());
    EXPECT_EQ(ReadLight("Saved"), "Spot Parented\r\n"
                                  "0.5000 0.1000 0.2000 0.3000\r\n"
                                  "1.0000 1.0000 0.7500 0.5000\r\n"
                                  "0.2500 0.0000 0.0000 1.0000\r\n"
                                  "    100.0000     200.0000     300.0000\r\n"
                                  "      0.0000       0.0000      -1.0000\r\n"
                                  "   5000.0000       1.0000       0.0100       0.0001\r\n"
                                  "     30.0000      45.0000\r\n"
                                  "      1.5000\r\n"
                                  "False\r\n");
    ASSERT_TRUE(QvLight.LoadInst(back, "Saved")) << AllMessages();
    ExpectSameFields(l, back);
}

TEST_F(QvLightTest, ThePackedFormReadsBackToo) {
    WriteLight("Spot", c_szSpot);
    QvLightInst *l = nullptr, *back = nullptr;
    ASSERT_TRUE(QvLight.LoadInst(l, "Spot"));
    QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = true;
    QvCopyName(l->m_szName, "Packed");
    ASSERT_TRUE(l->Save());
    ASSERT_TRUE(QvLight.LoadInst(back, "Packed")) << AllMessages();
    ExpectSameFields(l, back);
    EXPECT_FLOAT_EQ(back->m_Light.Theta, 0.5235988f);
    QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = false;
}

TEST_F(QvLightTest, AZeroDirectionStaysZeroAndUnknownLabelsGiveZero) {
    WriteLight("Odd", "Lamp Swinging\n1 1 1 1\n1 1 1 1\n1 1 1 1\n0 0 0\n0 0 0\n1 1 0 0\n0 0\n0\nTrue\n");
    QvLightInst* l = nullptr;
    QvLight.LoadInst(l, "Odd");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->m_Light.Type, 0u);
    EXPECT_EQ(l->m_iMode, 0);
    EXPECT_EQ(l->m_Light.Direction.x, 0.0f);
    EXPECT_EQ(l->m_Light.Direction.y, 0.0f);
    EXPECT_EQ(l->m_Light.Direction.z, 0.0f);
    EXPECT_EQ(CountMessagesWith("[QvAssetData] (ReadLightTypeLabel) Text read failed at or before line 1"), 1)
        << AllMessages();
    EXPECT_EQ(CountMessagesWith("[QvAssetData] (ReadLightModeLabel) Text read failed at or before line 1"), 1)
        << AllMessages();
    EXPECT_FALSE(QvLight.LoadInst(l, "Missing"));
    EXPECT_TRUE(HasMessage("[QvLight] (Inst Load) Inst \"Missing\" load failed!")) << AllMessages();
}

TEST_F(QvLightTest, ASlotLightsTheDeviceOnlyWhileTheLightIsEnabledAndOn) {
    QvLightInst* l = Point("Lamp");
    l->m_Light.Diffuse = {0.5f, 0.25f, 1.0f, 1.0f};
    EXPECT_TRUE(l->SetLight(3));
    EXPECT_EQ(l->m_iSlot, 3);
    EXPECT_EQ(QvLight.SlotLight(3), l);
    EXPECT_TRUE(QvGraph9.GetLightEnable(3));
    EXPECT_EQ(Null()->LightValue(3)->Diffuse.g, 0.25f);
    EXPECT_TRUE(l->SetOn(false));
    EXPECT_FALSE(QvGraph9.GetLightEnable(3));
    EXPECT_TRUE(l->SetOn(true));
    EXPECT_TRUE(QvGraph9.GetLightEnable(3));
    l->m_bEnabled = false;
    EXPECT_TRUE(l->SetLight(3));
    EXPECT_FALSE(QvGraph9.GetLightEnable(3)) << "a disabled light never lights its slot";
    EXPECT_FALSE(l->SetLight(16));
    EXPECT_FALSE(l->SetLight(-1));
    EXPECT_EQ(l->m_iSlot, 3);
}

TEST_F(QvLightTest, ARecordTheDeviceRefusesLeavesTheSlotDark) {
    QvLightInst* good = Point("Good");
    ASSERT_TRUE(good->SetLight(0));
    QvLightInst* bad = nullptr;
    ASSERT_TRUE(QvLight.CreateInst(bad, "Bad")); // type 0: no device light
    EXPECT_FALSE(bad->SetLight(0));
    EXPECT_FALSE(QvGraph9.GetLightEnable(0)) << "the good light's record is still in the slot";
    EXPECT_EQ(QvLight.SlotLight(0), bad);
}

TEST_F(QvLightTest, ReleasingALightClearsItsSlotEntry) {
    QvLightInst* a = Point("A");
    QvLightInst* b = Point("B");
    ASSERT_TRUE(a->SetLight(0));
    ASSERT_TRUE(b->SetLight(1));
    ASSERT_TRUE(a->Release());
    EXPECT_EQ(QvLight.SlotLight(0), nullptr);
    EXPECT_EQ(QvLight.SlotLight(1), b);
    EXPECT_FALSE(QvLight.ReleaseInst(a)); // no longer listed: refused, the address only compared
    EXPECT_EQ(CountMessagesWith("[QvLight] (Inst Release) Release failed (with address 0x"), 1) << AllMessages();
    QvLight.ReleaseAllInsts();
    EXPECT_EQ(QvLight.SlotLight(1), nullptr);
}

TEST_F(QvLightTest, ClearingASlotDarkensItAndEmptiesTheEntry) {
    QvLightInst* l = Point("Lamp");
    ASSERT_TRUE(l->SetLight(5));
    QvLight.ClearSlot(5);
    EXPECT_FALSE(QvGraph9.GetLightEnable(5));
    EXPECT_EQ(QvLight.SlotLight(5), nullptr);
}

} // namespace
