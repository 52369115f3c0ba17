#pragma once
// The Type/Inst pattern every engine kind follows, written once.
//
// A kind has one global system object holding its Types (named, shared,
// reference-counted, loaded from the kind's Type files) and its Insts (placed
// instances, never shared). A kind is declared like this:
//
//   struct QvModelSystem;
//   extern QvModelSystem QvModel;
//
//   struct QvModelType : QvTypeRecord<QvModelType, QvModelInst, QvModelSystem, QvModel> {
//       ... fields; destructor releases what the Type holds ...
//       bool Load();                       // usually QvModel.LoadTypeFile(*this, [&] { ... });
//       bool Allocate(int32_t count);      // optional: CreateType with a count above 0
//   };
//   struct QvModelInst : QvInstRecord<QvModelInst, QvModelType, QvModelSystem, QvModel> {
//       bool Init();                       // optional: after construction in CreateInst
//       bool Load();                       // for LoadInst
//   };
//   struct QvModelSystem : QvKindSystem<QvModelSystem, QvModelType, QvModelInst> {
//       static constexpr const char* c_szKind = "QvModel";
//       static constexpr auto c_pTypeDir = &QvConfigSystem::ModelTypeDir;   // and c_pTypeExt,
//       static constexpr auto c_pTypeExt = &QvConfigSystem::ModelTypeExt;   // c_pInstDir, c_pInstExt
//   };
//
// Type-only kinds pass QvNoInst as the Inst (QvKindSystem<QvLocalSystem,
// QvLocalType>); Inst-only kinds pass QvNoType as the Type and create through
// the system (QvCamera.CreateInst(out, name)). Kinds whose LoadType takes a
// request (the texture kind's MIP-map flag) write their own from FindType and
// CreateType. Kinds with device objects give their records Invalidate() and
// Restore() for the reset walkers. The kind's source file registers its part
// of the leak report with QV_REGISTER_LEAK_DUMP.
//
// Optional traits on the system: c_bReleaseTestsInsts (false for the GUI
// widget kinds: a Type is freed even while Insts remain, and those Insts are
// left with a null Type), c_bTypesCountInsts (false when the Types keep no
// Insts count; changes only the leak dump) and c_bLoadWaitsForInsts (true for
// kinds whose Insts are made for their Type's counts: a Type Load while Insts
// of it live is refused, the Type left as it was, so that no Inst reads
// counts larger than what it was made for).
//
// There are no virtual functions: the generic code calls the kind's members
// directly, so a kind only writes what is particular to it. Everything runs on
// the main thread.
#include <cstdint>
#include <cstdio>
#include <new>
#include <type_traits>
#include <utility>

#include "QvSystem/QvAssetData/QvAssetData.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvConfig/QvDebug/QvRecordList.h"

inline constexpr int c_iQvNameSize = 256; // Type and Inst names: 255 characters

// ASCII letters compared without case; other bytes exactly. Both texts are
// taken up to 255 characters, the length a stored name is cut to.
bool QvNamesEqualNoCase(const char* a, const char* b);

// Copies at most 255 characters and terminates.
void QvCopyName(char (&out)[c_iQvNameSize], const char* name);

// Address as the leak report and the release messages print it.
inline unsigned long long QvAddressOf(const void* p) { return (unsigned long long)(uintptr_t)p; }

struct QvNoType {
    char m_szName[c_iQvNameSize];
    int32_t m_iInsts;
};
struct QvNoInst {
    QvNoInst* m_pNext;
};

template <class TInst, class TType>
void QvSwapInstType(TInst& inst, TType* type);

// The fields every Type begins with, and the operations the pattern puts on
// the Type. Refs is 1 at creation; Insts counts the Type's live Insts.
template <class TType, class TInst, class TSystem, TSystem& System>
struct QvTypeRecord {
    char m_szName[c_iQvNameSize] = {};
    bool m_bLoaded = false;
    int32_t m_iRefs = 1;
    int32_t m_iInsts = 0;
    TType* m_pNext = nullptr;

