/*
 * Makes a named picture with one texture for both states, and labels a button from a language key.
 */
#include "FrontEnd/UICommon/WidgetHelpers.h"

#include "Application/Strings/MainStringTable.h"
#include "QvSystem/QvGUI/QvIconText.h"
#include "QvSystem/QvGUI/QvStaticGraph.h"
#include "QvSystem/QvGUI/QvStaticText.h"
#include "QvSystem/QvGUI/QvTextButton.h"

namespace UIWidgets {

bool CreatePicture(QvStaticGraphType*& type, QvStaticGraphInst*& inst, const char* name, const char* texture) {
    // The chain stops at the first failure, so the Inst is made only from a Type whose textures
    // loaded.
    return QvStaticGraph.CreateType(type, name) && type->LoadTextureTypes(texture, texture) &&
           type->CreateInst(inst, name);
}

void SetButtonLabel(QvTextButtonInst* b, const char16_t* key) {
    if (b && b->m_pLabel && b->m_pLabel->m_pText) b->m_pLabel->m_pText->SetText(MainFastFindString(key));
}

} // namespace UIWidgets
