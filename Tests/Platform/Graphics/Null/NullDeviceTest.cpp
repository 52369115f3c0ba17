// The device layer on the null backend: states read back, bindings hold their
// references, resets need the default pool empty, draws are checked against
// the buffers they read, queries never leave their caller waiting, and
// resources outlive their device safely.
#include <gtest/gtest.h>

#include <cstring>

#include "Platform/Graphics/Null/NullDevice.h"
#include "TestSupport/PresentParameters.h"

using namespace Platform::Graphics;

namespace {

// Fixture that gives each test its own driver and device, so bindings and states left by one test
// cannot reach the next. The null backend settings are reached through free functions rather than
// the device, so they are the one thing that has to be reset by hand.
class NullDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the device is created. The records test switches a setting off and restores
        // it only near its end, so an assertion that leaves that test early would otherwise pass
        // the changed setting on to the next one.
        ResetNullSettings();
        m_pDriver = CreateNullDriver();
        PresentParameters p = Parameters(64, 32);
        ASSERT_EQ(m_pDriver->CreateDevice(0, DEVTYPE_HAL, nullptr, CREATE_HARDWARE_VERTEXPROCESSING, &p, &m_pDevice),
                  GFX_OK);
        // Borrowed: the fixture never releases this pointer, so it must not be used once m_pDevice
        // has been released.
        m_pNull = NullDevice::Current();
    }
    void TearDown() override {
        // Null when a test released the device itself and cleared the pointer; without that
        // clearing this would release it twice. A failed assertion in SetUp also ends up here,
        // because gtest still runs TearDown then.
        if (m_pDevice) m_pDevice->Release();
        m_pDriver->Release();
    }
    static PresentParameters Parameters(uint32_t w, uint32_t h) { return TestSupport::WindowedPresentParameters(w, h); }
    // Makes a buffer of count * stride bytes, so 4 vertices of 16 bytes take 64. The caller owns
    // the returned reference and must release it. The check is an EXPECT because gtest's ASSERT
    // macros cannot be used in a function that returns a value.
    VertexBuffer* Vertices(uint32_t count, uint32_t stride, Pool pool = POOL_MANAGED) {
        VertexBuffer* vb = nullptr;
        EXPECT_EQ(m_pDevice->CreateVertexBuffer(count * stride, 0, 0, pool, &vb), GFX_OK);
        return vb;
    }

    Driver* m_pDriver = nullptr;
    Device* m_pDevice = nullptr;
    NullDevice* m_pNull = nullptr;
};

TEST_F(NullDeviceTest, EveryStateReadsBackAndAResetRestoresTheDeviceDefaults) {
    uint32_t v = 0;
    m_pDevice->GetRenderState(RS_CULLMODE, &v);
    EXPECT_EQ(v, (uint32_t)CULL_CCW);
    m_pDevice->GetRenderState(RS_ALPHABLENDENABLE, &v);
    EXPECT_EQ(v, 0u);
    m_pDevice->SetRenderState(RS_CULLMODE, CULL_NONE);
    // Render states are 32-bit integers, so a float goes in as its bit pattern and is turned back
    // with BitsFloat when read. 500 has an exact float form, which makes the plain equality below
    // sound.
    m_pDevice->SetRenderState(RS_FOGEND, FloatBits(500.0f));
    m_pDevice->SetTextureStageState(3, TSS_COLOROP, TOP_ADD);
    m_pDevice->SetSamplerState(9, SAMP_ADDRESSU, TADDRESS_MIRROR);
    Light light = Device::DefaultLight();
    light.Diffuse = {0.5f, 0.25f, 1, 1};
    ASSERT_EQ(m_pDevice->SetLight(5, &light), GFX_OK);
    ASSERT_EQ(m_pDevice->LightEnable(5, true), GFX_OK);
    Material material{};
    material.Power = 12.0f;
    m_pDevice->SetMaterial(&material);

    m_pDevice->GetRenderState(RS_CULLMODE, &v);
    EXPECT_EQ(v, (uint32_t)CULL_NONE);
    m_pDevice->GetRenderState(RS_FOGEND, &v);
    EXPECT_EQ(BitsFloat(v), 500.0f);
    m_pDevice->GetTextureStageState(3, TSS_COLOROP, &v);
    EXPECT_EQ(v, (uint32_t)TOP_ADD);
    m_pDevice->GetSamplerState(9, SAMP_ADDRESSU, &v);
    EXPECT_EQ(v, (uint32_t)TADDRESS_MIRROR);
    // Starts zeroed, so the 0.25 checked below can only have come from the device.
    Light back{};
    ASSERT_EQ(m_pDevice->GetLight(5, &back), GFX_OK);
    EXPECT_EQ(back.Diffuse.g, 0.25f);
    int32_t enabled = 0;
    m_pDevice->GetLightEnable(5, &enabled);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(m_pDevice->GetLightEnable(6, &enabled), GFXERR_INVALIDCALL) << "slot 6 was grown but never set";

    // Same size as the fixture's device and nothing held in the default pool, so the reset goes
    // through and only the states change.
    PresentParameters p = Parameters(64, 32);
    ASSERT_EQ(m_pDevice->Reset(&p), GFX_OK);
    m_pDevice->GetRenderState(RS_CULLMODE, &v);
    EXPECT_EQ(v, (uint32_t)CULL_CCW);
    m_pDevice->GetTextureStageState(3, TSS_COLOROP, &v);
    EXPECT_EQ(v, (uint32_t)TOP_DISABLE);
    // The reset forgets the light altogether instead of just switching it off: the slot answers
    // like one that was never set. The return code is what counts here, as enabled may still hold
    // the 1 read earlier.
    EXPECT_EQ(m_pDevice->GetLightEnable(5, &enabled), GFXERR_INVALIDCALL);
    Material cleared{};
    m_pDevice->GetMaterial(&cleared);
    EXPECT_EQ(cleared.Power, 0.0f);
}

