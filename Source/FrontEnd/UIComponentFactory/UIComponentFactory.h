/*
 * Keeps one engine Type per look in an array of untyped pointers and offers two layers of methods
 * over it. Create fills the array from a table and Destroy empties it, so the creators have
 * templates to clone only between those two calls. The Clone methods mostly take the Type as an
 * argument, while the Create methods for single widgets take none and stand for one fixed look.
 * What differs per widget, such as place, width, icon, label width or text capacity, is passed in
 * at the call. Template turns an array slot back into its typed pointer, and the caller must name
 * the right kind.
 */
#pragma once
// The look of every widget of the front end and of the match overlays: the
// widget Types built once as templates, and the creators that clone them.
// A screen never configures a widget Type; it asks a creator for an Inst of
// a template, which comes placed, sized and styled, and then fills it.
//
// Create builds the templates in table order and stops at the first failed
// creation or load (what was built stays built; Destroy releases it).
// Destroy releases each built template through its kind and nulls it; it
// may run after a partial Create and twice.
//
// Creators: x and y are relative to the parent dialog box. The caller owns
// the Inst (and a language-bar button's Type) and releases it. A creator
// whose clone always goes into a dialog answers false, creating nothing,
// without a parent; the others leave a clone without a parent unattached.
//
// Main thread only.
#include <cstdint>

// Forward declarations are enough here because the class handles these types only through pointers
// and references. Code that reaches into an Inst or a Type must include the matching engine header
// itself.
struct QvDialogBoxType;
struct QvDialogBoxInst;
struct QvStaticGraphType;
struct QvStaticGraphInst;
struct QvStaticTextType;
struct QvStaticTextInst;
struct QvIconTextType;
struct QvIconTextInst;
struct QvTextButtonType;
struct QvTextButtonInst;
struct QvCheckBoxType;
struct QvCheckBoxInst;
struct QvRadioButtonType;
struct QvRadioButtonInst;
struct QvHorizSpinnerType;
struct QvHorizSpinnerInst;
struct QvHorizSliderType;
struct QvHorizSliderInst;
struct QvEditBoxType;
struct QvEditBoxInst;
struct QvRichEditBoxType;
struct QvRichEditBoxInst;
struct QvTextBoxType;
struct QvTextBoxInst;
struct QvVertScrollBarType;
struct QvVertScrollBarInst;
struct QvVertDividerType;
struct QvVertDividerInst;
struct QvProgressBarType;
struct QvProgressBarInst;

