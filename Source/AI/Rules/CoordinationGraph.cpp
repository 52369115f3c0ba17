/*
 * Carries the graph through a snapshot as 17 ints, the edge count and then the sixteen rows, so
 * writing, reading and comparing must keep the same order.
 */
#include "AI/Rules/CoordinationGraph.h"

#include <cstdio>

#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

void CCoordinationGraph::Write(CRobustSnapshot& snapshot) {
    snapshot.WriteInt(static_cast<int32_t>(m_uNumEdges));
    for (unsigned i = 0; i < m_uNumNodes; ++i) snapshot.WriteInt(m_Rows[i].GetBits());
}

void CCoordinationGraph::Read(CRobustSnapshot& snapshot) {
    int32_t value = static_cast<int32_t>(m_uNumEdges);
    snapshot.ReadInt(value);
    m_uNumEdges = static_cast<unsigned>(value);
    for (unsigned i = 0; i < m_uNumNodes; ++i) {
        value = m_Rows[i].GetBits();
        snapshot.ReadInt(value);
        m_Rows[i] = static_cast<uint16_t>(value);
    }
}

bool CCoordinationGraph::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = CompareSnapShotInt(snapshot, static_cast<int32_t>(m_uNumEdges), prefix, " CG: num edges: ");
    for (unsigned i = 0; i < m_uNumNodes; ++i) {
        char label[48];
        std::snprintf(label, sizeof(label), " CG: bitstring %u: (", i);
        // The comparison stands left of && so that it still runs for the remaining rows after a
        // mismatch.
        same = CompareSnapShotInt(snapshot, m_Rows[i].GetBits(), prefix, label, ")") && same;
    }
    return same;
}
