/*
 * Makes named mouse Types, each a surface loaded through QvWindows together with its hot spot. A
 * Type joins the list and the count only once its surface has loaded, so a failed load leaves both
 * unchanged.
 */
#include "QvSystem/QvInput/QvWindowsMouse.h"

#include <new>

QvWindowsMouseSystem QvWindowsMouse;
QV_REGISTER_LEAK_DUMP(QvWindowsMouse, QvLeakOrder_Device + 90);

QvWindowsMouseType::~QvWindowsMouseType() {
    if (m_pSurface && QvWindows.m_Device.pfnReleaseSurface) QvWindows.m_Device.pfnReleaseSurface(m_pSurface);
    m_pSurface = nullptr;
}

bool QvWindowsMouseSystem::CreateType(QvWindowsMouseType*& out, const char* name, uint32_t hotSpotX,
                                      uint32_t hotSpotY) {
    out = nullptr;
    QvWindowsMouseType* type = new (std::nothrow) QvWindowsMouseType();
    if (!type) {
        QvDebug.Message("[QvWindowsMouse] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    QvCopyName(type->m_szName, name);
    type->m_uHotSpotX = hotSpotX;
    type->m_uHotSpotY = hotSpotY;
    if (!QvWindows.LoadMouse(type->m_pSurface, type->m_szName)) {
        // The destructor also releases a surface if the failed load left one in m_pSurface.
        delete type;
        return false;
    }
    QvRecordList<QvWindowsMouseType>::Append(m_pTypeHead, m_pTypeTail, type);
    ++m_iTypeCount;
    out = type;
    return true;
}