TEST_F(NullDeviceTest, OutOfRangeStatesAndStagesAreRefused) {
    uint32_t v;
    EXPECT_EQ(m_pDevice->SetRenderState((RenderState)256, 1), GFXERR_INVALIDCALL);
    EXPECT_EQ(m_pDevice->SetTextureStageState(8, TSS_COLOROP, 1), GFXERR_INVALIDCALL);
    EXPECT_EQ(m_pDevice->GetSamplerState(16, SAMP_MINFILTER, &v), GFXERR_INVALIDCALL);
    // A null texture is the normal way to unbind, so the refusal can only be due to the stage
    // number.
    EXPECT_EQ(m_pDevice->SetTexture(16, nullptr), GFXERR_INVALIDCALL);
    Matrix m = IdentityMatrix;
    EXPECT_EQ(m_pDevice->SetTransform(1, &m), GFXERR_INVALIDCALL);
    // World matrices are numbered 0 to 255, and this pair checks both sides of that limit. The
    // matrix is the same valid one throughout, so only the slot decides.
    EXPECT_EQ(m_pDevice->SetTransform(TS_WORLDMATRIX(255), &m), GFX_OK);
    EXPECT_EQ(m_pDevice->SetTransform(TS_WORLDMATRIX(256), &m), GFXERR_INVALIDCALL);
}

TEST_F(NullDeviceTest, NoMoreThanEightLightsAreOnAtOnce) {
    // Turns on slots 0, 2, 4 up to 14. Using slots beyond 7 shows that the limit counts lights
    // that are on, not slot numbers, so light 3 below is refused as the ninth.
    for (uint32_t i = 0; i < 8; ++i) ASSERT_EQ(m_pDevice->LightEnable(i * 2, true), GFX_OK) << i;
    EXPECT_EQ(m_pDevice->LightEnable(3, true), GFXERR_INVALIDCALL);
    // All eight places are taken, so this passes only if enabling a lit light again is not counted
    // a second time.
    EXPECT_EQ(m_pDevice->LightEnable(4, true), GFX_OK) << "already on";
    m_pDevice->LightEnable(0, false);
    EXPECT_EQ(m_pDevice->LightEnable(3, true), GFX_OK);
    Light bad = Device::DefaultLight();
    // The rest of the light keeps its default values, so the zero direction is the cause of the
    // refusal.
    bad.Direction = {0, 0, 0};
    EXPECT_EQ(m_pDevice->SetLight(1, &bad), GFXERR_INVALIDCALL);
}

