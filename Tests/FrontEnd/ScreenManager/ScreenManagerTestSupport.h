#pragma once
// Dummy front-end objects for the screen manager's tests: every record and
// neighbour entry filled, each call logged as "<object>::<role>"; the main
// screens and overlays keep a transition as the contract says.
#include <initializer_list>
#include <string>
#include <vector>

#include "FrontEnd/FrontEndObjects/FrontEndObjects.h"
#include "QvSystem/QvGUI/QvGUITransition.h"

namespace ScreenManagerTestSupport {

extern std::vector<std::string> Log;
// Create answers false for this object (none: every Create true).
extern int32_t FailingCreate;
extern QvGUITransition Transitions[FrontEnd_c_iNumObjects];
extern bool BuddyListWindowOpen;
extern int32_t SessionId, MyTeamTab, Games, ChatRooms;
extern bool GeneralDialogShown, Premium, JoinedLate;

// Every record and entry filled, the ids and flags back to their start.
void Install();
void Uninstall();

// "<name>::<role>" for each name.
std::vector<std::string> Each(std::initializer_list<const char*> names, const char* role);
std::vector<std::string> Each(const std::vector<std::string>& names, const char* role);
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts);
// The entries of the log that name the role.
std::vector<std::string> OfRole(const char* role);
int32_t Count(const std::string& entry);

// The object of an overlay id.
EFrontEndObject OverlayObject(int32_t id);

// The lists as the screen manager's callers know them.
extern const std::vector<std::string> S, SWithPreGame, O, OPrime;

} // namespace ScreenManagerTestSupport
