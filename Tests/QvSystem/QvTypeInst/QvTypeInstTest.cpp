// The Type/Inst pattern through three small kinds: one with Types and Insts
// (the scene kinds' rules), one whose Types are freed under their Insts (the
// GUI widget kinds' rule) and one with Insts only.
#include "QvSystem/QvTypeInst/QvTypeInst.h"

#include "QvSystem/QvAssetData/AssetFixture.h"

#include <cstring>
#include <string>
#include <vector>

// ------------------------------------------------------------------ QvThing

struct QvThingSystem;
extern QvThingSystem QvThing;
struct QvThingInst;

// The last template argument is the system object itself, which is why QvThing is declared extern
// before either record. Types of the kind form a list through m_pNext, and each keeps two separate
// counts: m_iRefs for holders of the Type and m_iInsts for Insts made from it.
struct QvThingType : QvTypeRecord<QvThingType, QvThingInst, QvThingSystem, QvThing> {
    int32_t m_iValue = 0;
    QvThingType* m_pOther = nullptr; // a referenced Type of the same kind
    int32_t* m_pArray = nullptr;
    int32_t m_iArraySize = 0;

    // Statics, so a test can still read them once the Types they describe have been freed. They
    // carry over from test to test unless SetUp resets them.
    static inline int s_iFreed = 0;
    static inline std::vector<std::string> s_Visits;
    static inline std::string s_strFailAt;

    QvThingType() = default;
    // The destructor deletes m_pArray and releases m_pOther, so a copy would do both a second
    // time.
    QvThingType(const QvThingType&) = delete;
    QvThingType& operator=(const QvThingType&) = delete;
    ~QvThingType();
    // Reached through CreateType with a count: a count of 12 leaves m_iArraySize at 12. The
    // trailing parentheses zero the elements.
    bool Allocate(int32_t count) {
        m_pArray = new int32_t[(size_t)count]();
        m_iArraySize = count;
        return true;
    }
    // Defined below the system, because its body calls members of QvThing, whose class is still
    // incomplete at this point.
    bool Load();
    bool Save() const;
    bool Invalidate() { return Visit("I"); }
    bool Restore() { return Visit("R"); }
    // Records the visit before deciding the result, so the Type that fails is in the list too. The
    // comparison with s_strFailAt is exact, case included.
    bool Visit(const char* what) {
        s_Visits.push_back(std::string(what) + m_szName);
        return s_strFailAt != m_szName;
    }
};

struct QvThingInst : QvInstRecord<QvThingInst, QvThingType, QvThingSystem, QvThing> {
    // Differs from the Type's own default of 0, so an Inst whose Init never ran can be told apart.
    int32_t m_iValue = -1;
    // Reads through m_pType, so the Inst must be tied to its Type before this runs. An Inst made
    // from a Type holding 5 starts at 5, not -1.
    bool Init() {
        m_iValue = m_pType->m_iValue; // the Type's default
        return true;
    }
    bool Load();
    bool Save() const;
};

struct QvThingSystem : QvKindSystem<QvThingSystem, QvThingType, QvThingInst> {
    static constexpr const char* c_szKind = "QvThing";
    // These four hold the address of a setting, not its value. The kind borrows the model
    // settings, so its test files go in the Model folder with the mdl extension.
    static constexpr auto c_pTypeDir = &QvConfigSystem::ModelTypeDir;
    static constexpr auto c_pTypeExt = &QvConfigSystem::ModelTypeExt;
    static constexpr auto c_pInstDir = &QvConfigSystem::ModelInstDir;
    static constexpr auto c_pInstExt = &QvConfigSystem::ModelInstExt;
};

// constinit makes the compiler reject any run-time initialisation, so the object is ready before
// dynamic initialisers in any source file can use it.
constinit QvThingSystem QvThing;
// Puts this kind into QvDebug.ReportLeaks. The two kinds below are not registered, and the leak
// test depends on that difference.
QV_REGISTER_LEAK_DUMP(QvThing, QvLeakOrder_Scene);

