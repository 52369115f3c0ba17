#pragma once
// Settings of the outside services that do not belong in "Game.set" (which
// drops keys it does not know):
// - "Services.set", supplied beside "Local.set" and only read: the hosts of
//   the reporting and notification web services and of the replay database,
//   the public key that downloaded patches must be signed with and the keys
//   the master and chat links pin;
// - "Credentials.set" in the application-data folder, kept 0600 and only
//   read: the database accounts. Credentials are never logged.
// Missing files or keys keep the built-in values below.
#include <cstdint>

struct SServiceSettings {
    static constexpr int c_iHostNameSize = 64;
    static constexpr int c_iPublicKeySize = 65; // 32 bytes as 64 hexadecimal digits
    static constexpr int c_iDatabaseNameSize = 32;
    static constexpr int c_iUserNameSize = 32;
    static constexpr int c_iPasswordSize = 128;
    static constexpr int c_iSaltSize = 21; // 20 characters

    // "Services.set"
    char m_szReportingServerHostName[c_iHostNameSize] = "localhost"; // reporting scripts, notify fallback
    char m_szNotifyServerHostName[c_iHostNameSize] = "localhost"; // the publisher's "Notify.php"
    char m_szReplayDatabaseHostName[c_iHostNameSize] = "localhost";
    int32_t m_iReplayDatabasePort = 3306;
    char m_szPatchPublicKey[c_iPublicKeySize] = ""; // empty: no patch verifies
    // The salt of the user-name digest the account pages check.
    char m_szAccountPageSalt[c_iSaltSize] = "k4Wq9zLr2VbN7xTe5HsM";
    // The master and chat servers' long-term keys the sealed links pin;
    // empty: that link is not made.
    char m_szMasterServerPublicKey[c_iPublicKeySize] = "";
    char m_szChatServerPublicKey[c_iPublicKeySize] = "";

    // "Credentials.set"
    char m_szReplayDatabaseName[c_iDatabaseNameSize] = "logging";
    char m_szReplayDatabaseUserName[c_iUserNameSize] = "replay_upload";
    char m_szReplayDatabasePassword[c_iPasswordSize] = "";
    char m_szAdDatabaseName[c_iDatabaseNameSize] = "fsads";
    // The advertising jobs' two accounts: the updater reads, the reporter
    // only inserts impressions.
    char m_szAdUpdaterUserName[c_iUserNameSize] = "ad_updater";
    char m_szAdUpdaterPassword[c_iPasswordSize] = "";
    char m_szAdReporterUserName[c_iUserNameSize] = "ad_reporter";
    char m_szAdReporterPassword[c_iPasswordSize] = "";

    // Back to the built-in values.
    void ResetDefaults() { *this = SServiceSettings(); }
};

extern SServiceSettings ServiceSettings;
