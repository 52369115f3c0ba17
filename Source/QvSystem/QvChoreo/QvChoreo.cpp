/*
 * Reads and writes a choreography Type's two integers, one per line when saved, in the same order
 * both ways.
 */
#include "QvSystem/QvChoreo/QvChoreo.h"

QvChoreoSystem QvChoreo;
QV_REGISTER_LEAK_DUMP(QvChoreo, QvLeakOrder_Scene + 14);

bool QvChoreoType::Load() {
    return QvChoreo.LoadTypeFile(*this, [this] {
        const bool ok = QvAssetData.ReadInt(m_iValue1);
        // Stands left of && ok so the second value is read even when the first fails.
        return QvAssetData.ReadInt(m_iValue2) && ok;
    });
}

bool QvChoreoType::Save() const {
    return QvChoreo.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        const bool ok = a.WriteInt(m_iValue1, 1) && a.WriteNewLine();
        return a.WriteInt(m_iValue2, 1) && a.WriteNewLine() && ok;
    });
}
