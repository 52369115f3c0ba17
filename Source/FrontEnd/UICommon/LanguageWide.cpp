/*
 * Carries a change of language through the program by calling the input system, the shared
 * interface state and the hooks in UserInterfaceNeighbours one after another. Key and mouse button
 * names are looked up in the main string table and handed to QvInput, while the other texts are
 * refreshed by their own modules. Item names come from separate language files, reached by
 * pointing QvConfig.LocalTypeDir at another folder for a while. Layout and textures have their own
 * entry points, which LocaliseAllTexts does not call, so a full change of language needs all
 * three.
 */
#include "FrontEnd/UICommon/LanguageWide.h"

#include <cstring>
#include <string_view>

#include "Application/Countries/CountryTable.h"
#include "Application/Strings/MainStringTable.h"
#include "Application/Strings/MatchTexts.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "FrontEnd/UserInterface/UserInterfaceNeighbours.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvInput/QvInput.h"
#include "QvSystem/QvLocal/QvLocal.h"

namespace {

// Ties a key's index in QvInput to the string table key of its name.
struct SKeyName {
    // Eight bits hold the highest code in the table, 221; a code above 255 would not compile
    // inside the braces.
    uint8_t m_uCode;
    const char16_t* m_szKey;
};

// Keyed by the keyboard scan code; the leading '~' is part of the key.
constexpr SKeyName c_aKeyNames[] = {
    {1, u"~IKNESC"},   {2, u"~IKN1"},     {3, u"~IKN2"},     {4, u"~IKN3"},     {5, u"~IKN4"},     {6, u"~IKN5"},
    {7, u"~IKN6"},     {8, u"~IKN7"},     {9, u"~IKN8"},     {10, u"~IKN9"},    {11, u"~IKN0"},    {12, u"~IKNMI"},
    {13, u"~IKNEQ"},   {14, u"~IKNBSP"},  {15, u"~IKNTAB"},  {16, u"IKNQ"},     {17, u"IKNW"},     {18, u"IKNE"},
    {19, u"IKNR"},     {20, u"IKNT"},     {21, u"IKNY"},     {22, u"IKNU"},     {23, u"IKNI"},     {24, u"IKNO"},
    {25, u"IKNP"},     {26, u"IKNOBR"},   {27, u"IKNCBR"},   {28, u"~IKNENT"},  {29, u"~IKNLCT"},  {30, u"IKNA"},
    {31, u"IKNS"},     {32, u"IKND"},     {33, u"IKNF"},     {34, u"IKNG"},     {35, u"IKNH"},     {36, u"IKNJ"},
    {37, u"IKNK"},     {38, u"IKNL"},     {39, u"IKNSEM"},   {40, u"IKNAPOS"},  {41, u"IKNGRAV"},  {42, u"~IKNLSH"},
    {43, u"IKNBSL"},   {44, u"IKNZ"},     {45, u"IKNX"},     {46, u"IKNC"},     {47, u"IKNV"},     {48, u"IKNB"},
    {49, u"IKNN"},     {50, u"IKNM"},     {51, u"IKNCOM"},   {52, u"IKNPER"},   {53, u"IKNSL"},    {54, u"~IKNRSH"},
    {55, u"~IKNNPA"},  {56, u"~IKNLAL"},  {57, u"IKNSPC"},   {58, u"~IKNCLO"},  {59, u"~IKNF1"},   {60, u"~IKNF2"},
    {61, u"~IKNF3"},   {62, u"~IKNF4"},   {63, u"~IKNF5"},   {64, u"~IKNF6"},   {65, u"~IKNF7"},   {66, u"~IKNF8"},
    {67, u"~IKNF9"},   {68, u"~IKNF10"},  {69, u"~IKNNLO"},  {70, u"~IKNSLO"},  {71, u"~IKNNP7"},  {72, u"~IKNNP8"},
    {73, u"~IKNNP9"},  {74, u"~IKNNPM"},  {75, u"~IKNNP4"},  {76, u"~IKNNP5"},  {77, u"~IKNNP6"},  {78, u"~IKNNPP"},
    {79, u"~IKNNP1"},  {80, u"~IKNNP2"},  {81, u"~IKNNP3"},  {82, u"~IKNNP0"},  {83, u"~IKNNPD"},  {86, u"IKNOEM"},
    {87, u"~IKNF11"},  {88, u"~IKNF12"},  {156, u"~IKNNPE"}, {157, u"~IKNRCT"}, {181, u"~IKNNPS"}, {183, u"~IKNPS"},
    {184, u"~IKNRAL"}, {197, u"~IKNPA"},  {199, u"~IKNHO"},  {200, u"~IKNUA"},  {201, u"~IKNPUP"}, {203, u"~IKNPLA"},
    {205, u"~IKNRA"},  {207, u"~IKNEND"}, {208, u"~IKNDA"},  {209, u"~IKNPDN"}, {210, u"~IKNINS"}, {211, u"~IKNDEL"},
    {219, u"~IKNLWI"}, {220, u"~IKNRWI"}, {221, u"~IKNAM"},
};
// Adding or dropping a row means changing this number too. It checks the count only, so a code
// entered twice in place of another still compiles.
static_assert(sizeof c_aKeyNames / sizeof c_aKeyNames[0] == 105);

// The position is the button index given to QvInput: 0 takes IMNLMB, 1 takes IMNRMB and 2 takes
// IMNMMB.
constexpr const char16_t* c_aMouseButtonKeys[] = {u"IMNLMB", u"IMNRMB", u"IMNMMB"};

// The item names are read from the language file of their own folder; with
// no reader nothing is opened (a missing file would stop the start on a
// message box).
template <class Seam>
void LoadItemNames(const char* folder, Seam& load) {
    // Returning here also leaves LocalTypeDir as it was.
    if (!load.IsFilled()) return;
    // The folder has to be in place before the file is opened. It stays set on return, whether or
    // not the file opened, so the caller must put the usual folder back.
    std::strncpy(QvConfig.LocalTypeDir, folder, sizeof QvConfig.LocalTypeDir - 1);
    // The reader runs only between a successful open and its close; after a failed open the names
    // are left as they were.
    if (QvLocal.OpenLanguageFile()) {
        load();
        QvLocal.CloseLanguageFile();
    }
}

} // namespace