    // Refs - 1; freed when no reference and (where the kind tests it) no Inst remains.
    bool Release() { return System.ReleaseType(static_cast<TType*>(this)); }
    // A new Inst of this Type (Insts are never shared).
    bool CreateInst(TInst*& out, const char* name) { return System.CreateInst(static_cast<TType*>(this), out, name); }
    // CreateInst, then the Inst's Load of its own file.
    bool LoadInst(TInst*& out, const char* name) { return System.LoadInst(static_cast<TType*>(this), out, name); }
};

// The fields every Inst begins with. Insts have no reference count.
template <class TInst, class TType, class TSystem, TSystem& System>
struct QvInstRecord {
    char m_szName[c_iQvNameSize] = {};
    bool m_bLoaded = false;
    TType* m_pType = nullptr;
    TInst* m_pNext = nullptr;

    bool Release() { return System.ReleaseInst(static_cast<TInst*>(this)); }
    // Moves the Inst to another Type of its kind: the Insts counts follow, Refs do not.
    void SetType(TType* type) { QvSwapInstType(*static_cast<TInst*>(this), type); }
};

// A Type slot that holds a reference: the old Type's Refs - 1 (without
// releasing it), the new one's Refs + 1. Setting the held Type changes nothing.
template <class TType>
void QvSetTypeRef(TType*& slot, TType* type) {
    if (slot == type) return;
    if (slot) --slot->m_iRefs;
    slot = type;
    if (slot) ++slot->m_iRefs;
}

// Inst Type swap: the old Type's Insts - 1, the new one's + 1; Refs untouched.
template <class TInst, class TType>
void QvSwapInstType(TInst& inst, TType* type) {
    if (inst.m_pType == type) return;
    if (inst.m_pType) --inst.m_pType->m_iInsts;
    inst.m_pType = type;
    if (type) ++type->m_iInsts;
}

template <class TSystem, class TType, class TInst = QvNoInst>
struct QvKindSystem {
    static constexpr bool c_bHasTypes = !std::is_same_v<TType, QvNoType>;
    static constexpr bool c_bHasInsts = !std::is_same_v<TInst, QvNoInst>;

    int32_t m_iTypeCount = 0;
    TType* m_pTypeHead = nullptr;
    TType* m_pTypeTail = nullptr;
    int32_t m_iInstCount = 0;
    TInst* m_pInstHead = nullptr;
    TInst* m_pInstTail = nullptr;

    // ------------------------------------------------------------------ Types

    // The Type of that name, ASCII case ignored; null when there is none.
    TType* FindType(const char* name) const {
        for (TType* t = m_pTypeHead; t; t = t->m_pNext)
            if (QvNamesEqualNoCase(t->m_szName, name)) return t;
        return nullptr;
    }

    // Allocates and appends an unloaded Type with Refs 1; with a count above 0
    // the Type's Allocate(count) sizes its arrays.
    bool CreateType(TType*& out, const char* name, int32_t count = 0) {
        out = nullptr;
        TType* type = new (std::nothrow) TType();
        if (!type) {
            QvDebug.Message("[%s] (CreateType) Type \"%s\" creation failed!", Kind(), name);
            return false;
        }
        QvCopyName(type->m_szName, name);
        if constexpr (requires(TType& t) { t.Allocate(count); }) {
            if (count > 0 && !type->Allocate(count)) {
                delete type;
                QvDebug.Message("[%s] (CreateType) Type \"%s\" creation failed!", Kind(), name);
                return false;
            }
        }
        QvRecordList<TType>::Append(m_pTypeHead, m_pTypeTail, type);
        ++m_iTypeCount;
        out = type;
        return true;
    }