// Gives up the reference held on m_pOther, which may free that Type and run this destructor again
// for it. With Ball at 2 references, freeing Kick leaves Ball at 1.
QvThingType::~QvThingType() {
    ++s_iFreed;
    delete[] m_pArray;
    if (m_pOther) m_pOther->Release();
}

bool QvThingType::Load() {
    return QvThing.LoadTypeFile(*this, [&] {
        // The result is kept aside and tested last, so the reference is still read when the
        // integer fails. Either failure makes the load return false. The text "5 NULL" gives the
        // value 5 and a null m_pOther.
        bool ok = QvAssetData.ReadInt(m_iValue);
        // The lambda loads the named Type through the same system, so a second file can be opened
        // and read while this one is still in progress.
        return QvAssetData.ReadTypeReference("ReadThingType", m_pOther,
                                             [](QvThingType*& out, const char* name) { return QvThing.LoadType(out, name); }) &&
               ok;
    });
}

bool QvThingType::Save() const {
    return QvThing.SaveTypeFile(*this, [&] {
        // Must write in the order Load reads: the integer, then the reference. The first failed
        // write skips the rest.
        return QvAssetData.WriteInt(m_iValue) && QvAssetData.WriteNewLine() &&
               QvAssetData.WriteTypeReference("WriteThingType", m_pOther);
    });
}

bool QvThingInst::Load() {
    return QvThing.LoadInstFile(*this, [&] { return QvAssetData.ReadInt(m_iValue); });
}

bool QvThingInst::Save() const {
    return QvThing.SaveInstFile(*this, [&] { return QvAssetData.WriteInt(m_iValue); });
}

// ------------------------------------------------------------------ QvPanel

struct QvPanelSystem;
extern QvPanelSystem QvPanel;
struct QvPanelInst;
struct QvPanelType : QvTypeRecord<QvPanelType, QvPanelInst, QvPanelSystem, QvPanel> {
    // Succeeds without reading anything, so the tests can load a panel Type without first writing
    // an asset file.
    bool Load() { return true; }
};
struct QvPanelInst : QvInstRecord<QvPanelInst, QvPanelType, QvPanelSystem, QvPanel> {};
struct QvPanelSystem : QvKindSystem<QvPanelSystem, QvPanelType, QvPanelInst> {
    static constexpr const char* c_szKind = "QvPanel";
    // Lets a Type be released while it still has Insts. They stay alive with m_pType set to null,
    // whereas QvThing refuses such a release.
    static constexpr bool c_bReleaseTestsInsts = false;
};
constinit QvPanelSystem QvPanel;

// ----------------------------------------------------------------- QvMarker

struct QvMarkerSystem;
extern QvMarkerSystem QvMarker;
// QvNoType takes the place of a Type record, so Insts are created by the system itself and not
// through a Type.
struct QvMarkerInst : QvInstRecord<QvMarkerInst, QvNoType, QvMarkerSystem, QvMarker> {
    float m_fSize = 0.0f;
};
struct QvMarkerSystem : QvKindSystem<QvMarkerSystem, QvNoType, QvMarkerInst> {
    static constexpr const char* c_szKind = "QvMarker";
};
constinit QvMarkerSystem QvMarker;

namespace {

class QvTypeInstTest : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        QvThingType::s_iFreed = 0;
        QvThingType::s_Visits.clear();
        QvThingType::s_strFailAt.clear();
    }
    void TearDown() override {
        // The systems are globals that outlive each test, so whatever a test left behind is
        // released here. Insts go before Types, since a QvThing Type with Insts left refuses its
        // release.
        QvThing.ReleaseAllInsts();
        QvThing.ReleaseAllTypes();
        QvPanel.ReleaseAllInsts();
        QvPanel.ReleaseAllTypes();
        QvMarker.ReleaseAllInsts();
        AssetFixture::TearDown();
    }
    std::vector<std::string> TypeNames() const {
        std::vector<std::string> names;
        for (QvThingType* t = QvThing.m_pTypeHead; t; t = t->m_pNext) names.push_back(t->m_szName);
        return names;
    }
};

