#pragma once
// Word wrapping shared by the multi-line widgets: a run of characters cut
// into lines no wider than a width and no longer than 511 characters.
//
// Main thread only.
#include <cstdint>

inline constexpr int32_t c_iQvGUIWrapLineChars = 511; // longer lines go on on the next

enum class QvGUIWrapChar { Other, Space, Break };

// kindOf(i) and widthOf(i) tell character i of count; line(start, n) is told
// each line in order, n characters from start (a break is on no line).
// A space past a line's first character is where a line that overflows is
// cut, just after it; without one the overflowing character starts the next
// line. A space always fits, and so does a line's first character however
// wide. A break ends its line and forgets the cut, so no cut is taken from
// before it. The last line is told when it has characters or, with
// lastAlways, also when empty.
template <class FKind, class FWidth, class FLine>
void QvGUIWrapLines(int32_t count, float width, bool lastAlways, FKind&& kindOf, FWidth&& widthOf, FLine&& line) {
    int32_t start = 0, n = 0, cut = 0; // cut: the line's length up to and with the remembered space
    float lineWidth = 0.0f;
    for (int32_t i = 0; i < count;) {
        const QvGUIWrapChar kind = kindOf(i);
        if (kind == QvGUIWrapChar::Break) {
            line(start, n);
            start = ++i, n = 0, lineWidth = 0.0f, cut = 0;
            continue;
        }
        lineWidth += widthOf(i);
        const bool isSpace = kind == QvGUIWrapChar::Space;
        if ((isSpace || lineWidth <= width || n == 0) && n < c_iQvGUIWrapLineChars) {
            if (isSpace && n > 0) cut = n + 1;
            ++n, ++i;
            continue;
        }
        if (cut > 0) n = cut;
        line(start, n);
        start += n, i = start, n = 0, lineWidth = 0.0f, cut = 0;
    }
    if (n > 0 || lastAlways) line(start, n);
}