void SetDefaultKeyName(uint32_t index, const char16_t* text) { QvInput.SetKeyName(index, text); }

void SetDefaultMouseButtonName(uint32_t index, const char16_t* text) { QvInput.SetMouseButtonName(index, text); }

// The table is walked row by row, so its order does not matter. Codes without a row, such as 84
// and 85, keep the name they already had.
void LocaliseKeyNames() {
    for (const SKeyName& k : c_aKeyNames) QvInput.SetKeyName(k.m_uCode, MainFastFindString(k.m_szKey));
}

void LocaliseMouseButtonNames() {
    // The bound is written out and must match the length of c_aMouseButtonKeys.
    for (uint32_t i = 0; i < 3; ++i) QvInput.SetMouseButtonName(i, MainFastFindString(c_aMouseButtonKeys[i]));
}

// Texts are fetched anew on each call, so this must run after the new language is the current one.
// The item names come last because they move LocalTypeDir away from its usual folder.
void LocaliseAllTexts() {
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    LocaliseKeyNames();
    LocaliseMouseButtonNames();
    UICommon.Localise(n.LanguageIndex());
    n.LocaliseAvatarPreview();
    n.LocaliseSideNames();
    n.LocaliseKitTexts();
    n.LocaliseScreens();
    n.LocaliseServerOperations();
    n.LocaliseInstantMessages();
    n.LocaliseChatRoom();
    CountryTable.LoadLocalisedNames();
    n.LocaliseChatRoomTopics();
    n.LoadGameRuleTextIDs();
    FillMatchTextSeams();
    n.LocaliseWeatherTexts();
    n.LocaliseStadiumTexts();
    n.LocaliseMatchOverlays();
    n.LocaliseTicker();
    // The first phrase tells whether there are any: null or the literal text <None> skips both the
    // loading and the setup display.
    const char16_t* first = n.FirstQuickChatPhrase();
    if (first && std::u16string_view(first) != u"<None>") {
        n.LoadQuickChatPhrases();
        n.ShowQuickChatSetup();
    }
    LoadItemNames("Local/PlayerItem/", n.LoadPlayerItemNames);
    LoadItemNames("Local/TeamItem/", n.LoadTeamItemNames);
    // Undoes the folder left behind by LoadItemNames, so that later language file reads start from
    // Local/ again.
    std::strncpy(QvConfig.LocalTypeDir, "Local/", sizeof QvConfig.LocalTypeDir - 1);
}

// The direction is worked out once and handed to the glyph font and the overlay before the two
// relayouts run, so these already see the new direction. Both setters also run for left-to-right
// languages, which clears the setting when leaving the right-to-left one.
void RelayoutAll() {
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    const bool rightToLeft = n.LanguageIndex() == CUICommon::c_iRightToLeftLanguage;
    n.SetUIGlyphFontRightToLeft(rightToLeft);
    n.SetBootCampOverlayJustification(rightToLeft);
    n.RelayoutAvatarPreview();
    n.RelayoutScreens();
}

// The loaders run in the order written and the first failure ends the chain: if the ticker's
// textures fail, the shirt emblems are not attempted and those of the screens have already been
// loaded.
bool LoadAllLocalisedTextures() {
    SUserInterfaceNeighbours& n = UserInterfaceNeighbours;
    // Unfilled, a loader has nothing to load.
    auto load = [](auto& seam) { return !seam.IsFilled() || seam(); };
    return load(n.LoadScreenLocalisedTextures) && load(n.LoadTickerLocalisedTextures) && load(n.LoadShirtEmblems);
}
