#pragma once
// The client of the chat server: one sealed link that follows the session
// (open while a session runs), the registration of the session, every chat
// request as one binary record (or batched into one 249 message), and the
// dispatch of every record from the server to the chat rooms.
#include <cstdint>
#include <memory>

#include "Network/Chat/ChatTypes.h"
#include "Network/ServerConnection/ServerConnection.h"
#include "Network/Session/Session.h"
#include "Platform/Transport/Transport.h"
#include "Shared/Seams/Seam.h"

// What the chat client asks of the modules above it.
struct SChatClientNeighbours {
    ZENTRO_SEAM_TABLE(ChatClientNeighbours);
    // CErrorReporter::ReportEvent (category, text, value).
    ZENTRO_SEAM(void(const char* category, const char* text, int32_t value), ReportEvent);
    // The log-in record's moderator byte (bit 7: the moderator right).
    ZENTRO_SEAM(uint8_t(), ModeratorLevel);
    // The chosen adapter's address; false when none is known.
    ZENTRO_SEAM(bool(uint8_t out[6]), GetMac);
    // The player's country and sponsored-team codes (null: none).
    ZENTRO_SEAM(const char*(), CountryCode);
    ZENTRO_SEAM(const char*(), SponsoredTeamCode);
    // The team manager's record of the player's team; false leaves the
    // default (id -1, empty name).
    ZENTRO_SEAM(bool(TeamNameAndID* out), PlayerTeam);
};
extern SChatClientNeighbours ChatClientNeighbours;

inline constexpr uint8_t ChatClient_c_uRedirectId = 250;
inline constexpr int32_t ChatClient_c_iProtocolVersion = 11;
inline constexpr int32_t ChatClient_c_iBatchLimit = 1024;

class CChatClient final : public ISessionObserver {
public:
    CChatClient() = default;
    ~CChatClient() override;
    CChatClient(const CChatClient&) = delete;
    CChatClient& operator=(const CChatClient&) = delete;

    // The link to ChatServerHostName and ChatServerPort of the settings.
    bool Initialize(std::unique_ptr<Platform::ITransportPeer> peer, IChatRoomInterface* room,
                    ISessionInterface* session);
    // The same to a given server (tests run two clients against their own).
    bool Initialize(std::unique_ptr<Platform::ITransportPeer> peer, IChatRoomInterface* room,
                    ISessionInterface* session, const char* host, uint16_t port);
    void OnSessionEvent(int32_t event) override;
    bool RegisterIfConnected();
    bool IsConnected() const;
    void Update();
    void Shutdown();

    void BeginBatch();
    void EndBatch();

    bool SendConnect();
    bool SendRemovePlayer(int32_t sessionId);
    bool SendCreate(const char16_t* name, const char16_t* topic, const char16_t* password);
    bool SendJoin(int32_t roomId, const char16_t* password);
    bool SendPart(int32_t roomId);
    bool SendMessage(int32_t roomId, const char16_t* message);
    bool SendListRooms(int32_t windowId);
    bool SendCountryCodeChange(const char* code);
    bool SendMessageGroup(int32_t roomId, const char16_t* message, int32_t groupId);
    bool SendJoinGroup(int32_t groupId);
    bool SendPartGroup(int32_t groupId);
    bool SendKick(int32_t roomId, int32_t playerId, const char16_t* reason);
    bool SendBan(int32_t roomId, int32_t playerId, uint16_t minutes, const char16_t* reason);
    bool SendUnBan(int32_t roomId, int32_t playerId);
    bool SendSponsoredTeamCodeChange(const char* code);
    // The team manager calls it when the player's team changes.
    bool SendTeamNameAndIDChange(const TeamNameAndID& team);

    void HandlePacket(Platform::Packet* packet);

    bool IsBatching() const { return m_bBatching != 0; }
    int32_t BatchLength() const { return m_iBatchLength; }
    CServerConnection* Connection() const { return m_pConnection.get(); }
    // Holds a started transport instance (for the start-up's order).
    bool HasPeer() const;

private:
    // Through the open batch for the three batched requests, else alone.
    bool Submit(const uint8_t* data, uint32_t length, bool batched);
    void Report(const char* text) const;
    void Assert(bool condition, const char* message) const;
    void AssertSession(const char* name) const;
    bool HasModeratorRight() const;
    void HandleRoomUsers(const uint8_t* data, uint32_t length);

    std::unique_ptr<CServerConnection> m_pConnection;
    IChatRoomInterface* m_pChatRoomInterface = nullptr;
    ISessionInterface* m_pSession = nullptr;
    uint8_t m_bBatching = 0;
    uint8_t m_aBatchBuffer[1027] = {};
    int32_t m_iBatchLength = 0;
};

// The client that network start-up links to the chat server.
extern CChatClient ChatClient;
