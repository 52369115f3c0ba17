// Dynamic models on the null device: files in both forms with empty slots,
// bounds, mesh Insts and their matrices, switching Types, releases, culling
// and the scene's walks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvDynModel/QvDynModel.h"
#include "QvSystem/QvMesh/MeshFiles.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvScene/SceneKindFixture.h"

namespace {

// A dynamic mesh body of one triangle reaching x = size, at the translation.
std::string MeshBody(float size, float tx, float ty, float tz) {
    // std::to_string writes a float with six decimals, so size 2 goes into the text as 2.000000
    // and the corners are (0, 0, 0), (2, 0, 0) and (0, 2, 0) before the translation is applied.
    const std::string s = std::to_string(size);
    return MeshFiles::MaterialText() + MeshFiles::MatrixText(tx, ty, tz) + "3 1\n0 0 0  0 0 1 0xFFFFFFFF 0 0\n" + s +
           " 0 0  0 0 1 0xFFFFFFFF 1 0\n0 " + s + " 0  0 0 1 0xFFFFFFFF 0 1\n1\n0 1 2\n";
}

class QvDynModelTest : public SceneKindFixture {
protected:
    void SetUp() override { SetUpKind({"DynModel"}); }
    // Insts go before Types, since a Type refuses its release while an Inst of it remains. Models
    // go before meshes in both pairs, because a model Inst releases its own mesh Insts and a model
    // Type its mesh Types, so the mesh calls only find what a test made on its own.
    void ReleaseKind() override {
        QvDynModel.ReleaseAllInsts();
        QvDynMesh.ReleaseAllInsts();
        QvDynModel.ReleaseAllTypes();
        QvDynMesh.ReleaseAllTypes();
    }
    // Slots: a mesh of size 2 at (10, 0, 0), an empty slot, a mesh of size 1 at (0, 0, -3).
    QvDynModelType* LoadThreeSlots(const char* name = "Three") {
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before LoadType opens the file.
        std::ofstream(std::string("Assets/DynModel/") + name + ".dymdl", std::ios::binary)
            << "3\n\nWing\n\n" << MeshBody(2, 10, 0, 0) << "\nNULL\n\nTail\n\n" << MeshBody(1, 0, 0, -3);
        QvDynModelType* t = nullptr;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a pointer. The caller checks the result where it matters.
        EXPECT_TRUE(QvDynModel.LoadType(t, name)) << AllMessages();
        return t;
    }
    void MakeCameraAndScene() {
        m_pScene = MakeCurrentSceneAndCamera();
        ASSERT_NE(m_pScene, nullptr);
    }