TEST_F(QvTypeInstTest, LoadingTwiceSharesOneTypeWhateverTheCase) {
    PutAsset("Model/Kick.mdl", "5 NULL");
    QvThingType* a = nullptr;
    QvThingType* b = nullptr;
    ASSERT_TRUE(QvThing.LoadType(a, "Kick"));
    ASSERT_TRUE(QvThing.LoadType(b, "kICK"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->m_iRefs, 2);
    EXPECT_EQ(a->m_iValue, 5);
    EXPECT_EQ(a->m_pOther, nullptr);
    EXPECT_EQ(QvThing.m_iTypeCount, 1);

    // Release returns true both when it only drops a reference and when it frees the Type.
    // s_iFreed tells the two apart: 0 after the first call, 1 after the second.
    EXPECT_TRUE(a->Release());
    EXPECT_EQ(QvThingType::s_iFreed, 0);
    EXPECT_TRUE(a->Release());
    EXPECT_EQ(QvThingType::s_iFreed, 1);
    EXPECT_EQ(QvThing.m_iTypeCount, 0);
    EXPECT_EQ(QvThing.m_pTypeHead, nullptr);

    // A third release names a Type that is gone.
    EXPECT_FALSE(QvThing.ReleaseType(a));
    // The message can only give the address, because the Type and its name no longer exist. For
    // the same reason the call above goes through the system and not through the Type.
    char expected[128];
    std::snprintf(expected, sizeof expected, "[QvThing] (Type Release) Release failed (with address 0x%08llX)!",
                  QvAddressOf(a));
    ASSERT_EQ(m_Messages.size(), 1u);
    EXPECT_EQ(m_Messages[0], expected);
}

TEST_F(QvTypeInstTest, ReleaseWhileInstsRemainFailsAndKeepsTheType) {
    PutAsset("Model/Kick.mdl", "5 NULL");
    QvThingType* type = nullptr;
    QvThingInst* inst = nullptr;
    ASSERT_TRUE(QvThing.LoadType(type, "Kick"));
    ASSERT_TRUE(type->CreateInst(inst, "Kick1"));
    EXPECT_EQ(inst->m_pType, type);
    EXPECT_EQ(inst->m_iValue, 5) << "the Inst starts from the Type's value";
    EXPECT_EQ(type->m_iInsts, 1);

    EXPECT_FALSE(type->Release());
    ASSERT_EQ(m_Messages.size(), 1u);
    EXPECT_EQ(m_Messages[0], "[QvThing] (Type Release) Type \"Kick\" still has 1 instances! - Release failed!");
    EXPECT_EQ(QvThing.FindType("kick"), type);
    // The refused release has still taken the reference away, from 1 to 0. The Type stays
    // findable, and the release after its Inst is gone starts from 0 and frees it.
    EXPECT_EQ(type->m_iRefs, 0);

    EXPECT_TRUE(inst->Release());
    EXPECT_EQ(type->m_iInsts, 0);
    EXPECT_EQ(QvThing.m_iInstCount, 0);
    EXPECT_TRUE(type->Release());
    EXPECT_EQ(QvThing.m_iTypeCount, 0);
    EXPECT_FALSE(QvThing.ReleaseInst(inst));
    EXPECT_NE(m_Messages.back().find("[QvThing] (Inst Release) Release failed (with address 0x"), std::string::npos);
}

TEST_F(QvTypeInstTest, NameWhoseLoadFailedAnswersFalseAgain) {
    QvThingType* a = nullptr;
    QvThingType* b = nullptr;
    EXPECT_FALSE(QvThing.LoadType(a, "Missing"));
    // A failed load still hands back a Type and counts a reference, so the caller has one to
    // release. The record stays listed with m_bLoaded false, and that is what answers the second
    // call.
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->m_bLoaded);
    EXPECT_EQ(a->m_iRefs, 1);
    ASSERT_EQ(m_Messages.size(), 1u);
    EXPECT_EQ(m_Messages[0], "[QvThing] (Type Load) Type \"Missing\" load failed!");

    EXPECT_FALSE(QvThing.LoadType(b, "missing"));
    EXPECT_EQ(b, a);
    EXPECT_EQ(a->m_iRefs, 2);
    EXPECT_EQ(m_Messages.size(), 1u) << "found, not loaded again";
}