TEST_F(NullDeviceTest, BoundResourcesAreHeldUntilUnbound) {
    Texture* texture = nullptr;
    ASSERT_EQ(m_pDevice->CreateTexture(8, 8, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &texture), GFX_OK);
    m_pDevice->SetTexture(2, texture);
    // One reference from CreateTexture and one from the binding.
    EXPECT_EQ(texture->RefCount(), 2u);
    EXPECT_EQ(texture->Release(), 1u) << "the device's reference keeps it";
    EXPECT_EQ(m_pDevice->BoundTexture(2), texture);
    uint32_t before = m_pDevice->LiveResourceCount();
    // The binding holds the last reference, so unbinding destroys the texture and the live count
    // drops by one. The texture pointer dangles from here until the next CreateTexture overwrites
    // it.
    m_pDevice->SetTexture(2, nullptr);
    EXPECT_EQ(m_pDevice->LiveResourceCount(), before - 1);

    Surface* level = nullptr;
    ASSERT_EQ(m_pDevice->CreateTexture(16, 16, 1, USAGE_RENDERTARGET, FMT_A8R8G8B8, POOL_DEFAULT, &texture), GFX_OK);
    texture->GetSurfaceLevel(0, &level);
    EXPECT_EQ(texture->RefCount(), 2u) << "a level counts for its texture";
    level->Release();
    texture->Release();
    // Zero even though the device still has its own back buffer, so the count leaves that out. A
    // reset depends on this pool being empty.
    EXPECT_EQ(m_pDevice->LiveDefaultPoolCount(), 0u);
}

TEST_F(NullDeviceTest, ANewRenderTargetGetsAFullViewportAndViewportsStayInsideTheTarget) {
    Surface* target = nullptr;
    ASSERT_EQ(m_pDevice->CreateRenderTarget(16, 8, FMT_A8R8G8B8, MULTISAMPLE_NONE, 0, false, &target), GFX_OK);
    // Starts at 2,2 and is 10 by 10, so it reaches column and row 12. That fits the 64 by 32 back
    // buffer, but not the 8 rows of the new target.
    Viewport v{2, 2, 10, 10, 0, 1};
    EXPECT_EQ(m_pDevice->SetViewport(&v), GFX_OK);
    ASSERT_EQ(m_pDevice->SetRenderTarget(0, target), GFX_OK);
    Viewport now{};
    m_pDevice->GetViewport(&now);
    EXPECT_EQ(now.Width, 16u);
    EXPECT_EQ(now.Height, 8u);
    EXPECT_EQ(m_pDevice->SetViewport(&v), GFXERR_INVALIDCALL) << "12 rows do not fit 8";
    // The 4 by 4 area fits the target, so it is the far depth of 2, beyond the range 0 to 1, that
    // gets this refused.
    Viewport wrong{0, 0, 4, 4, 0.5f, 2.0f};
    EXPECT_EQ(m_pDevice->SetViewport(&wrong), GFXERR_INVALIDCALL);
    Surface* depth = nullptr;
    m_pDevice->GetDepthStencilSurface(&depth);
    EXPECT_EQ(m_pDevice->SetRenderTarget(0, depth), GFXERR_INVALIDCALL) << "not a colour target";
    depth->Release();
    Surface* back = nullptr;
    m_pDevice->GetBackBuffer(0, 0, &back);
    // Takes the target out of use before the test gives up its own reference to it.
    m_pDevice->SetRenderTarget(0, back);
    back->Release();
    target->Release();
}

TEST_F(NullDeviceTest, ClearsFillTheViewportAndScissorOnly) {
    // Covers columns 8 to 23 and rows 4 to 11. The reads below take the first and last pixel
    // inside, then one just right of it and one just left, which still hold 0.
    Viewport v{8, 4, 16, 8, 0, 1};
    m_pDevice->SetViewport(&v);
    m_pDevice->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF00FF00, 1.0f, 0);
    // Borrowed, unlike the surface from GetBackBuffer, which adds a reference the caller has to
    // release.
    Surface* back = m_pDevice->BackBuffer();
    EXPECT_EQ(ReadPixel(back, 8, 4), 0xFF00FF00u);
    EXPECT_EQ(ReadPixel(back, 23, 11), 0xFF00FF00u);
    EXPECT_EQ(ReadPixel(back, 24, 11), 0u);
    EXPECT_EQ(ReadPixel(back, 7, 4), 0u);
    m_pDevice->SetRenderState(RS_SCISSORTESTENABLE, 1);
    // Left, top, right, bottom, with right and bottom left out: only pixels 10 and 11 of row 5 are
    // cleared. Pixel 12 therefore keeps the green of the first clear.
    Rect scissor{10, 5, 12, 6};
    m_pDevice->SetScissorRect(&scissor);
    m_pDevice->Clear(0, nullptr, CLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    EXPECT_EQ(ReadPixel(back, 10, 5), 0xFFFF0000u);
    EXPECT_EQ(ReadPixel(back, 12, 5), 0xFF00FF00u);
    EXPECT_EQ(m_pDevice->Clear(0, nullptr, 0x8, 0, 1.0f, 0), GFXERR_INVALIDCALL);
}