// The templates are held as raw pointers and the class has no destructor, so they are given back
// only by an explicit call to Destroy, never by the object going away.
class CUIComponentFactory {
public:
    // The templates, in build order.
    enum ETemplate : int32_t {
        // The enumerators count up from 0 and serve as index both into m_apTemplates and into the
        // row table. A new one needs its row at the same position in the table; a compile-time
        // check there refuses to build otherwise.
        DarkBlueTransparentDialogBox,
        DarkGreenTransparentDialogBox,
        ChatRoomTransparentDialogBox,
        MediumBlueOpaqueDialogBox,
        DarkGreenOpaqueDialogBox,
        // The three panels share one texture and one horizontal frame. They differ in the vertical
        // frame alone, which decides whether the top and bottom borders show.
        Panel,
        FlatBottomPanel,
        FlatPanel,
        // Each pictorial is a template of its own because the texture belongs to the Type, so a
        // different picture needs a different Type.
        Player01Pictorial,
        Player02Pictorial,
        Player03Pictorial,
        Player04Pictorial,
        PlayerControlsPictorial,
        ScenePictorial,
        Separator,
        Selector,
        ColumnPanel,
        VertDivider,
        NormalWhiteStaticText,
        NormalGreenStaticText,
        NormalBlueStaticText,
        SmallWhiteStaticText,
        SmallGreenStaticText,
        SmallBlueStaticText,
        // The two icon texts are a kind of their own: an icon with a gap and a nested text Type. A
        // text button carries the same kind as its label.
        HeadingIconText,
        NormalWhiteIconText,
        // The menu bar buttons are ordinary text button Types. Their recipe only falls back to a
        // larger font and a wider icon gap.
        MenuBarDarkBlueRoundedTextButton,
        MenuBarDarkBluePointedLeftTextButton,
        MenuBarDarkBluePointedRightTextButton,
        DarkBlueTabMenuButton,
        DarkGreenTabMenuButton,
        DarkBlueRoundedTextButton,
        DarkBluePointedRightTextButton,
        GreenRoundedTextButton,
        GreenPointedRightTextButton,
        LightOrangeRoundedTextButton,
        YellowRoundedTextButton,
        LargeGreenTextButton,
        // Two templates are enough for a row of paging buttons, since direction is the only thing
        // the texture shows; the label and icon belong to the clone.
        DarkBluePointedLeftPageButton,
        DarkBluePointedRightPageButton,
        ProgressBar,
        DarkBlueHorizSpinner,
        GreenHorizSpinner,
        EditBox,
        // Built exactly like EditBox, but kept in a slot of its own, so the two can be told apart
        // by pointer and changed separately.
        PasswordEditBox,
        CommentsRichEditBox,
        WhiteTextBox,
        GreenTextBox,
        DarkBlueVertScrollBar,
        GreenVertScrollBar,
        LightOrangeVertScrollBar,
        DarkBlueCheckBox,
        WhiteLabelDarkBlueCheckBox,
        SmallDarkBlueCheckBox,
        GreenCheckBox,
        DarkBlueRadioButton,
        DarkBlueHorizSlider,
        SmallDarkBlueHorizSlider,
        // Must stay last: it is the length of the slot array and of the row table. With the
        // enumerators above it is 58, so valid templates run from 0 to 57.
        c_iNumTemplates
    };

    // The text length every template with text is created with.
    static constexpr int32_t c_iMaxText = 64;
    static constexpr int32_t c_iTabGroupDarkBlue = 0xCD01, c_iTabGroupDarkGreen = 0xCD02;

    // One engine Type per template, null until built; the kind is the row's.
    void* m_apTemplates[c_iNumTemplates] = {};

    // A second call starts by releasing every template of the first, so a Type pointer fetched
    // earlier must not be used after it. On false, the templates before the failing one are set
    // and the failing one and those after it are null.
    bool Create();
    // Sets every slot to null, so Template answers null afterwards instead of a released pointer.
    void Destroy();
    // The template's name as the table gives it.
    static const char* TemplateName(ETemplate t);
    // TType must be the kind that the row's recipe makes, as nothing checks it: QvStaticGraphType
    // for Panel or Separator, QvTextButtonType for the menu bar buttons, QvEditBoxType for
    // PasswordEditBox. The result is null before Create, after Destroy, and for templates a failed
    // Create did not reach. The index is used unchecked, so c_iNumTemplates is not a valid
    // argument.
    template <class TType>
    TType* Template(ETemplate t) const {
        // The slot was stored from a pointer of exactly this Type and went through void*, so the
        // cast must name that same Type and not a related one.
        return static_cast<TType*>(m_apTemplates[t]);
    }

