#pragma once
// Kinds whose Insts own parts made in other kinds (a query, a mesh Inst, a
// billboard or dynamic mesh Type): the Inst's CreateParts() makes them once
// the Inst is listed. A part that cannot be made ends the creation with false
// and no message of this kind (the part's own kind reports), and the Inst is
// released again. Every Type or Inst made puts the kind's scene walkers in
// place (TSystem::RegisterWalkers(): cheap, and a test may have cleared them).
#include "QvSystem/QvTypeInst/QvTypeInst.h"

template <class TSystem, class TType, class TInst>
struct QvPartsKindSystem : QvKindSystem<TSystem, TType, TInst> {
    using Base = QvKindSystem<TSystem, TType, TInst>;

    bool CreateType(TType*& out, const char* name) {
        TSystem::RegisterWalkers();
        return Base::CreateType(out, name);
    }
    bool LoadType(TType*& out, const char* name) {
        TSystem::RegisterWalkers();
        return Base::LoadType(out, name);
    }
    bool CreateInst(TType* type, TInst*& out, const char* name) {
        TSystem::RegisterWalkers();
        if (!Base::CreateInst(type, out, name)) return false;
        if (out->CreateParts()) return true;
        this->ReleaseInst(out);
        out = nullptr;
        return false;
    }
    bool LoadInst(TType* type, TInst*& out, const char* name) { return CreateInst(type, out, name) && out->Load(); }
};
