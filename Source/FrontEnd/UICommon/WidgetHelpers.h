#pragma once
// Small widget steps the screens and overlays share.

struct QvTextButtonInst;

namespace UIWidgets {

// Releases the widget and forgets it.
template <class T>
void Free(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// The button's label: the text of the language key.
void SetButtonLabel(QvTextButtonInst* b, const char16_t* key);

} // namespace UIWidgets