TEST_F(NullDeviceTest, DrawsAreCheckedAgainstWhatTheyRead) {
    VertexBuffer* vb = Vertices(4, 16);
    IndexBuffer* ib = nullptr;
    // 12 bytes hold six 16-bit indices, enough for two triangles of a list.
    ASSERT_EQ(m_pDevice->CreateIndexBuffer(12, 0, FMT_INDEX16, POOL_MANAGED, &ib), GFX_OK);
    uint16_t* indices = nullptr;
    ib->Lock(0, 0, (void**)&indices, 0);
    const uint16_t values[6] = {0, 1, 2, 2, 1, 4}; // 4 lies past the buffer
    std::memcpy(indices, values, sizeof values);
    ib->Unlock();
    m_pDevice->SetFVF(FVF_XYZ | FVF_DIFFUSE);
    m_pDevice->SetStreamSource(0, vb, 0, 16);
    m_pDevice->SetIndices(ib);

    EXPECT_EQ(m_pDevice->DrawPrimitive(PT_TRIANGLESTRIP, 0, 2), GFXERR_INVALIDCALL) << "outside a scene";
    m_pDevice->BeginScene();
    EXPECT_EQ(m_pDevice->BeginScene(), GFXERR_INVALIDCALL);
    // A strip of 2 triangles reads 2 + 2 = 4 vertices, here 0 to 3, which is the whole buffer.
    // Starting at vertex 1, as the next call does, would need vertex 4.
    EXPECT_EQ(m_pDevice->DrawPrimitive(PT_TRIANGLESTRIP, 0, 2), GFX_OK);
    EXPECT_EQ(m_pDevice->DrawPrimitive(PT_TRIANGLESTRIP, 1, 2), GFXERR_INVALIDCALL);
    EXPECT_EQ(m_pDevice->DrawIndexedPrimitive(PT_TRIANGLELIST, 0, 0, 4, 0, 1), GFX_OK);
    EXPECT_EQ(m_pDevice->DrawIndexedPrimitive(PT_TRIANGLELIST, 0, 0, 4, 0, 2), GFXERR_INVALIDCALL) << "index 4";
    // Indices 0, 1, 2 plus base 1 read vertices 1 to 3, which exist. The declared range of 4
    // vertices from index 0 would reach vertex 4, yet the draw passes, so the check follows the
    // indices actually read.
    EXPECT_EQ(m_pDevice->DrawIndexedPrimitive(PT_TRIANGLELIST, 1, 0, 4, 0, 1), GFX_OK);
    EXPECT_EQ(m_pDevice->DrawIndexedPrimitive(PT_TRIANGLELIST, 2, 0, 4, 0, 1), GFXERR_INVALIDCALL) << "base moves 2 past";
    // Starting at index 4, one triangle needs indices 4, 5 and 6, but the buffer ends at 5.
    EXPECT_EQ(m_pDevice->DrawIndexedPrimitive(PT_TRIANGLELIST, 0, 0, 4, 4, 1), GFXERR_INVALIDCALL) << "index range";
    m_pDevice->SetFVF(0);
    EXPECT_EQ(m_pDevice->DrawPrimitive(PT_TRIANGLESTRIP, 0, 2), GFXERR_INVALIDCALL) << "no vertex format";
    m_pDevice->SetFVF(FVF_XYZ | FVF_DIFFUSE);

    const float triangle[3][4] = {};
    EXPECT_EQ(m_pDevice->DrawPrimitiveUP(PT_TRIANGLELIST, 1, triangle, 16), GFX_OK);
    EXPECT_EQ(m_pDevice->Stream(0).pBuffer, nullptr) << "drawing from memory unbinds stream 0";
    EXPECT_EQ(m_pDevice->DrawPrimitive(PT_TRIANGLESTRIP, 0, 2), GFXERR_INVALIDCALL);
    // Only 3 vertices are declared for this draw, so index 7 points past the memory handed in.
    const uint16_t far[3] = {0, 1, 7};
    EXPECT_EQ(m_pDevice->DrawIndexedPrimitiveUP(PT_TRIANGLELIST, 0, 3, 1, far, FMT_INDEX16, triangle, 16),
              GFXERR_INVALIDCALL);
    m_pDevice->EndScene();
    // Refused draws leave no record. The four kept are the strip, the indexed draw with base 0,
    // the one with base 1 and the triangle from memory, in that order, which is why the checks
    // below use places 3 and 2. Three vertices of 16 bytes make the 48.
    ASSERT_EQ(m_pNull->Draws().size(), 4u);
    EXPECT_EQ(m_pNull->Draws()[3].Vertices.size(), 48u) << "vertices from memory are kept";
    EXPECT_EQ(m_pNull->Draws()[2].Call.iBaseVertexIndex, 1);
    m_pDevice->SetIndices(nullptr);
    vb->Release();
    ib->Release();
}

