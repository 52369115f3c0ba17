#pragma once
// The queue's buddy, team, item-mall and ranking rows on the null backends:
// the real general dialog and screen manager (its objects the screen
// manager tests' dummies), the modules logged in as Ann on the test
// services, which script each module's result; the screens' entries
// record their calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../Network/OnlineServices/OnlineServicesFixture.h"
#include "../Dialogs/DialogsFixture.h"
#include "../ScreenManager/ScreenManagerTestSupport.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "FrontEnd/ServerOperation/OperationRows.h"
#include "FrontEnd/ServerOperation/ServerOperation.h"

namespace OperationsTest {

using CSO = CServerOperation;
using OnlineServicesTest::Bytes;
using OnlineServicesTest::SWriter;

// What the screens' entries were asked, in order ("RebuildTeamMembers").
struct SScreens {
    std::vector<std::string> calls;
    int32_t iSelectedBuddy = -1;
    int32_t iMyTeamTab = 0;
    bool bTeamBoardShown = true;
};
inline SScreens* g_pScreens = nullptr;
inline void Note(const std::string& s) { g_pScreens->calls.push_back(s); }

// One dialog as the general dialog holds it: type, title, text.
struct SDialog {
    int32_t iType;
    std::string title, text;
    bool operator==(const SDialog&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const SDialog& d) {
    return o << d.iType << " \"" << d.title << "\" \"" << d.text << "\"";
}

class OperationsFixture : public OnlineServicesTest::OnlineServicesFixtureT<DialogsTest::DialogsFixture> {
protected:
    using Base = OnlineServicesTest::OnlineServicesFixtureT<DialogsTest::DialogsFixture>;
    void SetUp() override;
    void TearDown() override;

    // Frames of the client and the queue until nothing runs or waits.
    bool RunQueue(int rounds = 20000);
    // The general dialog's waiting messages, the queue's waiting types, the reports.
    std::vector<SDialog> Dialogs() const;
    std::vector<int32_t> Waiting() const;
    std::vector<std::string> Reports(const std::string& prefix = "") const;
    // The test services' next answer to a request of this id: the result byte after id and sequence.
    void Answer(uint8_t id, uint8_t result, const Bytes& more = {});
    // The operation's result, for the ids that carry network operations.
    void OperationResult(uint8_t id, uint8_t command, uint8_t result, Bytes payload = {}) {
        Reply(id, command, result, std::move(payload));
    }
    // The dialog of a key as the queue resolves it, and a literal.
    static std::string Key(const char* key) { return Text(ServerOperation.DialogText(key)); }
    static std::string Title(int32_t type) { return Text(ServerOperation.TitleText(type)); }
    // A test row for a type the queue takes without running it (a follow-up).
    static void HoldRow(int32_t type);
    void ClearDialogs() { GeneralDialog = CGeneralDialog(); }
    void ResetRecords() {
        ClearDialogs();
        m_Screens.calls.clear();
        m_Reports.clear();
        ScreenManagerTestSupport::Log.clear();
    }

    SScreens m_Screens;
    std::vector<std::string> m_Reports; // "category: text"
};

} // namespace OperationsTest