    // ------------------------------------------------------------ building blocks
    bool CloneDialogBox(QvDialogBoxType* type, QvDialogBoxInst*& out, float x, float y, float w, float h,
                        int32_t headingIcon, QvIconTextInst** outHeading);
    // The Type is an argument because several templates share the static graph kind: the three
    // panels, the column panel and the separator are all QvStaticGraphType.
    bool ClonePanel(QvDialogBoxInst* parent, float x, float y, float w, float h, QvStaticGraphType* type,
                    QvStaticGraphInst*& out);
    bool ClonePictorial(QvDialogBoxInst* parent, float x, float y, float w, float h, QvStaticGraphType* type,
                        uint32_t colour, QvStaticGraphInst*& out);
    bool CloneSelector(QvDialogBoxInst* parent, QvStaticGraphInst*& out);
    bool CloneStaticText(QvDialogBoxInst* parent, float x, float y, float w, float h, QvStaticTextType* type,
                         QvStaticTextInst*& out);
    bool CloneIconText(QvDialogBoxInst* parent, float x, float y, float w, float h, int32_t icon, float iconSize,
                       QvIconTextType* type, QvIconTextInst*& out);
    bool CloneTextButton(QvDialogBoxInst* parent, float x, float y, float w, QvTextButtonType* type,
                         QvTextButtonInst*& out);
    // Takes the same Type as the version without an icon: a button's label Type is an icon text,
    // so the gap and y offset for an icon are already set in every text button template.
    bool CloneIconTextButton(QvDialogBoxInst* parent, float x, float y, float w, int32_t icon, float iconSize,
                             QvTextButtonType* type, QvTextButtonInst*& out);
    bool CloneCheckBox(QvDialogBoxInst* parent, float x, float y, float labelW, QvCheckBoxType* type,
                       QvCheckBoxInst*& out);
    bool CloneRadioButton(QvDialogBoxInst* parent, float x, float y, float labelW, QvRadioButtonType* type,
                          QvRadioButtonInst*& out, int32_t group);
    bool CloneHorizSlider(QvDialogBoxInst* parent, float x, float y, float labelW, QvHorizSliderType* type,
                          QvHorizSliderInst*& out);
    // The widget is made of an edit box with a label and two arrow buttons, all configured inside
    // the one spinner Type, which is why a single Type pointer covers them.
    bool CloneHorizSpinner(QvDialogBoxInst* parent, float x, float y, float w, float labelW, QvHorizSpinnerType* type,
                           QvHorizSpinnerInst*& out);
    bool CloneEditBox(QvDialogBoxInst* parent, float x, float y, float w, float labelW, QvEditBoxType* type,
                      QvEditBoxInst*& out, int32_t capacity);
    bool CloneTextBox(QvDialogBoxInst* parent, float x, float y, float w, float h, QvTextBoxType* type,
                      QvTextBoxInst*& out, int32_t capacity);
    // No Type is asked for because there is a single progress bar template. That Type is given no
    // label, so the label comes out as a separate static text, and the caller has two Insts to
    // release when it gets both.
    bool CloneProgressBar(QvDialogBoxInst* parent, float x, float y, float w, float labelW, QvProgressBarInst*& outBar,
                          QvStaticTextInst** outLabel);
    bool CloneVertScrollBar(QvDialogBoxInst* parent, float x, float y, float w, float h, QvVertScrollBarType* type,
                            QvVertScrollBarInst*& out);

    // ------------------------------------------------------------ creators
    bool CreateDarkBlueTransparentDialogBox(QvDialogBoxInst*& out, float x, float y, float w, float h,
                                            int32_t headingIcon, QvIconTextInst** outHeading);
    // The five dialog box templates share their frame sizes and differ in the texture alone, so
    // swapping one for another does not change the geometry of the borders.
    bool CreateDarkGreenTransparentDialogBox(QvDialogBoxInst*& out, float x, float y, float w, float h,
                                             int32_t headingIcon, QvIconTextInst** outHeading);
    bool CreateChatRoomTransparentDialogBox(QvDialogBoxInst*& out, float x, float y, float w, float h,
                                            int32_t headingIcon, QvIconTextInst** outHeading);
    bool CreateMediumBlueOpaqueDialogBox(QvDialogBoxInst*& out, float x, float y, float w, float h, int32_t headingIcon,
                                         QvIconTextInst** outHeading);
    bool CreateDarkGreenOpaqueDialogBox(QvDialogBoxInst*& out, float x, float y, float w, float h, int32_t headingIcon,
                                        QvIconTextInst** outHeading);

