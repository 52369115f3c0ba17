/*
 * Compares and copies names under one 255-character limit, so an overlong name still matches its
 * own shortened stored copy.
 */
#include "QvSystem/QvTypeInst/QvTypeInst.h"

bool QvNamesEqualNoCase(const char* a, const char* b) {
    // Null equals only null, so a null name matches no stored name, not even an empty one.
    if (!a || !b) return a == b;
    for (int i = 0; i < c_iQvNameSize - 1; ++i) {
        unsigned ca = (unsigned char)a[i], cb = (unsigned char)b[i];
        if (ca >= 'A' && ca <= 'Z') ca += 'a' - 'A';
        if (cb >= 'A' && cb <= 'Z') cb += 'a' - 'A';
        if (ca != cb) return false;
        if (!ca) return true;
    }
    return true;
}

void QvCopyName(char (&out)[c_iQvNameSize], const char* name) {
    int n = 0;
    if (name)
        for (; n < c_iQvNameSize - 1 && name[n]; ++n) out[n] = name[n];
    out[n] = 0;
}
