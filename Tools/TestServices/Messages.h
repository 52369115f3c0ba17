#pragma once
// The master server's pushes and shared records, byte for byte as the client
// reads them.
#include <cstdint>
#include <string>
#include <vector>

#include "Fixture.h"
#include "TestServices.h"
#include "Wire.h"

namespace TestServices::Messages {

// The 71-byte player-information record.
void PlayerInfo(CWriter& out, const SAccount& account);
// The 107-byte team-information record; ids -1 and the code alone without a team.
void TeamInfo(CWriter& out, const STeam* team, const std::u16string& ownerName,
              const std::string& sponsoredWithoutTeam = "");
// The team's 16 bytes of extras: its id and three zero words.
void TeamExtras(CWriter& out, const STeam* team);
// The 24-byte kit record.
void Kit(CWriter& out, const STeam* team);

std::vector<uint8_t> Ban(int32_t minutes);                                // 147
std::vector<uint8_t> BuddyEvents(const std::vector<SBuddyEvent>& events); // 158
std::vector<uint8_t> OfflineMessages(const std::vector<SOfflineMessage>& messages); // 159
std::vector<uint8_t> BuddyStatus(int32_t playerId, int32_t status, const std::u16string& location); // 163
std::vector<uint8_t> BuddyEvent(const SBuddyEvent& event);                // 164
std::vector<uint8_t> ChatInvitation(int32_t playerId, int32_t roomId);    // 165
std::vector<uint8_t> Notification(const SNotification& notification);    // 168
std::vector<uint8_t> Rename(int32_t playerId, const std::u16string& name); // 169
std::vector<uint8_t> PlayerDetails(int32_t playerId, const std::string& country, const std::string& sponsored,
                                   int32_t teamId, const std::u16string& teamName); // 171
std::vector<uint8_t> ReverseConnect(uint32_t gameId, uint32_t playerId, uint32_t address, uint16_t port); // 222

} // namespace TestServices::Messages
