/*
 * Runs NAT detection against a local STUN server that imitates one kind of NAT, and checks the
 * byte that comes out. The byte is a number for the kind, plus 8 when a packet to our own mapped
 * address does not come back (no hairpin), plus 16 when the mapped port is our own. Detection runs
 * in the background: Start returns at once, and the result may be read after WaitForDetection.
 */
#include "Network/NatType/NatTypeTest.h"

#include <gtest/gtest.h>

#include "TestSupport/StunServer.h"

using TestSupport::CStunServer;
using TestSupport::ENatBehaviour;

namespace {

// Short waits, with room for a loaded machine: a filtered answer costs
// attempts × wait of real time.
constexpr Platform::StunOptions c_TestOptions{3, 100};

// uExpected is written as kind plus additions. Blocked expects 2 + 8 although its server allows
// hairpin, since without any answer no hairpin can be seen.
struct SKindCase {
    const char* szName;
    ENatBehaviour eBehaviour;
    bool bHairpin;
    uint8_t uExpected;
};

// Without a NAT the mapped port is our own (+16) and our own address comes
// back to us; the server's NATs map to a port of their own.
const SKindCase c_aKinds[] = {
    {"OpenHairpinPreserved", ENatBehaviour::Open, true, 1 + 16},
    {"Firewall", ENatBehaviour::Firewall, true, 238 + 16},
    {"FullCone", ENatBehaviour::FullCone, true, 3},
    {"FullConeWithoutHairpin", ENatBehaviour::FullCone, false, 3 + 8},
    {"RestrictedCone", ENatBehaviour::Restricted, true, 4},
    {"PortRestrictedCone", ENatBehaviour::PortRestricted, true, 5},
    {"PortRestrictedWithoutHairpin", ENatBehaviour::PortRestricted, false, 5 + 8},
    {"Symmetric", ENatBehaviour::Symmetric, false, 6 + 8},
    {"Blocked", ENatBehaviour::Blocked, true, 2 + 8},
};

class NatKindTest : public ::testing::TestWithParam<SKindCase> {};

TEST_P(NatKindTest, DetectionGivesTheKindsByte) {
    CStunServer server(GetParam().eBehaviour, GetParam().bHairpin);
    ASSERT_TRUE(server.Start());
    CNATTypeTest test;
    test.SetStunOptions(c_TestOptions);
    EXPECT_EQ(test.GetNATType(), NATTypeTest_c_uNotDetermined);
    ASSERT_TRUE(test.Start(server.Address(), server.Port()));
    test.WaitForDetection();
    EXPECT_FALSE(test.IsRunning());
    EXPECT_EQ(test.GetNATType(), GetParam().uExpected);
    // Shows that the result came from an exchange with the server, also for Blocked, where
    // requests arrive but detection gets no answer.
    EXPECT_GT(server.RequestsSeen(), 0);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, NatKindTest, ::testing::ValuesIn(c_aKinds),
                         [](const auto& info) { return std::string(info.param.szName); });

// Holds only while the tests here use their own CNATTypeTest objects and leave the global one
// alone.
TEST(NatTypeTest, NothingStartsTheGlobalDetection) {
    EXPECT_EQ(NATTypeTest.GetNATType(), NATTypeTest_c_uNotDetermined);
    EXPECT_FALSE(NATTypeTest.IsRunning());
}

TEST(NatTypeTest, StartIsRefusedWhileADetectionRunsAndAllowedAfter) {
    // A blocked server keeps detection waiting through its attempts, so it is still running when
    // the second Start comes.
    CStunServer server(ENatBehaviour::Blocked, true);
    ASSERT_TRUE(server.Start());
    CNATTypeTest test;
    test.SetStunOptions({3, 100});
    ASSERT_TRUE(test.Start(server.Address(), server.Port()));
    EXPECT_FALSE(test.Start(server.Address(), server.Port()));
    test.WaitForDetection();
    EXPECT_EQ(test.GetNATType(), 2 + 8);
    CStunServer open(ENatBehaviour::Open, true);
    ASSERT_TRUE(open.Start());
    // The same object can be used again once it has finished, and the new result replaces the old:
    // 10 becomes 17.
    ASSERT_TRUE(test.Start(open.Address(), open.Port()));
    test.WaitForDetection();
    EXPECT_EQ(test.GetNATType(), 1 + 16);
}

TEST(NatTypeTest, ByteOfEachClassification) {
    using Platform::StunNatType;
    // Symmetric with the port preserved gives 6 + 16 = 22, and Open without hairpin 1 + 8 = 9.
    // Firewall is 238, which already contains the bit worth 8 even with hairpin, so that bit alone
    // does not tell whether hairpin works.
    struct {
        StunNatType eType;
        bool bHairpin, bPreserved;
        uint8_t uByte;
    } const cases[] = {
        {StunNatType::Failure, true, false, 0},  {StunNatType::Unknown, true, false, 7},
        {StunNatType::Open, false, false, 9},    {StunNatType::Symmetric, true, true, 22},
        {StunNatType::Firewall, true, false, 238},
    };
    // NATTypeByte takes preserved before hairpin, the other way round from the columns of the
    // table.
    for (const auto& c : cases)
        EXPECT_EQ(NATTypeByte({c.eType, c.bPreserved, c.bHairpin}), c.uByte) << (int)c.eType;
}

} // namespace