// A program that reads no records (the headless client, run for hours)
// turns them off; the device still clears, checks and presents.
TEST_F(NullDeviceTest, WithRecordsOffNothingIsKeptAndTheFrameStillShows) {
    // Changed after SetUp has made the device, so the device has to look at the setting as it
    // works, not just at creation.
    NullSettings().bKeepRecords = false;
    VertexBuffer* vb = Vertices(4, 16);
    m_pDevice->SetFVF(FVF_XYZ | FVF_DIFFUSE);
    m_pDevice->SetStreamSource(0, vb, 0, 16);
    for (int frame = 0; frame < 3; ++frame) {
        m_pDevice->BeginScene();
        m_pDevice->Clear(0, nullptr, CLEAR_TARGET, 0xFF102030, 1.0f, 0);
        EXPECT_EQ(m_pDevice->DrawPrimitive(PT_TRIANGLESTRIP, 0, 2), GFX_OK);
        // Would read vertices 1 to 4 of a buffer of 4. Its refusal shows that draws are still
        // checked while nothing is recorded.
        EXPECT_EQ(m_pDevice->DrawPrimitive(PT_TRIANGLESTRIP, 1, 2), GFXERR_INVALIDCALL);
        m_pDevice->EndScene();
        m_pDevice->Present();
    }
    EXPECT_TRUE(m_pNull->Draws().empty());
    EXPECT_TRUE(m_pNull->Calls().empty());
    // Guards the copy of one 4-byte pixel below; an assertion is needed because going on with a
    // smaller buffer would read past its end.
    ASSERT_GE(m_pNull->FrontBuffer().size(), 4u);
    uint32_t pixel = 0;
    std::memcpy(&pixel, m_pNull->FrontBuffer().data(), 4);
    EXPECT_EQ(pixel, 0xFF102030u);

    ResetNullSettings();
    m_pDevice->BeginScene();
    EXPECT_EQ(m_pDevice->DrawPrimitive(PT_TRIANGLESTRIP, 0, 2), GFX_OK);
    m_pDevice->EndScene();
    // Exactly one: recording starts again on the same device, and the three earlier frames do not
    // turn up afterwards. The vertex format and stream 0 are still bound from before.
    EXPECT_EQ(m_pNull->Draws().size(), 1u) << "records are on by default";
    m_pDevice->SetStreamSource(0, nullptr, 0, 0);
    vb->Release();
}

TEST_F(NullDeviceTest, AResetNeedsTheDefaultPoolEmptyAndKeepsManagedResources) {
    VertexBuffer* managed = Vertices(4, 16, POOL_MANAGED);
    VertexBuffer* local = Vertices(4, 16, POOL_DEFAULT);
    Surface* back = nullptr;
    m_pDevice->GetBackBuffer(0, 0, &back);
    PresentParameters p = Parameters(32, 32);
    // Two things block this reset, the default pool buffer and the held back buffer. They are
    // released one at a time below to show that either is enough.
    EXPECT_EQ(m_pDevice->Reset(&p), GFXERR_INVALIDCALL);
    // A refused reset does not leave the device as it was: it cannot draw or present until a later
    // reset succeeds.
    EXPECT_EQ(m_pDevice->TestCooperativeLevel(), GFXERR_DEVICENOTRESET);
    EXPECT_EQ(m_pDevice->BeginScene(), GFXERR_DEVICELOST);
    EXPECT_EQ(m_pDevice->Present(), GFXERR_DEVICELOST);
    local->Release();
    EXPECT_EQ(m_pDevice->Reset(&p), GFXERR_INVALIDCALL) << "the back buffer is still held";
    back->Release();
    ASSERT_EQ(m_pDevice->Reset(&p), GFX_OK);
    EXPECT_EQ(m_pDevice->TestCooperativeLevel(), GFX_OK);
    EXPECT_EQ(m_pDevice->BackBuffer()->m_uWidth, 32u);
    void* data = nullptr;
    EXPECT_EQ(managed->Lock(0, 0, &data, 0), GFX_OK) << "managed buffers live on";
    managed->Unlock();
    managed->Release();

    // Nothing is held any more, so this time the parameters themselves are refused.
    p.AutoDepthStencilFormat = FMT_UNKNOWN;
    EXPECT_EQ(m_pDevice->Reset(&p), GFXERR_INVALIDCALL);
}

