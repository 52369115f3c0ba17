#pragma once
// An object's record filled with the roles its member functions answer. One
// object of each kind: two objects of one kind need their own callers.
#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"

namespace FrontEndRecordFill {
template <class T>
T*& Object() {
    static T* s_pObject = nullptr;
    return s_pObject;
}
} // namespace FrontEndRecordFill

// Create, Destroy and Localise: an object whose other roles its owner calls.
template <class T>
void FillCreatedRecord(EFrontEndObject object, T& o) {
    using FrontEndRecordFill::Object;
    Object<T>() = &o;
    SFrontEndRecord& r = FrontEndObjects[object];
    r.Create = [] { return Object<T>()->Create(); };
    r.Roles[FrontEndRole_Destroy] = [] { Object<T>()->Destroy(); };
    r.Roles[FrontEndRole_Localise] = [] { Object<T>()->Localise(); };
}

// With the roles the screen manager calls on every screen and overlay.
template <class T>
void FillScreenRecord(EFrontEndObject object, T& o) {
    using FrontEndRecordFill::Object;
    FillCreatedRecord(object, o);
    SFrontEndRecord& r = FrontEndObjects[object];
    r.Roles[FrontEndRole_FadeIn] = [] { Object<T>()->FadeIn(); };
    r.Roles[FrontEndRole_Show] = [] { Object<T>()->Show(); };
    r.Roles[FrontEndRole_Hide] = [] { Object<T>()->Hide(); };
    r.Roles[FrontEndRole_Animate] = [] { Object<T>()->Animate(); };
    r.Roles[FrontEndRole_Process] = [] { Object<T>()->Process(); };
    r.Roles[FrontEndRole_UpdateToolTips] = [] { Object<T>()->UpdateToolTips(); };
    r.Roles[FrontEndRole_UpdateWidgets] = [] { Object<T>()->UpdateWidgets(); };
    r.Roles[FrontEndRole_Render] = [] { Object<T>()->Render(); };
}
