// What the four 2D batch kinds share, on the null device: the upload's
// virtual-screen mapping, counts of none and beyond the capacity, both
// pipelines and the states a draw leaves, a device reset, the release that
// Insts hold up, and the Type and Inst files in both forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Batch2DKinds.h"
#include "TestSupport/ScratchDir.h"

using namespace Platform::Graphics;

namespace {

using namespace Batch2DTest;

// The base class depends on TKind, so the tests reach its members through this->. What differs
// between the kinds comes from TKind's static helpers, which keeps the test bodies free of any one
// kind's fields.
template <class TKind>
class Batch2DKindsTest : public Batch2DFixture {
protected:
    using Type = typename TKind::Type;
    using Inst = typename TKind::Inst;

    // Creates a Type with room for n records, fills each from its index and puts all n in use. It
    // does not call Upload, so a test that reads device bytes has to do that first. EXPECT_TRUE
    // does not stop the helper, hence the null check before the fill.
    Type* Make(int32_t n, const char* name = "Batch") {
        Type* t = nullptr;
        EXPECT_TRUE(TKind::Create(t, name, n)) << AllMessages();
        if (!t) return nullptr;
        for (int32_t i = 0; i < n; ++i) TKind::Fill(t, i);
        TKind::SetCount(t, n);
        return t;
    }
    // What every kind's device vertex begins with.
    static QvScreenPoint2D FirstVertexOf(const Type* t, int32_t record) {
        QvScreenPoint2D v;
        // Particles have 20-byte vertices and the other kinds 28-byte ones. A record starts at
        // stride times vertices per record times its index: with four 28-byte vertices per record,
        // record 1 would start at byte 112.
        const uint32_t stride = std::is_same_v<TKind, ParticleKind> ? 20u : 28u;
        std::memcpy(&v, t->m_pVertBuf->m_pVertBuf->m_Data.data() + stride * TKind::c_uVertsPerRecord * (uint32_t)record,
                    sizeof v);
        return v;
    }
    // The file the Type's or Inst's Save wrote.
    static std::string TypeFile(const Type* t) {
        // The kind's system holds pointers to members of QvConfig, so the directory and extension
        // are looked up in the configuration at the moment of the call. The name comes from the
        // Type, which therefore has to be alive still.
        const auto& s = TKind::System();
        return TestSupport::ReadFileBytes(std::string("Assets/") + QvConfig.*s.c_pTypeDir + t->m_szName +
                                          QvConfig.*s.c_pTypeExt);
    }
    // Goes through the Inst pair of settings, which lets the round-trip test below give an Inst
    // the same name as its Type.
    static std::string InstFile(const Inst* i) {
        const auto& s = TKind::System();
        return TestSupport::ReadFileBytes(std::string("Assets/") + QvConfig.*s.c_pInstDir + i->m_szName +
                                          QvConfig.*s.c_pInstExt);
    }
};

using Kinds = ::testing::Types<SpriteKind, LineKind, ParticleKind, MeshKind>;
// Each TYPED_TEST below is instantiated once per listed kind. A kind added to the list has to
// supply every helper and constant that the bodies use, or the file does not compile.
TYPED_TEST_SUITE(Batch2DKindsTest, Kinds);

TYPED_TEST(Batch2DKindsTest, TheUploadMapsTheVirtualScreenOntoTheBackBuffer) {
    UseHalfSizeDesignScreen();
    // Has to come after UseHalfSizeDesignScreen, which ends with scale 2 and no offset.
    QvConfig.VirtualScreenOffsetX = 100.0f; // a design area centred on a wider screen
    auto* t = this->Make(2);
    ASSERT_TRUE(TypeParam::Upload(t));
    const QvScreenPoint2D v = this->FirstVertexOf(t, 1);
    // The offset is in design pixels and is added before the scaling, so 100 moves the vertex by
    // 200 back-buffer pixels. The comparison is exact, which also rules out a half-pixel shift.
    EXPECT_EQ(v.x, (RecordX(1) + 100.0f) * 2.0f);
    // 20 design pixels become 40. The mesh is expected at 42, one design pixel lower than the
    // other kinds.
    EXPECT_EQ(v.y, 20.0f * 2.0f + (std::is_same_v<TypeParam, MeshKind> ? 2.0f : 0.0f));
    EXPECT_EQ(v.z, 1.0f);
    EXPECT_EQ(v.rhw, 1.0f);
    EXPECT_EQ(v.colour, RecordColour(1));
    const Buffer* buffer = t->m_pVertBuf->m_pVertBuf;
    const bool points = std::is_same_v<TypeParam, ParticleKind>;
    EXPECT_EQ(buffer->m_uFVF, points ? 0x44u : 0x144u);
    // These are the vertex sizes that FirstVertexOf uses, so a change of the vertex layout has to
    // reach both places.
    EXPECT_EQ(buffer->Size(), 2u * TypeParam::c_uVertsPerRecord * (points ? 20u : 28u));
    EXPECT_EQ(buffer->GetPool(), POOL_DEFAULT);
    // A discarding lock gives up the old contents of the buffer, so the upload has to write
    // everything that is drawn afterwards.
    EXPECT_EQ(buffer->m_uLockFlags, (uint32_t)LOCK_DISCARD);
}

TYPED_TEST(Batch2DKindsTest, NothingInUseUploadsWithoutALockSetsNoStateAndDrawsNothing) {
    auto* t = this->Make(3);
    for (bool programmable : {false, true})
        for (int32_t count : {0, -3}) {
            SCOPED_TRACE(std::to_string(count) + (programmable ? " effect" : " fixed function"));
            QvConfig.ProgrammablePipeline = programmable;
            // Loaded in the fixed-function rounds too. On the effect path a Type without an effect
            // draws nothing anyway, which would hide whether the count was the reason.
            ASSERT_TRUE(t->LoadEffectType("Plain"));
            // A negative count has to be treated as none before it becomes unsigned: -3 would turn
            // into 4294967293 and look like a count beyond the capacity.
            TypeParam::SetCount(t, count);
            // A marker in the place where the null buffer notes the flags of its last lock. If it
            // is still there after the upload, no lock took place.
            t->m_pVertBuf->m_pVertBuf->m_uLockFlags = 0xDEAD;
            EXPECT_TRUE(TypeParam::Upload(t));
            EXPECT_EQ(t->m_pVertBuf->m_pVertBuf->m_uLockFlags, 0xDEADu) << "locked";
            // Neither value is the one a finished Render leaves behind (INVSRCALPHA and WRAP).
            // Finding them unchanged afterwards shows that Render returned before setting or
            // restoring any state.
            QvGraph9.SetDestBlend(BLEND_ONE);
            QvGraph9.SetAddressU(0, TADDRESS_CLAMP);
            this->Null()->ClearDraws();
            // Emptied after the setters above, so that what is counted below comes from Render
            // alone.
            this->Null()->ClearCalls();
            t->Render(c_QvBatch2DIdentity);
            EXPECT_TRUE(this->Null()->Draws().empty());
            EXPECT_TRUE(this->Null()->Calls().empty());
            EXPECT_EQ(QvGraph9.GetDestBlend(), (uint32_t)BLEND_ONE);
            EXPECT_EQ(QvGraph9.GetAddressU(0), (uint32_t)TADDRESS_CLAMP);
        }
}

TYPED_TEST(Batch2DKindsTest, CountsBeyondTheCapacityDrawTheCapacity) {
    struct Case {
        int32_t iCount;
        uint32_t uDrawn;
    };
    // One below the capacity, one equal to it and one far above. The limit has to hold in the
    // upload as well as in the draw, because a million records do not fit a buffer made for three.
    for (const Case& c : {Case{1, 1}, Case{3, 3}, Case{1000000, 3}}) {
        SCOPED_TRACE(c.iCount);
        auto* t = this->Make(3);
        TypeParam::SetCount(t, c.iCount);
        EXPECT_TRUE(TypeParam::Upload(t));
        this->Null()->ClearDraws();
        t->Render(c_QvBatch2DIdentity);
        ASSERT_EQ(this->Null()->Draws().size(), 1u);
        const NullDrawRecord& d = this->Null()->Draws()[0];
        EXPECT_EQ(d.Call.eType, TypeParam::c_ePrimitive);
        EXPECT_EQ(d.Call.uPrimitiveCount, TypeParam::Primitives(c.uDrawn));
        // The vertex count is compared for indexed kinds only, since a draw without indices is
        // described by its primitive count.
        if (TypeParam::c_bIndexed) {
            EXPECT_EQ(d.Call.uNumVertices, TypeParam::Vertices(c.uDrawn));
        }
        EXPECT_TRUE(t->Release());
    }
}

// The Type draws with blend One (and mirrored addressing where it has any);
// afterwards the device is back on what every other drawer expects.
TYPED_TEST(Batch2DKindsTest, EachPipelineDrawsWithTheTypesStatesAndLeavesTheDefaults) {
    auto* t = this->Make(2);
    ASSERT_TRUE(TypeParam::Upload(t));
    t->m_uDestBlend = BLEND_ONE;
    TypeParam::SetAddressing(t, TADDRESS_MIRROR, TADDRESS_BORDER);
    struct Case {
        bool bProgrammable, bEffect, bTexture, bDraws;
    };
    // The fixed path draws with or without a texture. The effect path needs an effect: the third
    // case has a texture but no effect and must draw nothing, while the last two draw.
    for (const Case& c : {Case{false, false, false, true}, Case{false, false, true, true}, Case{true, false, true, false},
                          Case{true, true, false, true}, Case{true, true, true, true}}) {
        SCOPED_TRACE(std::string(c.bProgrammable ? "effect path" : "fixed path") + (c.bEffect ? ", effect" : "") +
                     (c.bTexture ? ", texture" : ""));
        QvConfig.ProgrammablePipeline = c.bProgrammable;
        if (c.bEffect) {
            ASSERT_TRUE(t->LoadEffectType("Plain")) << this->AllMessages();
        } else if (t->m_pEffect) {
            t->m_pEffect->Release();
            t->m_pEffect = nullptr;
        }
        if (c.bTexture) {
            ASSERT_TRUE(t->LoadTextureType("Glow")) << this->AllMessages();
        } else if (t->m_pTexture) {
            // Reached in the fourth case, which drops the texture left by the third. The pointer
            // is cleared as well, because the Type gives back whatever it still holds when it is
            // released.
            t->m_pTexture->Release();
            t->m_pTexture = nullptr;
        }
        this->Null()->ClearDraws();
        t->Render(c_QvBatch2DIdentity);
        ASSERT_EQ(this->Null()->Draws().size(), c.bDraws ? 1u : 0u);
        if (c.bDraws) {
            const NullDrawRecord& d = this->Null()->Draws()[0];
            // The record keeps the states as they were at the moment of the draw. The device
            // itself is asked further down, after Render has put the defaults back.
            EXPECT_EQ(d.RenderStates[RS_DESTBLEND], (uint32_t)BLEND_ONE);
            EXPECT_EQ(d.pEffect != nullptr, c.bProgrammable);
            if (!c.bProgrammable) {
                EXPECT_EQ(d.pTextures[0], c.bTexture ? t->m_pTexture->m_pTex : nullptr) << "vertex colours only";
            }
        }
        // Checked after every case, also the one without a draw, so leaving early must not leave
        // the Type's blend or addressing on the device.
        EXPECT_EQ(QvGraph9.GetDestBlend(), (uint32_t)BLEND_INVSRCALPHA);
        EXPECT_EQ(QvGraph9.GetAddressU(0), (uint32_t)TADDRESS_WRAP);
        EXPECT_EQ(QvGraph9.GetAddressV(0), (uint32_t)TADDRESS_WRAP);
        EXPECT_FALSE(QvGraph9.GetPointSpriteEnable());
        EXPECT_TRUE(QvGraph9.GetPointScaleEnable());
    }
    EXPECT_TRUE(t->Release());
    // The last case left the Type holding both an effect and a texture, so both counts reach zero
    // only if its release gives both back.
    EXPECT_EQ(QvEffect.m_iTypeCount, 0) << "the Type gave its effect back";
    EXPECT_EQ(QvTexture.m_iTypeCount, 0);
}

TYPED_TEST(Batch2DKindsTest, TheSettersMoveOneReferenceAndTheCreatorsMakeUnloadedTypes) {
    auto* t = this->Make(1);
    ASSERT_TRUE(t->CreateTextureType("Unloaded"));
    ASSERT_TRUE(t->CreateEffectType("Unwritten"));
    QvTextureType* first = t->m_pTexture;
    EXPECT_FALSE(first->m_bLoaded);
    EXPECT_STREQ(first->m_szName, "Unloaded");
    EXPECT_FALSE(t->m_pEffect->m_bLoaded);
    // Raises the count from 1 to 2, so the texture survives when the batch Type lets go of it and
    // its count can still be read.
    first->m_iRefs += 1; // the caller's own reference
    QvTextureType* second = nullptr;
    // The loaded texture starts with one reference, which belongs to the test. SetTextureType adds
    // the batch Type's own and makes it 2.
    ASSERT_TRUE(QvTexture.LoadType(second, "Glow", true));
    t->SetTextureType(second);
    EXPECT_EQ(first->m_iRefs, 1) << "given back, not released";
    EXPECT_EQ(second->m_iRefs, 2);
    t->SetTextureType(second);
    EXPECT_EQ(second->m_iRefs, 2) << "the held Type: nothing moves";
    QvEffectType* effect = t->m_pEffect;
    effect->m_iRefs += 1;
    t->SetEffectType(nullptr);
    EXPECT_EQ(effect->m_iRefs, 1);
    // Gives back the texture still held, taking second from 2 to 1. The effect was already let go
    // through the null setter, so its count stays at 1 and the three releases below end all that
    // is left.
    EXPECT_TRUE(t->Release());
    EXPECT_EQ(second->m_iRefs, 1);
    EXPECT_TRUE(first->Release());
    EXPECT_TRUE(second->Release());
    EXPECT_TRUE(effect->Release());
    EXPECT_EQ(QvTexture.m_iTypeCount, 0);
    EXPECT_EQ(QvEffect.m_iTypeCount, 0);
}

TYPED_TEST(Batch2DKindsTest, ADeviceResetLeavesTheTypeDrawableWithTheSameContent) {
    auto* t = this->Make(2);
    ASSERT_TRUE(TypeParam::Upload(t));
    TypeParam::SetX(t, 1, 321.0f); // only the restore uploads this
    this->Null()->LoseDevice(true);
    ASSERT_TRUE(QvGraph9.ResetSystem()) << "a default-pool buffer left alive blocks the reset\n" << this->AllMessages();
    // A default-pool buffer has to go before the reset and be made again after it, so it is read
    // through the Type here and not through a pointer kept from before.
    ASSERT_NE(t->m_pVertBuf, nullptr);
    EXPECT_EQ(this->FirstVertexOf(t, 1).x, 321.0f);
    // Record 0 was not touched after the upload. Checking it too shows that the restore writes all
    // records and not just the changed one.
    EXPECT_EQ(this->FirstVertexOf(t, 0).colour, RecordColour(0));
    QvGraph9.BeginScene(); // the reset ended the scene
    this->Null()->ClearDraws();
    t->Render(c_QvBatch2DIdentity);
    ASSERT_EQ(this->Null()->Draws().size(), 1u);
    EXPECT_EQ(this->Null()->Draws()[0].Call.uPrimitiveCount, TypeParam::Primitives(2));
}

TYPED_TEST(Batch2DKindsTest, ATypeWithInstsIsNotReleasedAndTheLeakReportNamesBoth) {
    auto* t = this->Make(1, "Held");
    typename TypeParam::Inst* inst = nullptr;
    ASSERT_TRUE(t->CreateInst(inst, "Placed"));
    EXPECT_FALSE(t->Release());
    const std::string kind = TypeParam::c_szKind;
    EXPECT_TRUE(this->HasMessage("[" + kind + "] (Type Release) Type \"Held\" still has 1 instances! - Release failed!"))
        << this->AllMessages();
    EXPECT_EQ(TypeParam::System().m_iTypeCount, 1);
    // The refused release has already logged a message with the Type's name. Clearing it makes
    // sure the matches below come from the leak report.
    this->m_Messages.clear();
    TypeParam::System().DumpLeaks();
    EXPECT_TRUE(this->HasMessageWith({kind + " Inst \"Placed\" (with address 0x"}));
    // Insts and references are counted apart: the placed Inst shows as Insts = 1 while Refs stays
    // 0. The text is matched up to 0x because the address differs from run to run.
    EXPECT_TRUE(this->HasMessageWith({kind + " Type = \"Held\" Insts = 1 Refs = 0 (with address 0x"}));
    EXPECT_TRUE(inst->Release());
    EXPECT_TRUE(t->Release());
    EXPECT_EQ(TypeParam::System().m_iTypeCount, 0);
    this->m_Messages.clear();
    // The variable still holds the address of the Inst released above, and no Type is left that
    // could own it. The call has to fail and report the address.
    EXPECT_FALSE(TypeParam::System().ReleaseInst(inst));
    EXPECT_TRUE(this->HasMessageWith({"[" + kind + "] (Inst Release) Release failed (with address 0x"}));
}

TYPED_TEST(Batch2DKindsTest, TypeAndInstFilesReadBackAsTheyWereWrittenInBothForms) {
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        // Each form gets its own name, so the binary round cannot pick up the file that the text
        // round wrote.
        const char* name = binary ? "RoundBinary" : "RoundText";
        auto* t = this->Make(2, name);
        ASSERT_TRUE(t->LoadEffectType("Plain"));
        ASSERT_TRUE(t->LoadTextureType("Glow"));
        t->m_uDestBlend = BLEND_ONE;
        TypeParam::SetAddressing(t, TADDRESS_MIRROR, TADDRESS_BORDER);
        ASSERT_TRUE(t->Save()) << this->AllMessages();
        // Read before the release, because TypeFile takes the name from the Type. With the
        // original gone, what the loaded Type holds can only come from the file.
        const std::string written = this->TypeFile(t);
        ASSERT_FALSE(written.empty());
        EXPECT_TRUE(t->Release());

        typename TypeParam::Type* back = nullptr;
        ASSERT_TRUE(TypeParam::System().LoadType(back, name)) << this->AllMessages();
        EXPECT_STREQ(back->m_pEffect->m_szName, "Plain");
        EXPECT_STREQ(back->m_pTexture->m_szName, "Glow");
        EXPECT_EQ(back->m_uDestBlend, (uint32_t)BLEND_ONE);
        EXPECT_EQ(this->FirstVertexOf(back, 1).colour, RecordColour(1)) << "uploaded at load";
        ASSERT_TRUE(back->Save());
        // Saving the loaded Type again and comparing whole files also covers what is not checked
        // by name above, such as the addressing modes.
        EXPECT_EQ(this->TypeFile(back), written);

        QvMat4 placed = c_QvBatch2DIdentity;
        placed.m[0][1] = 0.5f;
        placed.m[3][0] = 30.0f;
        placed.m[3][1] = -40.0f;
        typename TypeParam::Inst* inst = nullptr;
        ASSERT_TRUE(back->CreateInst(inst, name));
        inst->m_Matrix = placed;
        ASSERT_TRUE(inst->Save()) << this->AllMessages();
        const std::string instFile = this->InstFile(inst);
        typename TypeParam::Inst* loaded = nullptr;
        ASSERT_TRUE(back->LoadInst(loaded, name)) << this->AllMessages();
        EXPECT_EQ(loaded->m_Matrix.m[0][1], 0.5f);
        EXPECT_EQ(loaded->m_Matrix.m[3][0], binary ? 0.0f : 30.0f) << "the binary form keeps no translation";
        ASSERT_TRUE(loaded->Save());
        // Holds in the binary form too: the loaded Inst has lost its translation, but that form
        // does not store one, so both files come out the same.
        EXPECT_EQ(this->InstFile(loaded), instFile);
        EXPECT_EQ(back->m_iInsts, 2);
        // Both Insts go before their Type, which refuses to be released while it has any.
        EXPECT_TRUE(inst->Release());
        EXPECT_TRUE(loaded->Release());
        EXPECT_TRUE(back->Release());
    }
}

} // namespace