TEST_F(NullDeviceTest, ALostDeviceWaitsUntilItCanBeReset) {
    m_pNull->LoseDevice(false);
    EXPECT_EQ(m_pDevice->TestCooperativeLevel(), GFXERR_DEVICELOST);
    PresentParameters p = Parameters(64, 32);
    EXPECT_EQ(m_pDevice->Reset(&p), GFXERR_DEVICELOST);
    // Regaining the device only moves it from lost to not reset. It works again after the Reset
    // below, which was refused while the device was still lost.
    m_pNull->RegainDevice();
    EXPECT_EQ(m_pDevice->TestCooperativeLevel(), GFXERR_DEVICENOTRESET);
    EXPECT_EQ(m_pDevice->Reset(&p), GFX_OK);
    EXPECT_EQ(m_pDevice->TestCooperativeLevel(), GFX_OK);
}

TEST_F(NullDeviceTest, QueriesAnswerOnceIssuedAndFailInsteadOfWaitingForever) {
    Query* query = nullptr;
    ASSERT_EQ(m_pDevice->CreateQuery(QUERYTYPE_OCCLUSION, &query), GFX_OK);
    // With no place for a result, this only asks whether the query type is supported.
    EXPECT_EQ(m_pDevice->CreateQuery(QUERYTYPE_TIMESTAMP, nullptr), GFXERR_NOTAVAILABLE);
    uint32_t pixels = 99;
    EXPECT_EQ(query->GetData(&pixels, 4, GETDATA_FLUSH), GFXERR_INVALIDCALL) << "never issued";
    EXPECT_EQ(query->Issue(ISSUE_END), GFXERR_INVALIDCALL) << "an end needs a begin";
    ASSERT_EQ(query->Issue(ISSUE_BEGIN), GFX_OK);
    EXPECT_EQ(query->GetData(&pixels, 4, GETDATA_FLUSH), GFXERR_INVALIDCALL) << "still open";
    // Sets the answer to 321 pixels and makes the next two polls report that it is not ready, so
    // the third one delivers it. It has to be set before the query is ended.
    m_pNull->SetOcclusionAnswer(321, 2);
    ASSERT_EQ(query->Issue(ISSUE_END), GFX_OK);
    EXPECT_EQ(query->GetData(&pixels, 4, GETDATA_FLUSH), GFX_S_FALSE);
    EXPECT_EQ(query->GetData(&pixels, 4, GETDATA_FLUSH), GFX_S_FALSE);
    EXPECT_EQ(query->GetData(&pixels, 4, GETDATA_FLUSH), GFX_OK);
    EXPECT_EQ(pixels, 321u);
    // The answer takes 4 bytes, and a smaller buffer is refused instead of getting part of it.
    EXPECT_EQ(query->GetData(&pixels, 2, GETDATA_FLUSH), GFXERR_INVALIDCALL) << "too small";

    PresentParameters p = Parameters(64, 32);
    ASSERT_EQ(m_pDevice->Reset(&p), GFX_OK) << "queries do not hold a reset up";
    // The query object survives the reset but its answer does not. An error, not "not ready", lets
    // a caller that polls in a loop stop. Issuing the query again makes it usable.
    EXPECT_EQ(query->GetData(&pixels, 4, GETDATA_FLUSH), GFXERR_DEVICELOST) << "issued before the reset";
    m_pNull->SetOcclusionAnswer(5, 0);
    ASSERT_EQ(query->Issue(ISSUE_BEGIN), GFX_OK);
    ASSERT_EQ(query->Issue(ISSUE_END), GFX_OK);
    EXPECT_EQ(query->GetData(&pixels, 4, GETDATA_FLUSH), GFX_OK);

    m_pDevice->Release();
    m_pDevice = nullptr;
    EXPECT_EQ(query->GetData(&pixels, 4, GETDATA_FLUSH), GFXERR_DEVICELOST) << "its device is gone";
    EXPECT_EQ(query->Issue(ISSUE_BEGIN), GFXERR_DEVICELOST);
    EXPECT_EQ(query->Release(), 0u);
}

TEST_F(NullDeviceTest, ResourcesOutliveTheirDeviceWithoutWorking) {
    VertexBuffer* vb = Vertices(4, 16);
    Texture* texture = nullptr;
    ASSERT_EQ(m_pDevice->CreateTexture(4, 4, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &texture), GFX_OK);
    m_pDevice->SetTexture(0, texture);
    // The last reference to the device. The buffer and texture do not keep it alive; they are cut
    // loose and refuse to lock from then on.
    m_pDevice->Release();
    m_pDevice = nullptr;
    void* data = nullptr;
    EXPECT_EQ(vb->Lock(0, 0, &data, 0), GFXERR_INVALIDCALL);
    EXPECT_EQ(vb->GetDevice(), nullptr);
    LockedRect locked;
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), GFXERR_INVALIDCALL);
    EXPECT_EQ(vb->Release(), 0u);
    EXPECT_EQ(texture->Release(), 0u) << "the device's own reference went with it";
}

