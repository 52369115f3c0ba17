#pragma once
// Every stateful module of the match writes its state to, reads it from and
// compares it with a snapshot store, member by member in one fixed order.
// Write, Read and Compare walk the same members with the same typed store
// operations; Compare reads every value even after a difference, so the next
// module starts at the right position.

class CRobustSnapshot;

class ISnapshotObject {
public:
    virtual ~ISnapshotObject() {}
    // Back to the start-of-match state.
    virtual void Reset() = 0;
    // Appends the module's state to the store.
    virtual void Write(CRobustSnapshot& snapshot) = 0;
    // Takes the same values back, in the same order.
    virtual void Read(CRobustSnapshot& snapshot) = 0;
    // Posts one compare line per member whose current value differs from the
    // stored one (labels may start with prefix); true when nothing differs.
    virtual bool Compare(CRobustSnapshot& snapshot, const char* prefix) = 0;
};