    bool CreateGreyTranslucentPanel(QvDialogBoxInst* parent, float x, float y, float w, float h,
                                    QvStaticGraphInst*& out);
    // There is no green, blue or grey panel template: the Panel template loads a white texture, so
    // the tint cannot come from the Type.
    bool CreateGreenPanel(QvDialogBoxInst* parent, float x, float y, float w, float h, QvStaticGraphInst*& out);
    bool CreateBluePanel(QvDialogBoxInst* parent, float x, float y, float w, float h, QvStaticGraphInst*& out);
    // The template's vertical frame is 0, 16, 16, 16. The bottom inset of 16 equals the bottom
    // border of 16, so that border is not drawn and the panel ends in a straight edge, while the
    // top one stays.
    bool CreateGreenFlatBottomPanel(QvDialogBoxInst* parent, float x, float y, float w, float h,
                                    QvStaticGraphInst*& out);
    // Here the insets are 16 at both ends, so neither the top nor the bottom border row is drawn.
    bool CreateGreenFlatPanel(QvDialogBoxInst* parent, float x, float y, float w, float h, QvStaticGraphInst*& out);
    bool CreateColumnPanel(QvDialogBoxInst* parent, float x, float y, float w, float h, QvStaticGraphInst*& out);
    bool CreateSeparator(QvDialogBoxInst* parent, float x, float y, float w, float h, QvStaticGraphInst*& out);
    // Takes neither place nor size, unlike the panels. Both selector creators have only one
    // selector template to draw on, so the fainter one is not a Type of its own.
    bool CreateSelector(QvDialogBoxInst* parent, QvStaticGraphInst*& out);
    bool CreateFaintSelector(QvDialogBoxInst* parent, QvStaticGraphInst*& out);
    // The extent is given as two y positions and not as y and height: a divider from 100 to 400 is
    // passed as 100 and 400, not as 100 and 300.
    bool CreateVertDivider(QvDialogBoxInst* parent, float topY, float bottomY, QvVertDividerInst*& out, int32_t lines);

    bool CreatePlayer01Pictorial(QvDialogBoxInst* parent, float x, float y, float w, float h, QvStaticGraphInst*& out);
    bool CreatePlayer02Pictorial(QvDialogBoxInst* parent, float x, float y, float w, float h, QvStaticGraphInst*& out);
    bool CreatePlayer03Pictorial(QvDialogBoxInst* parent, float x, float y, float w, float h, QvStaticGraphInst*& out);
    bool CreatePlayer04Pictorial(QvDialogBoxInst* parent, float x, float y, float w, float h, QvStaticGraphInst*& out);
    bool CreatePlayerControlsPictorial(QvDialogBoxInst* parent, float x, float y, float w, float h,
                                       QvStaticGraphInst*& out);
    bool CreateScenePictorial(QvDialogBoxInst* parent, float x, float y, float w, float h, QvStaticGraphInst*& out);

    // No height is asked for in these text creators. The normal templates use a 20 by 20 font and
    // the small ones 16 by 16.
    bool CreateNormalWhiteStaticText(QvDialogBoxInst* parent, float x, float y, float w, QvStaticTextInst*& out);
    bool CreateNormalGreenStaticText(QvDialogBoxInst* parent, float x, float y, float w, QvStaticTextInst*& out);
    bool CreateNormalBlueStaticText(QvDialogBoxInst* parent, float x, float y, float w, QvStaticTextInst*& out);
    bool CreateSmallWhiteStaticText(QvDialogBoxInst* parent, float x, float y, float w, QvStaticTextInst*& out);
    bool CreateSmallGreenStaticText(QvDialogBoxInst* parent, float x, float y, float w, QvStaticTextInst*& out);
    bool CreateSmallBlueStaticText(QvDialogBoxInst* parent, float x, float y, float w, QvStaticTextInst*& out);
    // The heading template has a 24 by 24 font and an icon gap of 4; the normal white icon text
    // has 20 by 20, a gap of 2 and the icon shifted by 1 in y.
    bool CreateHeadingIconText(QvDialogBoxInst* parent, float x, float y, float w, int32_t icon, QvIconTextInst*& out);
    bool CreateNormalWhiteIconText(QvDialogBoxInst* parent, float x, float y, float w, int32_t icon,
                                   QvIconTextInst*& out);

