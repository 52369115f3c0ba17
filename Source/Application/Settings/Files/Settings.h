#pragma once
// The client's own settings files, apart from the engine configuration: UTF-16
// little-endian text led by the mark FF FE, one "key value" line each, with
// section lines ("[NETWORK OPTIONS]") and comment lines ("* ...") that
// readers skip. Every key is read straight into the object that owns it and
// written back from there; unknown keys are ignored and a repeated key's last
// line wins. Writers replace their file atomically.
//
//   "Game.set"                 working directory   read at start-up, written after a normal run
//   "Local.set"                working directory   read only (supplied with the client)
//   "Services.set"             working directory   read only: hosts of the services, patch key
//   "Settings/<language>.set"  working directory   read only: web addresses of the language
//   "Login.set"                application data    user name, protected password (0600)
//   "<user>_Player.set"        application data    the user's interface, audio, controls, chat
//   "Credentials.set"          application data    database accounts (0600), read only
//
// Main thread only.
#include <cstdint>
#include <string>

namespace Settings {

constexpr int c_iMaxKeyLength = 511;
constexpr int c_iMaxValueLength = 511;
constexpr int c_iValueBufferSize = 512;

constexpr const char* c_szGameFileName = "Game.set";
constexpr const char* c_szLocalFileName = "Local.set";
constexpr const char* c_szServicesFileName = "Services.set";
constexpr const char* c_szLanguageFileFormat = "Settings/%s.set";
constexpr const char16_t* c_szLoginFileName = u"Login.set";
constexpr const char16_t* c_szLoginKeyFileName = u"Login.key";
constexpr const char16_t* c_szPlayerFileName = u"Player.set";
constexpr const char16_t* c_szCredentialsFileName = u"Credentials.set";

// Each answers true when the file was opened and its mark was right. A file
// that is missing or has a wrong mark leaves every value of it as it was.
bool ReadGameFile();
bool ReadLocalFile();
bool ReadLanguageFile();
bool ReadLoginFile();
bool ReadPlayerFile();
bool ReadServicesFile();
bool ReadCredentialsFile();

// Each answers true when the file was written; on failure it is unchanged.
bool WriteGameFile();
bool WriteLoginFile();
bool WritePlayerFile();

// Value parsers, each given the rest of a line after its key. A bad value is
// logged on the debug output and read as false, 0 or 0.0.
bool ReadBool(const char16_t* value);
int32_t ReadInt(const char16_t* value);
float ReadFloat(const char16_t* value);
// The first blank-delimited token; empty (and logged) when there is none.
const char16_t* ReadString(const char16_t* value);
// The text after the first '"' up to the next one (to the end of the value
// when there is no closing quote); empty when there is no opening quote.
const char16_t* ReadQuotedString(const char16_t* value);
// Both answer a module buffer of 512 characters, overwritten by the next call.

// Paths of the per-user files (UTF-8), false when the application-data folder
// cannot be found. The player file is named after the logged-in user, reduced
// to a safe file name.
bool GetLoginFilePath(std::string& out);
bool GetLoginKeyFilePath(std::string& out);
bool GetPlayerFilePath(std::string& out);
bool GetCredentialsFilePath(std::string& out);

// Whether WritePlayerFile has reported a failure in this process (tests).
bool HasReportedPlayerFileFailure();
void ResetPlayerFileFailureReport();

} // namespace Settings