TEST_F(NullDeviceTest, TexturesGetTheirLevelsAndLockingFollowsThePool) {
    Texture* chain = nullptr;
    // A level count of 0 asks for the full chain. The longer side halves from 256 to 1 in 8 steps,
    // which gives 9 levels; the height reaches 1 at level 6 and stays there.
    ASSERT_EQ(m_pDevice->CreateTexture(256, 64, 0, 0, FMT_A8R8G8B8, POOL_MANAGED, &chain), GFX_OK);
    EXPECT_EQ(chain->GetLevelCount(), 9u);
    SurfaceDesc desc;
    chain->GetLevelDesc(8, &desc);
    EXPECT_EQ(desc.Width, 1u);
    EXPECT_EQ(desc.Height, 1u);
    LockedRect locked;
    Rect outside{0, 0, 300, 10};
    EXPECT_EQ(chain->LockRect(0, &locked, &outside, 0), GFXERR_INVALIDCALL);
    Rect inside{4, 2, 8, 3};
    ASSERT_EQ(chain->LockRect(0, &locked, &inside, 0), GFX_OK);
    EXPECT_EQ(locked.Pitch, 1024);
    // The pointer is moved to the corner of the rectangle: 2 rows of 256 * 4 = 1024 bytes, plus 4
    // pixels of 4 bytes, is 2064 bytes into the level.
    EXPECT_EQ((uint8_t*)locked.pBits - chain->m_Levels[0]->m_Bits.data(), 2 * 1024 + 16);
    EXPECT_EQ(chain->LockRect(0, &locked, nullptr, 0), GFXERR_INVALIDCALL) << "already locked";
    chain->UnlockRect(0);
    chain->Release();

    Texture* target = nullptr;
    ASSERT_EQ(m_pDevice->CreateTexture(32, 32, 1, USAGE_RENDERTARGET, FMT_A8R8G8B8, POOL_DEFAULT, &target), GFX_OK);
    EXPECT_EQ(target->LockRect(0, &locked, nullptr, 0), GFXERR_INVALIDCALL) << "render targets are not lockable";
    target->Release();
    EXPECT_EQ(m_pDevice->CreateTexture(32, 32, 1, USAGE_RENDERTARGET, FMT_A8R8G8B8, POOL_MANAGED, &target),
              GFXERR_INVALIDCALL);
    EXPECT_EQ(m_pDevice->CreateTexture(32, 32, 1, 0, FMT_D24S8, POOL_MANAGED, &target), GFXERR_INVALIDCALL);
}

TEST_F(NullDeviceTest, RenderTargetsReadBackAndStretch) {
    Surface* target = nullptr;
    Surface* copy = nullptr;
    ASSERT_EQ(m_pDevice->CreateRenderTarget(8, 8, FMT_A8R8G8B8, MULTISAMPLE_NONE, 0, false, &target), GFX_OK);
    ASSERT_EQ(m_pDevice->CreateOffscreenPlainSurface(8, 8, FMT_A8R8G8B8, POOL_SYSTEMMEM, &copy), GFX_OK);
    // Columns 0 to 3 in full height, so pixel 3 of the copy has the colour and pixel 4 is still 0.
    Rect half{0, 0, 4, 8};
    m_pDevice->ColorFill(target, &half, 0xFF112233);
    ASSERT_EQ(m_pDevice->GetRenderTargetData(target, copy), GFX_OK);
    EXPECT_EQ(ReadPixel(copy, 3, 7), 0xFF112233u);
    EXPECT_EQ(ReadPixel(copy, 4, 0), 0u);
    // The copy goes one way only, from a render target into system memory.
    EXPECT_EQ(m_pDevice->GetRenderTargetData(copy, target), GFXERR_INVALIDCALL);
    Surface* big = nullptr;
    ASSERT_EQ(m_pDevice->CreateRenderTarget(16, 16, FMT_A8R8G8B8, MULTISAMPLE_NONE, 0, false, &big), GFX_OK);
    // Null rectangles mean the whole surfaces. Each source pixel becomes 2 by 2, so column 7 comes
    // from source column 3 and column 8 from column 4; point sampling keeps the edge sharp.
    ASSERT_EQ(m_pDevice->StretchRect(target, nullptr, big, nullptr, STRETCH_POINT), GFX_OK);
    EXPECT_EQ(ReadPixel(big, 7, 15), 0xFF112233u);
    EXPECT_EQ(ReadPixel(big, 8, 0), 0u);
    Rect beyond{0, 0, 9, 8};
    EXPECT_EQ(m_pDevice->StretchRect(target, &beyond, big, nullptr, STRETCH_POINT), GFXERR_INVALIDCALL);
    big->Release();
    copy->Release();
    target->Release();
}

