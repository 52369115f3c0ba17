#pragma once
// Small fixed sets of members kept in one machine word, and a graph whose
// rows are such sets. The rule engine's team-mate and agent masks and the
// coordination graph are built on them.
#include <climits>
#include <cstdint>

template <typename TWord>
class CBitString {
public:
    static constexpr unsigned c_uNumBits = sizeof(TWord) * CHAR_BIT;

    CBitString() : m_Bits(0) {}
    explicit CBitString(TWord bits) : m_Bits(bits) {}

    CBitString& operator=(TWord bits) {
        m_Bits = bits;
        return *this;
    }
    bool operator==(const CBitString& other) const { return m_Bits == other.m_Bits; }

    // Every member of other is a member of this set (the empty set always is).
    bool Contains(const CBitString& other) const { return (other.m_Bits & m_Bits) == other.m_Bits; }
    // A member beyond the word is never set and cannot be set: shifting past
    // the word's width is undefined.
    bool IsSet(unsigned i) const { return i < c_uNumBits && ((m_Bits >> i) & 1u) != 0; }
    void Set(unsigned i) {
        if (i < c_uNumBits) m_Bits = static_cast<TWord>(m_Bits | (TWord(1) << i));
    }

    TWord GetBits() const { return m_Bits; }

private:
    TWord m_Bits;
};

using CBitString16 = CBitString<uint16_t>;

template <typename TRow>
class CBitGraph {
public:
    static constexpr unsigned c_uMaxNodes = TRow::c_uNumBits;

    CBitGraph() : m_uNumNodes(c_uMaxNodes), m_uNumEdges(0) {}
    virtual ~CBitGraph() {}

    // An edge added twice counts twice. A node outside the graph adds nothing.
    void AddEdge(unsigned from, unsigned to) {
        if (from >= m_uNumNodes || to >= m_uNumNodes) return;
        m_Rows[from].Set(to);
        ++m_uNumEdges;
    }
    void Clear() {
        for (unsigned i = 0; i < m_uNumNodes; ++i) m_Rows[i] = 0;
        m_uNumEdges = 0;
    }
    // The empty set for a node outside the graph.
    TRow GetRow(unsigned i) const { return i < m_uNumNodes ? m_Rows[i] : TRow(); }

    unsigned GetNumNodes() const { return m_uNumNodes; }
    unsigned GetNumEdges() const { return m_uNumEdges; }

protected:
    unsigned m_uNumNodes;
    unsigned m_uNumEdges;
    TRow m_Rows[c_uMaxNodes];
};