class QvTypeInstFormTest : public QvTypeInstTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QvTypeInstFormTest, SavedTypesAndInstsLoadBackWithTheirReferences) {
    // Reading and writing are switched together, so each run loads the same form it saved.
    QvConfig.ReadBinaryAssetData = QvConfig.WriteBinaryAssetData = GetParam();
    std::filesystem::create_directories(m_Dir / "Assets/Model");
    QvThingType* ball = nullptr;
    QvThingType* kick = nullptr;
    ASSERT_TRUE(QvThing.CreateType(ball, "Ball"));
    ASSERT_TRUE(QvThing.CreateType(kick, "Kick"));
    ball->m_iValue = 9;
    kick->m_iValue = 5;
    QvSetTypeRef(kick->m_pOther, ball);
    EXPECT_EQ(ball->m_iRefs, 2);
    ASSERT_TRUE(ball->Save());
    ASSERT_TRUE(kick->Save());
    QvThingInst* inst = nullptr;
    ASSERT_TRUE(kick->CreateInst(inst, "KickA"));
    inst->m_iValue = 33;
    ASSERT_TRUE(inst->Save());
    EXPECT_TRUE(inst->Release());
    EXPECT_TRUE(kick->Release()) << "gives up its reference to Ball";
    EXPECT_EQ(ball->m_iRefs, 1);
    EXPECT_TRUE(ball->Release());
    // No Type may be left in memory here, or LoadType below would find it by name and never read
    // the saved file.
    ASSERT_EQ(QvThing.m_iTypeCount, 0);

    // Loading Kick loads Ball from inside Kick's file and carries on.
    QvThingType* loaded = nullptr;
    ASSERT_TRUE(QvThing.LoadType(loaded, "Kick"));
    EXPECT_TRUE(loaded->m_bLoaded);
    EXPECT_EQ(loaded->m_iValue, 5);
    ASSERT_NE(loaded->m_pOther, nullptr);
    EXPECT_STREQ(loaded->m_pOther->m_szName, "Ball");
    EXPECT_EQ(loaded->m_pOther->m_iValue, 9);
    // The one reference is Kick's own, taken while its file was being read. No one else holds
    // Ball, so releasing Kick later frees both.
    EXPECT_EQ(loaded->m_pOther->m_iRefs, 1);
    EXPECT_EQ(QvAssetData.ReadFileDepth(), 0);

    QvThingInst* a = nullptr;
    QvThingInst* b = nullptr;
    ASSERT_TRUE(loaded->LoadInst(a, "KickA"));
    ASSERT_TRUE(loaded->LoadInst(b, "KickA"));
    EXPECT_NE(a, b) << "Insts are never shared";
    // The 33 comes from the Inst's file and wins over the Type's 5.
    EXPECT_EQ(a->m_iValue, 33);
    EXPECT_TRUE(a->m_bLoaded);
    EXPECT_EQ(loaded->m_iInsts, 2);
    EXPECT_TRUE(a->Release());
    EXPECT_TRUE(b->Release());

    // Releasing Kick frees it and gives up its reference to Ball.
    EXPECT_TRUE(loaded->Release());
    EXPECT_EQ(QvThing.m_iTypeCount, 0);
    EXPECT_TRUE(m_Messages.empty()) << m_Messages.front();
}

