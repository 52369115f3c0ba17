#pragma once
// The engine's record lists: every kind and the bookkeeping systems keep
// their records this way.

// Singly linked list with a tail that is only a cache (null: unknown, found by
// walking from the head when appending).
template <class T>
struct QvRecordList {
    static void Append(T*& head, T*& tail, T* record) {
        record->m_pNext = nullptr;
        if (!head) {
            head = record;
        } else {
            T* last = tail;
            if (!last)
                for (last = head; last->m_pNext;) last = last->m_pNext;
            last->m_pNext = record;
        }
        tail = record;
    }
    static bool Contains(T* head, const T* record) {
        for (T* r = head; r; r = r->m_pNext)
            if (r == record) return true;
        return false;
    }
    static void Unlink(T*& head, T*& tail, T* record) {
        if (tail == record) tail = nullptr;
        if (head == record) {
            head = record->m_pNext;
            return;
        }
        for (T* r = head; r; r = r->m_pNext)
            if (r->m_pNext == record) {
                r->m_pNext = record->m_pNext;
                return;
            }
    }
};