    // Takes a further reference to the Type of that name, or creates and loads
    // it. The answer is the Type's loaded state: a name whose earlier load
    // failed answers false again while out still points to the Type (one more
    // reference for the caller to release). A failed load leaves the Type in
    // the list with Refs 1.
    template <class... TArgs>
    bool LoadType(TType*& out, const char* name, TArgs&&... args) {
        if (TType* found = FindType(name)) {
            ++found->m_iRefs;
            out = found;
            return found->m_bLoaded;
        }
        if (!CreateType(out, name, 0)) return false;
        return out->Load(std::forward<TArgs>(args)...);
    }

    // Refs - 1; at 0 (and with no Insts left where the kind tests it) the Type
    // is unlinked and deleted, its destructor releasing what it holds.
    bool ReleaseType(TType* type) {
        if (!type || !QvRecordList<TType>::Contains(m_pTypeHead, type)) {
            QvDebug.Message("[%s] (Type Release) Release failed (with address 0x%08llX)!", Kind(), QvAddressOf(type));
            return false;
        }
        if (m_pTypeTail == type) m_pTypeTail = nullptr;
        if (--type->m_iRefs > 0) return true;
        if constexpr (ReleaseTestsInsts()) {
            if (type->m_iInsts > 0) {
                QvDebug.Message("[%s] (Type Release) Type \"%s\" still has %d instances! - Release failed!", Kind(),
                                type->m_szName, type->m_iInsts);
                return false;
            }
        }
        if constexpr (c_bHasInsts && !ReleaseTestsInsts()) {
            // Kinds that free a Type under its Insts: those Insts lose their Type
            // rather than keep a pointer to freed memory.
            if (type->m_iInsts > 0)
                for (TInst* i = m_pInstHead; i; i = i->m_pNext)
                    if (i->m_pType == type) i->m_pType = nullptr;
        }
        QvRecordList<TType>::Unlink(m_pTypeHead, m_pTypeTail, type);
        delete type;
        --m_iTypeCount;
        return true;
    }

    // Frees every Type whatever its Refs (shut-down of kinds that own all
    // theirs). A Type that releases a referenced Type of its own kind from its
    // destructor must come before it in the list, as nested loads put it.
    void ReleaseAllTypes() {
        while (TType* t = m_pTypeHead) {
            m_pTypeHead = t->m_pNext;
            delete t;
        }
        m_pTypeTail = nullptr;
        m_iTypeCount = 0;
    }

    // ------------------------------------------------------------------ Insts

    // Type CreateInst: a new Inst of `type` appended to the kind's Inst list;
    // the Inst's Init(), when the kind has one, copies the Type's defaults.
    bool CreateInst(TType* type, TInst*& out, const char* name) {
        out = nullptr;
        TInst* inst = new (std::nothrow) TInst();
        if (inst) {
            QvCopyName(inst->m_szName, name);
            inst->m_pType = type;
            if constexpr (requires(TInst& i) { i.Init(); }) {
                if (!inst->Init()) {
                    delete inst;
                    inst = nullptr;
                }
            }
        }
        if (!inst) {
            QvDebug.Message("[%s] (Type CreateInst) Inst \"%s\" (of Type \"%s\") creation failed!", Kind(), name,
                            type ? type->m_szName : "");
            return false;
        }
        QvRecordList<TInst>::Append(m_pInstHead, m_pInstTail, inst);
        ++m_iInstCount;
        if (type) ++type->m_iInsts;
        out = inst;
        return true;
    }

    // Type LoadInst: CreateInst, then the Inst's Load of its own file.
    template <class... TArgs>
    bool LoadInst(TType* type, TInst*& out, const char* name, TArgs&&... args) {
        if (!CreateInst(type, out, name)) return false;
        return out->Load(std::forward<TArgs>(args)...);
    }

