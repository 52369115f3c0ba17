/*
 * Binds the vertical spinner kind to the shared spinner code: file operations go through the
 * QvVertSpinner system, which takes a lambda that reads or writes the body, while Init and Update
 * pass on the kind's axis record.
 */
#include "QvSystem/QvGUI/QvVertSpinner.h"

QvVertSpinnerSystem QvVertSpinner;
QV_REGISTER_LEAK_DUMP(QvVertSpinner, QvLeakOrder_GUI + 41);

// InitSpinner and UpdateSpinner both receive this one record, so building and updating work from
// the same names and sign.
const QvGUISpinnerAxis QvVertSpinnerSystem::c_Axis = {"QvVertSpinner", "UpArrow", "DownArrow", +1};

bool QvVertSpinnerType::CreateInst(QvVertSpinnerInst*& out, const char* name, int32_t editLength) {
    return QvGUICreateSpinnerInst(QvVertSpinner, this, out, name, editLength);
}

bool QvVertSpinnerType::Load() {
    return QvVertSpinner.LoadTypeFile(*this, [this] { return ReadLook(); });
}

bool QvVertSpinnerType::Save() const {
    return QvVertSpinner.SaveTypeFile(*this, [this] { return WriteLook(); });
}

bool QvVertSpinnerInst::Init() { return InitSpinner(QvVertSpinnerSystem::c_Axis, m_szName, m_pType); }

bool QvVertSpinnerInst::Load() {
    return QvVertSpinner.LoadInstFile(*this, [this] { return ReadSpinner(); });
}

bool QvVertSpinnerInst::Save() const {
    return QvVertSpinner.SaveInstFile(*this, [this] { return WriteSpinner(); });
}

void QvVertSpinnerInst::Update() { UpdateSpinner(QvVertSpinnerSystem::c_Axis, m_pType); }