    // Never in a dialog: the menu bar updates and draws them itself.
    bool CreateMenuBarRoundedTextButton(float x, float y, float w, int32_t icon, QvTextButtonInst*& out);
    // The skin is lopsided: the pointed side has a border of 28 against 16 and a text margin of 12
    // against 10. Left and right versions mirror these numbers and cannot stand in for each other.
    bool CreateMenuBarPointedLeftTextButton(float x, float y, float w, int32_t icon, QvTextButtonInst*& out);
    bool CreateMenuBarPointedRightTextButton(float x, float y, float w, int32_t icon, QvTextButtonInst*& out);

    // A tab template shows its normal texture when inactive, so an inactive tab cannot be told
    // from an ordinary one by its background.
    bool CreateDarkBlueTabMenuButton(QvDialogBoxInst* parent, float x, float y, float w, QvTextButtonInst*& out);
    bool CreateDarkGreenTabMenuButton(QvDialogBoxInst* parent, float x, float y, float w, QvTextButtonInst*& out);
    // The versions without an icon have no templates of their own; the text button Type of the
    // same look already serves both.
    bool CreateDarkBlueRoundedButton(QvDialogBoxInst* parent, float x, float y, float w, QvTextButtonInst*& out);
    bool CreateDarkBlueRoundedTextButton(QvDialogBoxInst* parent, float x, float y, float w, int32_t icon,
                                         QvTextButtonInst*& out);
    bool CreateDarkBluePointedRightButton(QvDialogBoxInst* parent, float x, float y, float w, QvTextButtonInst*& out);
    bool CreateDarkBluePointedRightTextButton(QvDialogBoxInst* parent, float x, float y, float w, int32_t icon,
                                              QvTextButtonInst*& out);
    bool CreateGreenRoundedButton(QvDialogBoxInst* parent, float x, float y, float w, QvTextButtonInst*& out);
    bool CreateGreenRoundedTextButton(QvDialogBoxInst* parent, float x, float y, float w, int32_t icon,
                                      QvTextButtonInst*& out);
    bool CreateGreenPointedRightButton(QvDialogBoxInst* parent, float x, float y, float w, QvTextButtonInst*& out);
    bool CreateGreenPointedRightTextButton(QvDialogBoxInst* parent, float x, float y, float w, int32_t icon,
                                           QvTextButtonInst*& out);
    bool CreateLightOrangeRoundedTextButton(QvDialogBoxInst* parent, float x, float y, float w, int32_t icon,
                                            QvTextButtonInst*& out);
    bool CreateYellowRoundedButton(QvDialogBoxInst* parent, float x, float y, float w, QvTextButtonInst*& out);
    // No width parameter, unlike the other buttons. Its template moves the label by 67 in y, where
    // the default is -1, so the look counts on a tall button.
    bool CreateLargeGreenTextButton(QvDialogBoxInst* parent, float x, float y, QvTextButtonInst*& out);
    // Stops at the first failure; the buttons made before it stay the caller's.
    bool CreatePageButtons(QvDialogBoxInst* parent, float x, float y, QvTextButtonInst*& outFirst,
                           QvTextButtonInst*& outPrevious, QvTextButtonInst*& outNext, QvTextButtonInst*& outLast);

    bool CreateDarkBlueCheckBox(QvDialogBoxInst* parent, float x, float y, float labelW, QvCheckBoxInst*& out);
    // Differs from the dark blue check box in the four active textures. The two disabled textures
    // and the blue 20 by 20 label are the same.
    bool CreateGreenCheckBox(QvDialogBoxInst* parent, float x, float y, float labelW, QvCheckBoxInst*& out);
    bool CreateSmallDarkBlueCheckBox(QvDialogBoxInst* parent, float x, float y, float labelW, QvCheckBoxInst*& out);
    bool CreateRightLabelledCheckBox(QvDialogBoxInst* parent, float x, float y, float labelW, QvCheckBoxInst*& out);
    // The template sets no font in its row and so gets the recipe's blue 20 by 20 label.
    bool CreateDarkBlueRadioButton(QvDialogBoxInst* parent, float x, float y, float labelW, QvRadioButtonInst*& out,
                                   int32_t group);
    bool CreateDarkBlueHorizSlider(QvDialogBoxInst* parent, float x, float y, float labelW, QvHorizSliderInst*& out);
    // Small refers to the label font, 16 by 16 instead of 20 by 20; textures, frames and end
    // margins are those of the normal slider.
    bool CreateSmallDarkBlueHorizSlider(QvDialogBoxInst* parent, float x, float y, float labelW,
                                        QvHorizSliderInst*& out);
    bool CreateDarkBlueHorizSpinner(QvDialogBoxInst* parent, float x, float y, float w, float labelW,
                                    QvHorizSpinnerInst*& out);
    bool CreateGreenHorizSpinner(QvDialogBoxInst* parent, float x, float y, float w, float labelW,
                                 QvHorizSpinnerInst*& out);
    bool CreateGreenProgressBar(QvDialogBoxInst* parent, float x, float y, float w, float labelW,
                                QvProgressBarInst*& outBar, QvStaticTextInst** outLabel);