    // CreateInst of kinds without Types (cameras, lights, materials, ...).
    bool CreateInst(TInst*& out, const char* name) requires(!c_bHasTypes) {
        out = nullptr;
        TInst* inst = new (std::nothrow) TInst();
        if (inst) {
            QvCopyName(inst->m_szName, name);
            if constexpr (requires(TInst& i) { i.Init(); }) {
                if (!inst->Init()) {
                    delete inst;
                    inst = nullptr;
                }
            }
        }
        if (!inst) {
            QvDebug.Message("[%s] (CreateInst) Inst \"%s\" creation failed!", Kind(), name);
            return false;
        }
        QvRecordList<TInst>::Append(m_pInstHead, m_pInstTail, inst);
        ++m_iInstCount;
        out = inst;
        return true;
    }

    bool ReleaseInst(TInst* inst) {
        if (!inst || !QvRecordList<TInst>::Contains(m_pInstHead, inst)) {
            QvDebug.Message("[%s] (Inst Release) Release failed (with address 0x%08llX)!", Kind(), QvAddressOf(inst));
            return false;
        }
        QvRecordList<TInst>::Unlink(m_pInstHead, m_pInstTail, inst);
        if constexpr (c_bHasTypes) {
            if (inst->m_pType) --inst->m_pType->m_iInsts;
        }
        delete inst;
        --m_iInstCount;
        return true;
    }

    void ReleaseAllInsts() {
        while (TInst* i = m_pInstHead) {
            m_pInstHead = i->m_pNext;
            if constexpr (c_bHasTypes) {
                if (i->m_pType) --i->m_pType->m_iInsts;
            }
            delete i;
        }
        m_pInstTail = nullptr;
        m_iInstCount = 0;
    }

    // ------------------------------------------------------- files of records

    // Type Load around the kind's field reads: path from the kind's Type folder
    // and extension, open, read, close. The loaded flag is set when `read`
    // answers true (every field read).
    template <class FRead>
    bool LoadTypeFile(TType& type, FRead&& read) {
        if constexpr (LoadWaitsForInsts()) {
            if (type.m_iInsts > 0) {
                QvDebug.Message("[%s] (Type Load) Type \"%s\" still has %d instances! - Load refused!", Kind(),
                                type.m_szName, type.m_iInsts);
                return false;
            }
        }
        return LoadFile(type, "Type", TSystem::c_pTypeDir, TSystem::c_pTypeExt, std::forward<FRead>(read));
    }
    template <class FRead>
    bool LoadInstFile(TInst& inst, FRead&& read) {
        return LoadFile(inst, "Inst", TSystem::c_pInstDir, TSystem::c_pInstExt, std::forward<FRead>(read));
    }
    // Save twins: true when `write` answered true and the file was completed.
    template <class FWrite>
    bool SaveTypeFile(const TType& type, FWrite&& write) {
        return SaveFile(type, "Type", TSystem::c_pTypeDir, TSystem::c_pTypeExt, std::forward<FWrite>(write));
    }
    template <class FWrite>
    bool SaveInstFile(const TInst& inst, FWrite&& write) {
        return SaveFile(inst, "Inst", TSystem::c_pInstDir, TSystem::c_pInstExt, std::forward<FWrite>(write));
    }

    // ------------------------------------------------------ device resets

    // Visit every record in list order; stop with false at the first failure.
    bool InvalidateTypes() { return Walk(m_pTypeHead, [](TType& t) { return t.Invalidate(); }); }
    bool RestoreTypes() { return Walk(m_pTypeHead, [](TType& t) { return t.Restore(); }); }
    bool InvalidateInsts() { return Walk(m_pInstHead, [](TInst& i) { return i.Invalidate(); }); }
    bool RestoreInsts() { return Walk(m_pInstHead, [](TInst& i) { return i.Restore(); }); }

    // ------------------------------------------------------ leak report

