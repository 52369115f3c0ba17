#pragma once
// The state record: one image of the whole deterministic match state at one
// point of one simulation frame, for rewinds, comparisons and checksums.
//
// Every stateful match module writes its state, member by member in one fixed
// order, into the record's typed value store; the frame number leads it.
#include <cstdint>

#include "MatchCore/SnapShot/CRobustSnapshot.h"

struct SSnapShot {
    int32_t m_iFrameNumber = -1; // -1: an empty record
    CRobustSnapshot m_Store;
};

// Fills the record from the live modules.
void TakeSnapShot(SSnapShot& record);
// Puts the record back into the live modules; then the pitch ends follow the
// restored phase. A record whose store does not read back whole is refused
// (false) and the modules are left as the restore found them part way.
bool RestoreSnapShot(SSnapShot& record);
// Compares the live modules with the record; each difference is posted as a
// compare line. True when nothing differs.
bool CompareWithSnapShot(SSnapShot& record);
// The CRC-32 of the record's store bytes.
uint32_t GetSnapShotCheckSum(const SSnapShot& record);
