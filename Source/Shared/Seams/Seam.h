#pragma once
// Seams: how a module asks for something of a module above it (or of one not
// built yet) without linking it. The lower module declares a table of
// entries, one per function it needs, with ZENTRO_SEAM; the higher module
// fills the entries at start-up. A call through an entry nobody filled answers
// as "nothing there" (zero, false, null, or no effect), and ReportUnfilledSeams
// — run at every match start — names each such entry once in the engine log,
// so a missing link is never silent.
//
//   struct SBallNeighbours {
//       ZENTRO_SEAM_TABLE(BallNeighbours);
//       ZENTRO_SEAM(bool(int32_t team, int32_t player), IsPlayerActive);
//   };
//   extern SBallNeighbours BallNeighbours;          // lower module
//   BallNeighbours.IsPlayerActive = &IsActive;      // higher module, at start-up
//   if (BallNeighbours.IsPlayerActive(t, p)) ...    // lower module
//
// Tables are meant to be long-lived globals; filling happens at run time,
// never from another file's static initialiser.
#include <cstddef>
#include <type_traits>

class CSeamEntry {
public:
    const char* TableName() const { return m_szTable; }
    const char* Name() const { return m_szName; }
    bool IsFilled() const { return m_pfnErased != nullptr; }

protected:
    CSeamEntry(const char* table, const char* name);
    CSeamEntry(const CSeamEntry& other);
    CSeamEntry& operator=(const CSeamEntry& other) {
        m_pfnErased = other.m_pfnErased;
        return *this;
    }
    ~CSeamEntry();

    void (*m_pfnErased)() = nullptr;

private:
    const char* m_szTable;
    const char* m_szName;
};

template <class Signature>
class CSeam;

template <class R, class... A>
class CSeam<R(A...)> : public CSeamEntry {
public:
    using Function = R (*)(A...);

    CSeam(const char* table, const char* name) : CSeamEntry(table, name) {}
    CSeam(const CSeam&) = default;
    CSeam& operator=(const CSeam&) = default;

    CSeam& operator=(Function f) {
        m_pfnErased = reinterpret_cast<void (*)()>(f);
        return *this;
    }
    CSeam& operator=(std::nullptr_t) {
        m_pfnErased = nullptr;
        return *this;
    }

    explicit operator bool() const { return IsFilled(); }
    bool operator==(std::nullptr_t) const { return !IsFilled(); }
    Function Get() const { return reinterpret_cast<Function>(m_pfnErased); }

    R operator()(A... args) const {
        if (Function f = Get()) return f(args...);
        if constexpr (!std::is_void_v<R>) return R{};
    }
};

// Names each live entry that nobody filled, once per table and entry for the
// life of the process; answers how many were named this time.
int ReportUnfilledSeams();
// How many live entries are unfilled (tests).
int CountUnfilledSeams();
// Where the names go (null: the engine's debug-string output).
using SeamLogSink = void (*)(const char* line);
void SetSeamLogSink(SeamLogSink sink);

#define ZENTRO_SEAM_TABLE(name) static constexpr const char* c_szSeamTable = #name
#define ZENTRO_SEAM(signature, name) CSeam<signature> name{c_szSeamTable, #name}