    // One QvDebug.Message line per live Type.
    void DumpTypes() const {
        for (const TType* t = m_pTypeHead; t; t = t->m_pNext) {
            if constexpr (TypesCountInsts())
                QvDebug.Message("%s Type = \"%s\" Insts = %d Refs = %d (with address 0x%08llX)", Kind(), t->m_szName,
                                t->m_iInsts, t->m_iRefs, QvAddressOf(t));
            else
                QvDebug.Message("%s Type = \"%s\" Refs = %d (with address 0x%08llX)", Kind(), t->m_szName, t->m_iRefs,
                                QvAddressOf(t));
        }
    }
    // One QvDebug.Message line per live Inst.
    void DumpInsts() const {
        for (const TInst* i = m_pInstHead; i; i = i->m_pNext)
            QvDebug.Message("%s Inst \"%s\" (with address 0x%08llX)", Kind(), i->m_szName, QvAddressOf(i));
    }
    // Insts, then Types: the kind's part of the leak report.
    void DumpLeaks() const {
        if constexpr (c_bHasInsts) DumpInsts();
        if constexpr (c_bHasTypes) DumpTypes();
    }

    static constexpr const char* Kind() { return TSystem::c_szKind; }

private:
    static constexpr bool ReleaseTestsInsts() {
        if constexpr (!c_bHasInsts) return false;
        else if constexpr (requires { TSystem::c_bReleaseTestsInsts; }) return TSystem::c_bReleaseTestsInsts;
        else return true;
    }
    static constexpr bool LoadWaitsForInsts() {
        if constexpr (!c_bHasInsts) return false;
        else if constexpr (requires { TSystem::c_bLoadWaitsForInsts; }) return TSystem::c_bLoadWaitsForInsts;
        else return false;
    }
    static constexpr bool TypesCountInsts() {
        if constexpr (!c_bHasInsts) return false;
        else if constexpr (requires { TSystem::c_bTypesCountInsts; }) return TSystem::c_bTypesCountInsts;
        else return true;
    }

    template <class T, class F>
    static bool Walk(T* head, F&& visit) {
        for (T* r = head; r;) {
            T* next = r->m_pNext;
            if (!visit(*r)) return false;
            r = next;
        }
        return true;
    }

    template <class TRecord, class FRead>
    static bool LoadFile(TRecord& record, const char* role, char (QvConfigSystem::*dir)[128],
                         char (QvConfigSystem::*ext)[16], FRead&& read) {
        char label[96];
        std::snprintf(label, sizeof label, "%s %s File", Kind(), role);
        QvAssetData.SetReadPath(QvConfig.*dir, record.m_szName, QvConfig.*ext);
        if (!QvAssetData.OpenReadFile(label)) {
            QvDebug.Message("[%s] (%s Load) %s \"%s\" load failed!", Kind(), role, role, record.m_szName);
            return false;
        }
        bool ok = read();
        QvAssetData.CloseReadFile();
        if (ok) record.m_bLoaded = true;
        return ok;
    }

    template <class TRecord, class FWrite>
    static bool SaveFile(const TRecord& record, const char* role, char (QvConfigSystem::*dir)[128],
                         char (QvConfigSystem::*ext)[16], FWrite&& write) {
        char label[96];
        std::snprintf(label, sizeof label, "%s %s File", Kind(), role);
        QvAssetData.SetWritePath(QvConfig.*dir, record.m_szName, QvConfig.*ext);
        if (!QvAssetData.OpenWriteFile(label)) {
            QvDebug.Message("[%s] (%s Save) %s \"%s\" save failed!", Kind(), role, role, record.m_szName);
            return false;
        }
        bool ok = write();
        return QvAssetData.CloseWriteFile() && ok;
    }
};

// Registers a kind's DumpLeaks with the leak report at static initialisation;
// use once in the kind's source file, e.g. QV_REGISTER_LEAK_DUMP(QvModel, QvLeakOrder_Scene + 4).
#define QV_REGISTER_LEAK_DUMP(system, order) \
    [[maybe_unused]] static const bool s_bLeakDumpRegistered_##system = QvDebug.RegisterLeakDump((order), [] { system.DumpLeaks(); })
