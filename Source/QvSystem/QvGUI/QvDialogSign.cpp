/*
 * Pairs a sign Type with a static graph Type, and gives each sign Inst its own graph Inst and
 * one-quad sprite. Update hands the picture picked by the Inst's index to the shared graph Type
 * and then updates the graph Inst, which Render draws. Load and Save pass Read and Write to the
 * QvDialogSign system as callbacks, so the same field code also serves inside a file that is
 * already open.
 */
#include "QvSystem/QvGUI/QvDialogSign.h"

#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvSprite/QvSprite.h"

QvDialogSignSystem QvDialogSign;
QV_REGISTER_LEAK_DUMP(QvDialogSign, QvLeakOrder_GUI + 50);

namespace {

bool IsSlot(int32_t slot) { return slot >= 0 && slot < QvDialogSignType::c_iSigns; }

} // namespace

// The result stays null until both the sign Type and its graph Type exist, so a caller that gets
// false holds no half-built Type.
bool QvDialogSignSystem::CreateType(QvDialogSignType*& out, const char* name) {
    out = nullptr;
    QvDialogSignType* type = nullptr;
    if (!QvKindSystem::CreateType(type, name)) return false;
    // The fixed wording around the name takes 45 characters, which the extra 64 bytes cover.
    char part[c_iQvNameSize + 64];
    std::snprintf(part, sizeof part, "QvStaticGraph Type (for QvDialogSign Type \"%s\")", type->m_szName);
    if (!QvStaticGraph.CreateType(type->m_pGraphType, part)) {
        // At this point the graph Type may be null, which the destructor tests for.
        ReleaseType(type);
        QvDebug.Message("[QvDialogSign] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    out = type;
    return true;
}

QvDialogSignType::~QvDialogSignType() {
    // The graph Type holds a reference to the sign it showed last.
    if (m_pGraphType) m_pGraphType->Release();
}

bool QvDialogSignType::Read() { return QvGUIReadSlots(m_aSigns); }

bool QvDialogSignType::Write() const { return QvGUIWriteSlots(m_aSigns); }

bool QvDialogSignType::Load() {
    return QvDialogSign.LoadTypeFile(*this, [this] { return Read(); });
}

bool QvDialogSignType::Save() const {
    return QvDialogSign.SaveTypeFile(*this, [this] { return Write(); });
}

bool QvDialogSignType::LoadTextureTypes(const char* sign0, const char* sign1, const char* sign2, const char* sign3) {
    return QvGUILoadSlots(m_aSigns, {sign0, sign1, sign2, sign3});
}

bool QvDialogSignType::CreateSignTextureType(int32_t slot, const char* name) {
    return IsSlot(slot) && m_aSigns[slot].Create(name);
}

bool QvDialogSignType::LoadSignTextureType(int32_t slot, const char* name) {
    return IsSlot(slot) && m_aSigns[slot].Load(name);
}

QvTextureType* QvDialogSignType::SetSignTextureType(int32_t slot, QvTextureType* type) {
    return IsSlot(slot) ? m_aSigns[slot].Set(type) : nullptr;
}

QvDialogSignInst::~QvDialogSignInst() {
    if (m_pGraph) m_pGraph->Release();
    QvGUIReleaseSprite(m_pSprite);
}

bool QvDialogSignInst::Init() {
    if (!QvGUICreateSprite(m_pSprite, "", "QvDialogSign Inst", m_szName, 1)) return false;
    char part[c_iQvNameSize + 64];
    std::snprintf(part, sizeof part, "QvStaticGraph Inst (for QvDialogSign Inst \"%s\")", m_szName);
    return QvStaticGraph.CreateInst(m_pType ? m_pType->m_pGraphType : nullptr, m_pGraph, part);
}

bool QvDialogSignInst::Read() {
    QvAssetDataSystem& a = QvAssetData;
    // The graph Inst comes from Init, so Init must have succeeded before this runs. The field
    // order has to match Write.
    return a.ReadVec2(m_Position) && a.ReadVec2(m_Size) && a.ReadCol(m_uColour) && m_pGraph->Read();
}

bool QvDialogSignInst::Write() const {
    QvAssetDataSystem& a = QvAssetData;
    return a.WriteVec2(m_Position, 0, 1) && a.WriteSpace() && a.WriteVec2(m_Size, 0, 1) && a.WriteNewLine() &&
           a.WriteCol(m_uColour) && a.WriteNewLine() && m_pGraph->Write();
}

bool QvDialogSignInst::Load() {
    return QvDialogSign.LoadInstFile(*this, [this] { return Read(); });
}

bool QvDialogSignInst::Save() const {
    return QvDialogSign.SaveInstFile(*this, [this] { return Write(); });
}

void QvDialogSignInst::Update() {
    QvStaticGraphType* graphType = m_pType ? m_pType->m_pGraphType : nullptr;
    // Another Inst of the same Type may have left its own picture here, so it is set again on
    // every update, before the graph Inst updates. An index outside 0 to 3 sets null.
    if (graphType)
        graphType->SetActiveTextureType(IsSlot(m_iSignIndex) ? m_pType->m_aSigns[m_iSignIndex].m_pType : nullptr);
    m_pGraph->Update();
}

void QvDialogSignInst::Render() { m_pGraph->Render(); }
