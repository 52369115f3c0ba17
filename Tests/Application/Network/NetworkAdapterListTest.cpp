#include "Application/Network/NetworkAdapterList.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

uint32_t Ip(const char* text) { return inet_addr(text); }

Platform::NetworkAdapter Adapter(std::vector<uint8_t> mac, std::vector<uint32_t> addresses) {
    Platform::NetworkAdapter a;
    for (size_t i = 0; i < 6; ++i) a.aMac[i] = mac[i];
    a.Ipv4Addresses = addresses;
    return a;
}

const Platform::NetworkAdapter c_First = Adapter({0x00, 0x1A, 0x2B, 0x03, 0x4C, 0x5D}, {Ip("10.0.0.5")});
const Platform::NetworkAdapter c_Second = Adapter({0x02, 0x00, 0x0A, 0xFF, 0x10, 0x01}, {Ip("192.168.1.20")});

TEST(NetworkAdapterList, ThePrimaryAddressOnTheSecondAdapterSelectsEntryOne) {
    const CNetworkAdapterList list({c_First, c_Second}, Ip("192.168.1.20"));
    EXPECT_TRUE(list.WasFound());
    EXPECT_EQ(list.GetSelectedIndex(), 1);
    EXPECT_EQ(list.GetMacText(0), "0.1a.2b.3.4c.5d");
    EXPECT_EQ(list.GetMacText(1), "2.0.a.ff.10.1");
    EXPECT_EQ(list.GetSelectedMacText(), "2.0.a.ff.10.1");
    uint8_t mac[6];
    list.GetSelectedMac(mac);
    EXPECT_EQ(std::vector<uint8_t>(mac, mac + 6), (std::vector<uint8_t>{0x02, 0x00, 0x0A, 0xFF, 0x10, 0x01}));
    ASSERT_NE(list.GetSelectedMacBytes(), nullptr);
    EXPECT_EQ(list.GetSelectedMacBytes()[3], 0xFF);
}

TEST(NetworkAdapterList, EachAddressIsAnEntryAndTheSelectionStopsAtTheMatch) {
    const Platform::NetworkAdapter multi = Adapter({1, 2, 3, 4, 5, 6}, {Ip("10.1.0.1"), Ip("10.1.0.2"), Ip("10.1.0.3")});
    const CNetworkAdapterList list({multi, c_Second}, Ip("10.1.0.2"));
    EXPECT_EQ(list.GetCount(), 4u);
    EXPECT_EQ(list.GetSelectedIndex(), 1);
    EXPECT_TRUE(list.WasFound());
    EXPECT_EQ(list.GetMacText(2), "1.2.3.4.5.6");
    EXPECT_EQ(list.GetMacText(3), "2.0.a.ff.10.1");
    EXPECT_EQ(list.GetMacText(4), "");
}

TEST(NetworkAdapterList, WithoutAMatchTheLastEntryIsSelectedButNotFound) {
    const CNetworkAdapterList list({c_First, c_Second}, Ip("172.16.0.1"));
    EXPECT_FALSE(list.WasFound());
    EXPECT_EQ(list.GetSelectedIndex(), 1);
    uint8_t mac[6];
    list.GetSelectedMac(mac);
    EXPECT_EQ(mac[0], 0x02);
    EXPECT_EQ(mac[5], 0x01);
}

TEST(NetworkAdapterList, WithoutAdaptersEverythingIsEmpty) {
    const CNetworkAdapterList list({}, Ip("127.0.0.1"));
    EXPECT_EQ(list.GetSelectedIndex(), -1);
    EXPECT_FALSE(list.WasFound());
    uint8_t mac[6] = {9, 9, 9, 9, 9, 9};
    list.GetSelectedMac(mac);
    EXPECT_EQ(std::vector<uint8_t>(mac, mac + 6), std::vector<uint8_t>(6, 0));
    EXPECT_EQ(list.GetSelectedMacBytes(), nullptr);
    EXPECT_EQ(list.GetMacText(0), "");
    EXPECT_EQ(list.GetSelectedMacText(), "Failed to get mac");
}

TEST(NetworkAdapterList, MacTextsHaveNoLeadingZeros) {
    const struct {
        std::vector<uint8_t> mac;
        const char* text;
    } cases[] = {
        {{0x00, 0x0A, 0x00, 0x0A, 0x00, 0x0A}, "0.a.0.a.0.a"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "ff.ff.ff.ff.ff.ff"},
        {{0x10, 0x01, 0xAB, 0x0F, 0xF0, 0x00}, "10.1.ab.f.f0.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(CNetworkAdapterList::FormatMac(c.mac.data()), c.text);
}

} // namespace
