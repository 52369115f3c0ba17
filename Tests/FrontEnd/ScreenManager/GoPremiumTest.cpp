// The Go Premium button on the null backends: a click reports the press and
// opens the buy-subscription page, only while the button is enabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontEnd/ScreenManager/ScreenContract.h"
#include "FrontEnd/ScreenManager/ScreenManager.h"
#include "GuiFixture.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "ScreenManagerTestSupport.h"

namespace T = ScreenManagerTestSupport;

namespace {

// The sink below is a lambda that captures nothing, so what it receives has to go through a
// variable at namespace scope.
std::vector<std::string> g_Reports;

class GoPremiumTest : public GuiTest::GuiFixture {
protected:
    // The button's type is made before its instance, and TearDown releases them in the opposite
    // order, then drops the sink so that no later test reports into this vector.
    void SetUp() override {
        GuiFixture::SetUp();
        T::Install();
        g_Reports.clear();
        ScreenContract::SetButtonPressSink([](const char* category, const char* text, int32_t) {
            g_Reports.push_back(std::string(category) + " " + text);
        });
        ASSERT_TRUE(QvGraphButton.CreateType(m_pType, "ScreenManager GoPremium"));
        ASSERT_TRUE(m_pType->CreateInst(ScreenManager.m_pGoPremium, "ScreenManager GoPremium"));
        ScreenManager.m_pGoPremium->m_iMode = QvButtonMode_Transient;
    }
    void TearDown() override {
        ScreenManager.m_pGoPremium->Release();
        ScreenManager.m_pGoPremium = nullptr;
        m_pType->Release();
        ScreenContract::SetButtonPressSink(nullptr);
        T::Uninstall();
        GuiFixture::TearDown();
    }
    // A frame of the front end's order around a press over the button.
    void Click() {
        // One frame with the button held, then one with it up at the same point, so press and
        // release both land on the widget.
        for (int32_t buttons : {1, 0})
            Frame({.x = 944, .y = 60, .buttons = buttons}, [] {
                ScreenManager.Animate();
                ScreenManager.Process();
                ScreenManager.UpdateWidgets();
            });
        // Process runs before UpdateWidgets within a frame, so a click that the widgets pick up in
        // the release frame can only be handled by one more Process.
        Frame({}, [] { ScreenManager.Process(); });
    }
    QvGraphButtonType* m_pType = nullptr;
};

TEST_F(GoPremiumTest, APressReportsAndOpensThePageOnlyWhileEnabled) {
    struct SCase {
        int32_t screen;
        bool premium, opens;
    };
    // Screen 1 fails on the screen, the second case fails on premium, and only screen 3 without
    // premium passes both conditions.
    for (const SCase& c : {SCase{1, false, false}, SCase{3, true, false}, SCase{3, false, true}}) {
        SCOPED_TRACE(c.screen);
        ScreenManager.m_iMainScreen = c.screen;
        ScreenManager.m_LogoTransition.Set(6.0f, 2.0f, 255.0f);
        T::Premium = c.premium;
        g_Reports.clear();
        T::Log.clear();
        Click();
        EXPECT_EQ(T::Count("GeneralDialog::OpenBuySubscriptionURL"), c.opens ? 1 : 0);
        EXPECT_EQ(g_Reports, c.opens ? std::vector<std::string>{"UI ScreenManager: Go Premium button pressed!"}
                                     : std::vector<std::string>{});
    }
}

} // namespace