TEST_F(NullDeviceTest, VertexFormatsAndDeclarations) {
    EXPECT_EQ(FVFStride(FVF_XYZRHW | FVF_DIFFUSE), 20u);
    EXPECT_EQ(FVFStride(FVF_XYZRHW | FVF_DIFFUSE | FVF_TEX1), 28u);
    EXPECT_EQ(FVFStride(FVF_XYZ | FVF_DIFFUSE), 16u);
    EXPECT_EQ(FVFStride(FVF_XYZ | FVF_DIFFUSE | FVF_TEX1), 24u);
    // Position 12, normal 12, colour 4 and one texture coordinate pair 8 make 36. Three pairs take
    // 24 instead of 8, hence 52 on the next line.
    EXPECT_EQ(FVFStride(FVF_XYZ | FVF_NORMAL | FVF_DIFFUSE | FVF_TEX1), 36u);
    EXPECT_EQ(FVFStride(FVF_XYZ | FVF_NORMAL | FVF_DIFFUSE | FVF_TEX3), 52u);
    // The size code widens coordinate set 0 from two floats to three: 12 + 12 = 24.
    EXPECT_EQ(FVFStride(FVF_XYZ | FVF_TEX1 | FVF_TEXCOORDSIZE3(0)), 24u);
    // The last blend value is stored as four bytes of indices, which take the same 4 bytes as the
    // float weight before them.
    EXPECT_EQ(FVFStride(FVF_XYZB2 | FVF_LASTBETA_UBYTE4 | FVF_NORMAL), 12u + 4 + 4 + 12);
    EXPECT_EQ(m_pDevice->SetFVF(0x1), GFXERR_INVALIDCALL);

    // The two elements lie at different offsets and do not overlap, so it is the repeated position
    // usage that is refused.
    const VertexElement duplicate[] = {{0, 0, DECLTYPE_FLOAT3, 0, DECLUSAGE_POSITION, 0},
                                       {0, 12, DECLTYPE_FLOAT3, 0, DECLUSAGE_POSITION, 0},
                                       DECL_END};
    VertexDeclaration* d = nullptr;
    EXPECT_EQ(m_pDevice->CreateVertexDeclaration(duplicate, &d), GFXERR_INVALIDCALL);
    // One element longer than the limit and filled to the end without a marker, so the search for
    // the marker has to give up at the limit. Offsets and usage indices all differ, which rules
    // out a refusal for duplicates.
    VertexElement endless[MaxVertexElements + 1];
    for (uint32_t i = 0; i <= MaxVertexElements; ++i)
        endless[i] = VertexElement{0, (uint16_t)(i * 4), DECLTYPE_FLOAT1, 0, DECLUSAGE_TEXCOORD, (uint8_t)i};
    EXPECT_EQ(m_pDevice->CreateVertexDeclaration(endless, &d), GFXERR_INVALIDCALL) << "no end marker";
    const VertexElement good[] = {{0, 0, DECLTYPE_FLOAT4, 0, DECLUSAGE_POSITIONT, 0},
                                  {0, 16, DECLTYPE_D3DCOLOR, 0, DECLUSAGE_COLOR, 0},
                                  DECL_END};
    ASSERT_EQ(m_pDevice->CreateVertexDeclaration(good, &d), GFX_OK);
    m_pDevice->SetFVF(FVF_XYZ);
    m_pDevice->SetVertexDeclaration(d);
    // Starts at 1 so that the 0 below must have been written by GetFVF.
    uint32_t fvf = 1;
    m_pDevice->GetFVF(&fvf);
    EXPECT_EQ(fvf, 0u) << "the declaration replaces the FVF code";
    VertexLayout layout;
    ASSERT_TRUE(m_pDevice->CurrentVertexLayout(&layout));
    EXPECT_EQ(layout.uCount, 2u);
    VertexElement copy[3];
    // Goes in as the room in the array and comes back as the number of elements written. That
    // includes the end marker, so it is 3, while the layout above counts only the 2 real elements.
    uint32_t count = 3;
    ASSERT_EQ(d->GetDeclaration(copy, &count), GFX_OK);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(copy[2].Stream, 0xFF);
    m_pDevice->SetVertexDeclaration(nullptr);
    d->Release();
}

} // namespace
