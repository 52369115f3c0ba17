#pragma once
// The ad updater: after each successful log-in or change of country, one
// background job rebuilds the active-ads map from the table's defaults, the
// installed list "Advertising/ActiveAds.txt" and the advertising database
// (the rows of the player's country, else of "zz"), downloads the images of
// the slots whose id changed into the user's "Advertising" folder, writes the
// map to the user's list and loads the impression thresholds.
//
// The job copies everything it reads of the main thread's state (country,
// server, folders) when it is made; afterwards it touches only the map, under
// the map's lock, its own database object and the files it writes.
#include "Platform/Threads/Mcl.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CDatabase;

// At most this many bytes of an image row reach the disk.
constexpr uint32_t AdUpdater_c_uiMaxImageBytes = 4 * 1024 * 1024;
// A list line longer than this ends the reading.
constexpr size_t AdUpdater_c_uiMaxListLine = 254;

class CAdUpdater : public Platform::CMclThreadHandler {
public:
    // Takes the country code as given, and the advertising server, the
    // language and the application-data folder as they are now.
    explicit CAdUpdater(std::string countryCode);

    uint32_t ThreadHandlerProc() override;
    void PopulateAdMap();
    // The impression thresholds of ad_validation into CAdValidation, on a
    // connection of its own with the job's server.
    void GetValidationDetailsFromDatabase();

    // Dispatches a job when advertising is on and the player's country is
    // known; answers whether one was handed to the pool.
    static bool Start();
    // Exactly two ASCII letters, and not "xx".
    static bool IsKnownCountryCode(const char* code);

private:
    void ReadInstalledList();
    void QueryDatabase(CDatabase& database);
    void WriteImageRows(CDatabase& database, const std::string& country, const char* changedSlot, int32_t adId);
    void WriteUserList();
    // One report per text for the whole job.
    void ReportOnce(const std::string& text);

    std::string m_strCountry;
    std::string m_strHost;
    uint16_t m_usPort = 0;
    bool m_bEnabled = false;
    std::string m_strLanguage;
    std::string m_strAppData; // empty when unknown
    std::vector<std::string> m_Reported;
};

// The list reader: each entry of an id above 0, in file order.
void ReadActiveAdsList(std::string_view text, const std::function<void(std::string_view slot, int32_t adId)>& entry);
// The list writer: one "slot<TAB>id" line per entry.
std::string WriteActiveAdsList(const std::vector<std::pair<std::string, int32_t>>& entries);
// Decimal digits after leading blanks, up to the first other character; 0
// without any (saturating at the largest id).
int32_t ParseAdId(std::string_view text);
// A decimal column's text in the C locale; 0 for anything else.
float ParseAdDecimal(std::string_view text);