    // Stays null in the tests that do not call MakeCameraAndScene.
    QvSceneType* m_pScene = nullptr;
};

TEST_F(QvDynModelTest, TheFileGivesEverySlotItsOwnMeshTypeAndLeavesNullSlotsEmpty) {
    QvDynModelType* t = LoadThreeSlots();
    ASSERT_NE(t, nullptr);
    // The count is of slots, not of meshes: the NULL entry keeps its place, so Tail is found at
    // index 2 and not at 1.
    ASSERT_EQ(t->m_iNumMeshes, 3);
    ASSERT_NE(t->MeshType(0), nullptr);
    EXPECT_EQ(t->MeshType(1), nullptr);
    ASSERT_NE(t->MeshType(2), nullptr);
    EXPECT_STREQ(t->MeshType(0)->m_szName, "Wing");
    EXPECT_TRUE(t->MeshType(0)->m_bLoaded);
    EXPECT_EQ(t->MeshType(2)->m_LocalMatrix.m[3][2], -3.0f);
    // The slot holds the only reference, which is why the mesh Type goes away with its model at
    // the end.
    EXPECT_EQ(t->MeshType(0)->m_iRefs, 1);
    EXPECT_FLOAT_EQ(t->m_fRadius, 12.0f) << "|(10, 0, 0)| + 2 over the filled slots";
    // The box is taken over the vertices at their local matrices. Wing reaches x = 10 + 2 = 12,
    // Tail lies at z = -3 and starts at x = 0, which gives the smallest x.
    EXPECT_FLOAT_EQ(t->m_vBoxMin.z, -3.0f);
    EXPECT_FLOAT_EQ(t->m_vBoxMax.x, 12.0f);
    EXPECT_FLOAT_EQ(t->m_vBoxMin.x, 0.0f);

    // A second model of the same file gets mesh Types of its own.
    QvDynModelType* twin = LoadThreeSlots("Twin");
    EXPECT_NE(twin->MeshType(0), t->MeshType(0));
    // Two models with two filled slots each. The meshes in both files are called Wing and Tail, so
    // an equal name does not make the models share them.
    EXPECT_EQ(QvDynMesh.m_iTypeCount, 4);

    // Drawn without an Inst: the filled slots at their local matrices.
    QvConfig.ProgrammablePipeline = false;
    QvMat4 at;
    QvMat4Translation(at, 0, 100, 0);
    Null()->ClearDraws();
    t->Render(at);
    // The empty slot is passed over, so the second draw belongs to slot 2.
    ASSERT_EQ(Null()->Draws().size(), 2u);
    // The matrix given to Render is combined with each local one: Wing lands at (10, 0, 0) + (0,
    // 100, 0) = (10, 100, 0). Row 3 of a matrix holds the translation.
    EXPECT_EQ(Null()->Draws()[0].World.m[3][0], 10.0f);
    EXPECT_EQ(Null()->Draws()[0].World.m[3][1], 100.0f);
    EXPECT_EQ(Null()->Draws()[1].World.m[3][2], -3.0f);

    EXPECT_TRUE(twin->Release());
    EXPECT_TRUE(t->Release());
    EXPECT_EQ(QvDynMesh.m_iTypeCount, 0) << "each mesh Type released with its model";
    EXPECT_EQ(QvMaterial.m_iInstCount, 0);
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

TEST_F(QvDynModelTest, RefusedFilesFailTheLoad) {
    struct Case {
        const char* szWhat;
        std::string strText;
    };
    // Each text fails at another depth: at the count itself, at the count measured against the
    // file, and inside the body of the first mesh, which gives 0 0 where MeshBody gives 3 1 but
    // still lists the triangle 0 1 2.
    const Case cases[] = {
        {"a negative count", "-1\n"},
        {"a count the file cannot hold", "1000000\nNULL\n"},
        {"a mesh body that fails", "1\nBroken\n" + MeshFiles::MaterialText() + MeshFiles::MatrixText(0, 0, 0) + "0 0\n1\n0 1 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        // Every round uses the same Type name, so a message left from the round before would
        // satisfy the check below.
        m_Messages.clear();
        std::ofstream("Assets/DynModel/Bad.dymdl", std::ios::binary) << c.strText;
        QvDynModelType* t = nullptr;
        EXPECT_FALSE(QvDynModel.LoadType(t, "Bad"));
        // A failed load still hands back the Type, unloaded. The caller has a reference to it and
        // must release it.
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->m_bLoaded);
        EXPECT_TRUE(HasMessage("[QvDynModel] (Type Load) Type \"Bad\" load failed!")) << AllMessages();
        EXPECT_TRUE(t->Release());
        // This also covers the third case, where the failure comes while a slot's mesh is being
        // read: nothing of it may stay listed.
        EXPECT_EQ(QvDynMesh.m_iTypeCount, 0);
    }
}

TEST_F(QvDynModelTest, BothFileFormsOfTypeAndInstReadBackWhatWasWritten) {
    QvDynModelType* source = LoadThreeSlots();
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        // Both switches change together, so that Load expects the form Save has just written.
        QvConfig.WriteBinaryAssetData = QvConfig.ReadBinaryAssetData = binary;
        // Save takes the file name from m_szName, so renaming the source gives each form a file of
        // its own and leaves Three.dymdl as it was.
        QvCopyName(source->m_szName, binary ? "Packed" : "Plain");
        ASSERT_TRUE(source->Save()) << AllMessages();
        QvDynModelType* back = nullptr;
        ASSERT_TRUE(QvDynModel.CreateType(back, "Back"));
        QvCopyName(back->m_szName, source->m_szName); // the same file into a second Type
        ASSERT_TRUE(back->Load()) << AllMessages();
        ASSERT_NE(back, source);
        ASSERT_EQ(back->m_iNumMeshes, 3);
        EXPECT_EQ(back->MeshType(1), nullptr);
        ASSERT_NE(back->MeshType(2), nullptr);
        EXPECT_STREQ(back->MeshType(2)->m_szName, "Tail");
        EXPECT_EQ(back->MeshType(2)->m_iNumVerts, 3);
        EXPECT_EQ(back->MeshType(0)->m_pVerts[1].m_vPos.x, 2.0f);
        if (!binary) {
            EXPECT_EQ(back->m_fRadius, source->m_fRadius);
        }

        QvDynModelInst* i = nullptr;
        ASSERT_TRUE(back->CreateInst(i, "Placed"));
        // A turn of half a radian puts values that are neither 0 nor 1 into the matrix, about
        // 0.878 and 0.479, so a matrix left at identity could not pass the comparison below.
        QvMat4RotationZ(i->m_Matrix, 0.5f);
        if (!binary) i->m_Matrix.m[3][1] = 4.0f; // the binary matrix form keeps no translation row
        i->m_bShown = false;
        i->MeshInst(2)->m_iLODCount = 1;
        i->MeshInst(2)->m_afLODDistances[0] = 33.0f;
        ASSERT_TRUE(i->Save()) << AllMessages();
        QvDynModelInst* j = nullptr;
        ASSERT_TRUE(back->LoadInst(j, "Placed")) << AllMessages();
        EXPECT_FALSE(j->m_bShown);
        // The tolerance leaves room for the rounding of the sines and cosines on their way through
        // the file.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(j->m_Matrix.m[r][c], i->m_Matrix.m[r][c], 1e-4f);
        EXPECT_EQ(j->MeshInst(2)->m_iLODCount, 1);
        EXPECT_EQ(j->MeshInst(2)->m_afLODDistances[0], 33.0f);
        // Both Insts have to go before their Type, or its release would be refused.
        EXPECT_TRUE(i->Release());
        EXPECT_TRUE(j->Release());
        EXPECT_TRUE(back->Release());
    }
    EXPECT_TRUE(m_Messages.empty()) << AllMessages();
}

TEST_F(QvDynModelTest, AnInstOwnsAMeshInstPerFilledSlotAndReleasesThem) {
    QvDynModelType* t = LoadThreeSlots();
    QvDynModelInst* i = nullptr;
    ASSERT_TRUE(t->CreateInst(i, "Plane"));
    // The Inst keeps the Type's slot numbering, empty slots included, so slot s of the Inst always
    // pairs with slot s of the Type. Only the two filled slots count in m_iInstCount below.
    ASSERT_EQ(i->m_iNumMeshInsts, 3);
    ASSERT_NE(i->MeshInst(0), nullptr);
    EXPECT_EQ(i->MeshInst(1), nullptr) << "an empty slot has no mesh Inst";
    EXPECT_STREQ(i->MeshInst(0)->m_szName, "Wing (for QvDynModel Inst \"Plane\")");
    EXPECT_EQ(i->MeshInst(2)->m_pType, t->MeshType(2));
    EXPECT_EQ(t->MeshType(0)->m_iInsts, 1);
    EXPECT_EQ(QvDynMesh.m_iInstCount, 2);

    EXPECT_FALSE(t->Release()) << "an Inst remains";
    EXPECT_TRUE(HasMessage("[QvDynModel] (Type Release) Type \"Three\" still has 1 instances! - Release failed!"));
    // The refused release has used up the reference, so it is put back here for the release at the
    // end of the test.
    ++t->m_iRefs;

    // Switching Types: mesh Insts made anew on the other Type; a level of
    // detail's Type is put back on the slot's own before the release.
    QvDynModelType* other = LoadThreeSlots("Other");
    QvDynMeshType* lod = nullptr;
    ASSERT_TRUE(QvDynMesh.CreateType(lod, "Lod", 0, 0));
    // Slot 0 now counts as an Inst of lod instead of the model's Wing. The switch below must undo
    // that, or lod would keep an Inst and could not be released.
    i->MeshInst(0)->SetDynMeshType(lod, true);
    ASSERT_TRUE(i->SetDynModelType(other));
    EXPECT_EQ(lod->m_iInsts, 0);
    EXPECT_EQ(t->MeshType(0)->m_iInsts, 0);
    EXPECT_EQ(t->m_iInsts, 0);
    EXPECT_EQ(other->m_iInsts, 1);
    EXPECT_EQ(i->MeshInst(0)->m_pType, other->MeshType(0));
    // The two old mesh Insts are gone and two new ones made, so the total is unchanged.
    EXPECT_EQ(QvDynMesh.m_iInstCount, 2);
    EXPECT_TRUE(i->SetDynModelType(other)) << "the same Type changes nothing";
    EXPECT_EQ(other->m_iInsts, 1);

    EXPECT_TRUE(i->Release());
    EXPECT_EQ(QvDynMesh.m_iInstCount, 0);
    EXPECT_EQ(other->MeshType(2)->m_iInsts, 0);
    EXPECT_TRUE(t->Release());
    EXPECT_TRUE(other->Release());
    // No model slot holds lod, so no model release takes it along and the test drops its reference
    // itself.
    EXPECT_TRUE(lod->Release());
    EXPECT_EQ(QvDynMesh.m_iTypeCount, 0);
}

TEST_F(QvDynModelTest, SlotsSetInCodeHoldAReference) {
    QvDynModelType* t = nullptr;
    ASSERT_TRUE(QvDynModel.CreateType(t, "Coded", 2));
    QvDynMeshType* mesh = nullptr;
    ASSERT_TRUE(QvDynMesh.CreateType(mesh, "Shared", 4, 2));
    ASSERT_TRUE(mesh->AddPlane(2, 2, 1, 1));
    // The reference count of mesh runs through the test as follows: 1 from CreateType, 3 once both
    // slots hold it, still 3 after the two refused indices, 2 when slot 1 is cleared, and 1 after
    // the model releases slot 0. The last release is the test's own.
    ASSERT_TRUE(t->SetDynMeshType(0, mesh));
    ASSERT_TRUE(t->SetDynMeshType(1, mesh));
    EXPECT_FALSE(t->SetDynMeshType(2, mesh));
    EXPECT_FALSE(t->SetDynMeshType(-1, mesh));
    EXPECT_EQ(mesh->m_iRefs, 3);
    ASSERT_TRUE(t->SetDynMeshType(1, nullptr));
    EXPECT_EQ(mesh->m_iRefs, 2);
    t->CalcBounds();
    // The 2 by 2 plane is centred on the origin, so its corners are 1 away along two axes and
    // sqrt(1 + 1) from the centre.
    EXPECT_FLOAT_EQ(t->m_fRadius, std::sqrt(2.0f));
    EXPECT_TRUE(t->Release());
    EXPECT_EQ(mesh->m_iRefs, 1);
    EXPECT_TRUE(mesh->Release());
}

TEST_F(QvDynModelTest, MeshInstsFollowTheModelOnlyAfterUpdateMeshMatrices) {
    QvDynModelType* t = LoadThreeSlots();
    QvDynModelInst* i = nullptr;
    ASSERT_TRUE(t->CreateInst(i, "Moving"));
    struct Case {
        const char* szWhat;
        QvVec3 vModel;
        float fWingX, fTailZ; // the mesh Insts' world translations after the update
    };
    // Wing sits at local x = 10 and Tail at local z = -3. Moving the model by 5 along x gives 10 +
    // 5 = 15, and by 7 along z gives -3 + 7 = 4. The rows run on one Inst, so the last one also
    // shows that moves do not add up.
    const Case cases[] = {
        {"moved along x", {5, 0, 0}, 15, -3},
        {"moved along z", {0, 0, 7}, 10, 4},
        {"back at the origin", {0, 0, 0}, 10, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szWhat);
        // Taken anew in each round, because the world matrix still holds the result of the round
        // before: in the second row it is 15 until the update makes it 10.
        const float wingBefore = i->MeshInst(0)->m_WorldMatrix.m[3][0];
        QvMat4Translation(i->m_Matrix, c.vModel.x, c.vModel.y, c.vModel.z);
        EXPECT_EQ(i->MeshInst(0)->m_WorldMatrix.m[3][0], wingBefore) << "not before the update";
        i->UpdateMeshMatrices();
        EXPECT_FLOAT_EQ(i->MeshInst(0)->m_WorldMatrix.m[3][0], c.fWingX);
        EXPECT_FLOAT_EQ(i->MeshInst(2)->m_WorldMatrix.m[3][2], c.fTailZ);
    }
    // A turned model turns the local offsets with it.
    QvMat4RotationZ(i->m_Matrix, QvHalfPi);
    i->UpdateMeshMatrices();
    EXPECT_NEAR(i->MeshInst(0)->m_WorldMatrix.m[3][0], 0.0f, 1e-5f);
    EXPECT_NEAR(i->MeshInst(0)->m_WorldMatrix.m[3][1], 10.0f, 1e-5f);
}

TEST_F(QvDynModelTest, TheScenesWalksCullAndForwardEveryPassToTheMeshInsts) {
    MakeCameraAndScene();
    QvConfig.ProgrammablePipeline = false;
    QvDynModelType* t = LoadThreeSlots();
    QvDynModelInst* i = nullptr;
    ASSERT_TRUE(t->CreateInst(i, "Walked"));
    ASSERT_TRUE(m_pScene->AddDynModelInst(i));
    // The wing ends up ahead of the camera, the tail behind it.
    QvMat4Translation(i->MeshInst(2)->m_LocalMatrix, 0, 0, -100);
    // Wing comes to x = 10 - 10 = 0 and z = 50, Tail to z = -100 + 50 = -50. Only the Inst's local
    // matrix was changed for this, so the Type keeps Tail at -3.
    QvMat4Translation(i->m_Matrix, -10, 0, 50);
    // The world matrices must be current before the walk, because its culling places the meshes by
    // them.
    QvDynModelSystem::UpdateSceneInstMatrices();
    QvScene.Walk(QvSceneWalk_Solids);
    EXPECT_TRUE(i->MeshInst(0)->m_abRenderFlags[QvDynMeshFlag_Visible]);
    EXPECT_FALSE(i->MeshInst(2)->m_abRenderFlags[QvDynMeshFlag_Visible]);
    ASSERT_EQ(Null()->Draws().size(), 1u) << "culled, then drawn";
    EXPECT_EQ(Null()->Draws()[0].World.m[3][2], 50.0f);

    struct Case {
        QvSceneWalk eWalk;
        int iFlag;
        size_t uDraws; // with both mesh Insts visible and flagged, in the fixed-function pipeline
    };
    const Case cases[] = {
        {QvSceneWalk_ReflectionSolids, QvDynMeshFlag_Reflection, 2},
        {QvSceneWalk_RefractionSolids, QvDynMeshFlag_Refraction, 2},
        {QvSceneWalk_StencilShadow, QvDynMeshFlag_StencilShadow, 2},
        {QvSceneWalk_ShadowSolids, QvDynMeshFlag_ShadowMap, 0},  // a technique pass: nothing without effects
        {QvSceneWalk_BlackSolids, QvDynMeshFlag_Visible, 0},     // no black pass of this kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eWalk);
        // Slot 1 is empty and has no mesh Inst to flag.
        for (int s : {0, 2}) {
            QvDynMeshInst* m = i->MeshInst(s);
            ASSERT_NE(m, nullptr);
            // Every flag is cleared first, so that a draw can only come from the two set here.
            // Tail still lies behind the camera, so the two draws expected of the flagged passes
            // rest on these flags and not on a new cull.
            for (bool& f : m->m_abRenderFlags) f = false;
            m->m_abRenderFlags[QvDynMeshFlag_Visible] = true;
            m->m_abRenderFlags[c.iFlag] = true;
        }
        Null()->ClearDraws();
        QvScene.Walk(c.eWalk);
        EXPECT_EQ(Null()->Draws().size(), c.uDraws);
    }
    EXPECT_NE(QvScene.m_pfnWalkers[QvSceneWalk_UnlitSolids][QvSceneKind_DynModel], nullptr);
    // A null entry in the table means that this kind takes no part in the walk.
    EXPECT_EQ(QvScene.m_pfnWalkers[QvSceneWalk_BlackSolids][QvSceneKind_DynModel], nullptr);

    // A hidden model's meshes are all culled.
    i->m_bShown = false;
    // The loop above left Visible set by hand on both mesh Insts, so a cleared flag here can only
    // be the work of this cull.
    QvDynModelSystem::CullSceneInsts();
    EXPECT_FALSE(i->MeshInst(0)->m_abRenderFlags[QvDynMeshFlag_Visible]);
    EXPECT_TRUE(m_pScene->RemoveDynModelInst(i));
}

} // namespace
