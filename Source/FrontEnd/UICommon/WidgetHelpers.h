#pragma once
// Small widget steps the screens and overlays share.

struct QvStaticGraphInst;
struct QvStaticGraphType;
struct QvTextButtonInst;

namespace UIWidgets {

// Releases the widget and forgets it.
template <class T>
void Free(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// A picture of its own Type and Inst of that name, the texture both active
// and inactive; false when either cannot be made or the texture loaded.
bool CreatePicture(QvStaticGraphType*& type, QvStaticGraphInst*& inst, const char* name, const char* texture);

// The button's label: the text of the language key.
void SetButtonLabel(QvTextButtonInst* b, const char16_t* key);

} // namespace UIWidgets