    // The capacity is the text buffer's, terminator included.
    bool CreateLabelledEditBox(QvDialogBoxInst* parent, float x, float y, float w, float labelW, QvEditBoxInst*& out,
                               int32_t capacity);
    // With a capacity of 16 the user can type 15 characters, as the last place is the
    // terminator's. The name, spaced name and number versions have no templates of their own, so
    // they look alike by construction.
    bool CreateLabelledNameEditBox(QvDialogBoxInst* parent, float x, float y, float w, float labelW,
                                   QvEditBoxInst*& out, int32_t capacity);
    bool CreateLabelledSpacedNameEditBox(QvDialogBoxInst* parent, float x, float y, float w, float labelW,
                                         QvEditBoxInst*& out, int32_t capacity);
    bool CreateLabelledNumberEditBox(QvDialogBoxInst* parent, float x, float y, float w, float labelW,
                                     QvEditBoxInst*& out, int32_t capacity);
    bool CreateLabelledPasswordEditBox(QvDialogBoxInst* parent, float x, float y, float w, float labelW,
                                       QvEditBoxInst*& out, int32_t capacity);
    bool CreateTopLabelledEditBox(QvDialogBoxInst* parent, float x, float y, float w, QvEditBoxInst*& out,
                                  int32_t capacity);
    bool CreateTopLabelledNameEditBox(QvDialogBoxInst* parent, float x, float y, float w, QvEditBoxInst*& out,
                                      int32_t capacity);
    bool CreateTopLabelledSpacedNameEditBox(QvDialogBoxInst* parent, float x, float y, float w, QvEditBoxInst*& out,
                                            int32_t capacity);
    // Size and capacity are not parameters here, unlike with the text boxes below.
    bool CreateCommentsRichEditBox(QvDialogBoxInst* parent, float x, float y, QvRichEditBoxInst*& out);
    bool CreateWhiteTextBox(QvDialogBoxInst* parent, float x, float y, float w, float h, QvTextBoxInst*& out,
                            int32_t capacity);
    bool CreateGreenTextBox(QvDialogBoxInst* parent, float x, float y, float w, float h, QvTextBoxInst*& out,
                            int32_t capacity);
    // The three scroll bar templates share frames, insets, sounds and the grey inactive control,
    // and differ only in the control's colour.
    bool CreateDarkBlueVertScrollBar(QvDialogBoxInst* parent, float x, float y, float w, float h,
                                     QvVertScrollBarInst*& out);
    bool CreateGreenVertScrollBar(QvDialogBoxInst* parent, float x, float y, float w, float h,
                                  QvVertScrollBarInst*& out);
    bool CreateLightOrangeVertScrollBar(QvDialogBoxInst* parent, float x, float y, float w, float h,
                                        QvVertScrollBarInst*& out);

    // A Type of its own with the flag textures "UI/Flag/<code>_Normal" and
    // "_Hovered", and its Inst; both the caller's, never in a dialog. False,
    // with neither left, when either cannot be made.
    bool CreateLanguageBarTextButton(QvTextButtonType*& outType, const char* code, QvTextButtonInst*& outInst, float x,
                                     float y, const char16_t* text);
};

// The one shared instance. Its slots are null from program start, so Template gives null, not
// garbage, until Create has run.
extern CUIComponentFactory UIComponentFactory;