INSTANTIATE_TEST_SUITE_P(Forms, QvTypeInstFormTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Binary" : "Text"; });

TEST_F(QvTypeInstTest, CreateTypeWithACountSizesTheKindsArrays) {
    QvThingType* t = nullptr;
    ASSERT_TRUE(QvThing.CreateType(t, "Sized", 12));
    EXPECT_EQ(t->m_iArraySize, 12);
    // Creation succeeded, but m_bLoaded stays false because nothing was read from a file.
    EXPECT_FALSE(t->m_bLoaded);
    EXPECT_EQ(t->m_iRefs, 1);
    std::string longName(300, 'L');
    // Reuses the pointer while "Sized" stays in the system's list, where TearDown finds it.
    ASSERT_TRUE(QvThing.CreateType(t, longName.c_str()));
    EXPECT_EQ(std::strlen(t->m_szName), 255u);
    EXPECT_EQ(QvThing.FindType(longName.c_str()), t) << "names compare as stored, cut to 255";
}

TEST_F(QvTypeInstTest, TailIsACacheThatReleasesClear) {
    QvThingType *a, *b, *c, *d;
    QvThing.CreateType(a, "A");
    QvThing.CreateType(b, "B");
    QvThing.CreateType(c, "C");
    EXPECT_EQ(QvThing.m_pTypeTail, c);
    EXPECT_TRUE(c->Release());
    // Releasing the last Type clears the tail and does not move it back to B. The next creation
    // must therefore find the end of the list again, and the names below show D landing after B.
    EXPECT_EQ(QvThing.m_pTypeTail, nullptr);
    QvThing.CreateType(d, "D");
    EXPECT_EQ(TypeNames(), (std::vector<std::string>{"A", "B", "D"}));
    EXPECT_TRUE(a->Release());
    EXPECT_TRUE(d->Release());
    QvThing.CreateType(a, "E");
    EXPECT_EQ(TypeNames(), (std::vector<std::string>{"B", "E"}));
    EXPECT_EQ(QvThing.m_iTypeCount, 2);
}

TEST_F(QvTypeInstTest, ReferenceSetterAndTypeSwapMoveTheCounts) {
    QvThingType *a, *b, *holder;
    QvThing.CreateType(a, "A");
    QvThing.CreateType(b, "B");
    QvThing.CreateType(holder, "Holder");
    QvSetTypeRef(holder->m_pOther, a);
    // Setting the same Type again changes nothing: a stays at 2, one reference from its creation
    // and one from holder.
    QvSetTypeRef(holder->m_pOther, a);
    EXPECT_EQ(a->m_iRefs, 2);
    QvSetTypeRef(holder->m_pOther, b);
    EXPECT_EQ(a->m_iRefs, 1) << "the old one is not released";
    EXPECT_EQ(b->m_iRefs, 2);

    QvThingInst* inst = nullptr;
    ASSERT_TRUE(a->CreateInst(inst, "I"));
    inst->SetType(b);
    inst->SetType(b);
    // SetType moves only the Inst count, from a to b, and the repeated call does not count twice.
    // Both m_iRefs stay as they were.
    EXPECT_EQ(a->m_iInsts, 0);
    EXPECT_EQ(b->m_iInsts, 1);
    EXPECT_EQ(a->m_iRefs, 1);
    EXPECT_EQ(b->m_iRefs, 2);
    EXPECT_TRUE(inst->Release());
    EXPECT_EQ(b->m_iInsts, 0);
}

TEST_F(QvTypeInstTest, DeviceWalkersVisitInOrderAndStopAtTheFirstFailure) {
    QvThingType* t;
    for (const char* n : {"A", "B", "C"}) QvThing.CreateType(t, n);
    EXPECT_TRUE(QvThing.InvalidateTypes());
    EXPECT_TRUE(QvThing.RestoreTypes());
    QvThingType::s_strFailAt = "B";
    EXPECT_FALSE(QvThing.InvalidateTypes());
    // Two full passes give six entries. The third stops at B, which is recorded before it fails,
    // so C is missing.
    EXPECT_EQ(QvThingType::s_Visits, (std::vector<std::string>{"IA", "IB", "IC", "RA", "RB", "RC", "IA", "IB"}));
}

TEST_F(QvTypeInstTest, LeakReportListsInstsThenTypes) {
    PutAsset("Model/Kick.mdl", "5 NULL");
    QvThingType* t = nullptr;
    QvThingInst* i = nullptr;
    ASSERT_TRUE(QvThing.LoadType(t, "Kick"));
    ASSERT_TRUE(t->CreateInst(i, "KickA"));
    QvPanelType* p = nullptr;
    ASSERT_TRUE(QvPanel.LoadType(p, "Frame"));
    QvMarkerInst* m = nullptr;
    ASSERT_TRUE(QvMarker.CreateInst(m, "Spot"));

    QvDebug.ReportLeaks();
    char inst[128], type[160];
    std::snprintf(inst, sizeof inst, "QvThing Inst \"KickA\" (with address 0x%08llX)", QvAddressOf(i));
    std::snprintf(type, sizeof type, "QvThing Type = \"Kick\" Insts = 1 Refs = 1 (with address 0x%08llX)",
                  QvAddressOf(t));
    // Compares the whole list, so a line from the panel or marker kind, both of which also have
    // something alive, would fail the test.
    EXPECT_EQ(m_Messages, (std::vector<std::string>{inst, type})) << "registered kinds only";

    m_Messages.clear();
    QvPanel.DumpLeaks();
    QvMarker.DumpLeaks();
    ASSERT_EQ(m_Messages.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // message begins with this text.
    EXPECT_EQ(m_Messages[0].rfind("QvPanel Type = \"Frame\" Insts = 0 Refs = 1 (with address 0x", 0), 0u);
    EXPECT_EQ(m_Messages[1].rfind("QvMarker Inst \"Spot\" (with address 0x", 0), 0u);

    m_Messages.clear();
    // With DebugAssert off the report is silent, although the same objects are still alive.
    QvConfig.DebugAssert = false;
    QvDebug.ReportLeaks();
    EXPECT_TRUE(m_Messages.empty());
}

TEST_F(QvTypeInstTest, KindWithoutTheInstsTestFreesTheTypeAndDetachesItsInsts) {
    QvPanelType* type = nullptr;
    QvPanelInst* inst = nullptr;
    ASSERT_TRUE(QvPanel.LoadType(type, "Frame"));
    ASSERT_TRUE(type->CreateInst(inst, "Frame1"));
    EXPECT_TRUE(type->Release());
    EXPECT_EQ(QvPanel.m_iTypeCount, 0);
    // The pointer must be cleared when the Type is freed, or the Inst's own release would go on to
    // lower a count in freed memory.
    EXPECT_EQ(inst->m_pType, nullptr);
    EXPECT_TRUE(inst->Release()) << "no freed Type touched";
    EXPECT_TRUE(m_Messages.empty());
}

TEST_F(QvTypeInstTest, InstOnlyKindCreatesAndReleasesThroughItsSystem) {
    QvMarkerInst *a = nullptr, *b = nullptr;
    ASSERT_TRUE(QvMarker.CreateInst(a, "A"));
    ASSERT_TRUE(QvMarker.CreateInst(b, "B"));
    EXPECT_EQ(QvMarker.m_iInstCount, 2);
    EXPECT_TRUE(a->Release());
    // Insts are listed in creation order, so removing the first makes b the head.
    EXPECT_EQ(QvMarker.m_pInstHead, b);
    EXPECT_TRUE(b->Release());
    EXPECT_EQ(QvMarker.m_iInstCount, 0);
    EXPECT_FALSE(QvMarker.ReleaseInst(nullptr));
    EXPECT_NE(m_Messages.back().find("[QvMarker] (Inst Release) Release failed"), std::string::npos);
}

TEST_F(QvTypeInstTest, NamesIgnoreOnlyAsciiCase) {
    EXPECT_TRUE(QvNamesEqualNoCase("Game/ArialBold", "GAME/arialbold"));
    EXPECT_FALSE(QvNamesEqualNoCase("Kick", "Kick2"));
    // The first bytes are the Latin-1 capital and small forms of one accented letter, and they
    // must still count as different.
    EXPECT_FALSE(QvNamesEqualNoCase("\xc9t\xe9", "\xe9t\xe9")) << "bytes above ASCII compare exactly";
    // These two characters differ by 0x20, just as a capital differs from its small letter, so
    // folding by that bit alone would wrongly match them.
    EXPECT_FALSE(QvNamesEqualNoCase("[", "{")) << "only letters fold";
}

} // namespace
