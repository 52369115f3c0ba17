/*
 * Rebuilds the active-ads map on a pool thread and leaves the result both in memory and in the
 * user's list file. A job is dispatched after the server switch and the player's country have been
 * checked. It resets the map, lays the installed list over the defaults, then takes the database's
 * ids for slots whose image rows pass the checks. The map's ready mark is cleared before the first
 * change and set after the list has been written. The impression thresholds follow on a second
 * connection. The free functions parse and print the list and the numeric columns for those steps.
 */
#include "Advertising/AdUpdater.h"

#include "Advertising/ActiveAdMap.h"
#include "Advertising/AdManager.h"
#include "Advertising/AdReporter.h"
#include "Advertising/AdStatement.h"
#include "Advertising/AdvertisingNeighbours.h"
#include "Application/Database/Database.h"
#include "Application/Settings/Files/ServiceSettings.h"
#include "Application/System/FsSystem.h"
#include "Application/ThreadPool/ThreadPool.h"
#include "Application/Utilities/Utf8.h"
#include "Platform/Clock/Clock.h"
#include "Platform/Files/FileLookup.h"
#include "Platform/Paths/Paths.h"
#include "QvSystem/QvConfig/QvConfig.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using AdStatement::BindInteger;
using AdStatement::BindText;
using AdStatement::CStatement;

constexpr const char* c_szInstalledList = "Advertising/ActiveAds.txt";
constexpr const char* c_szSplashSlot = "SplashScreen";
// Only this much of the installed list is read; whatever lies beyond it is ignored, and a line cut
// at the limit is parsed as it stands.
constexpr size_t c_uiMaxListFile = 1024 * 1024;
constexpr size_t c_uiTextColumn = 256;

// Outside text in a report: printable ASCII only, and not too long.
std::string Shown(std::string_view text) {
    // Looks at the first 64 bytes, not characters, so a two-byte UTF-8 letter comes out as two
    // question marks. Bytes from 0x80 up fail the test whether char is signed (negative, below
    // 0x20) or unsigned (above 0x7E).
    std::string out;
    for (char c : text.substr(0, 64)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return out;
}

// Only the text's letters are lowered, so the ending must be given in lower case: "AD.JPG" matches
// ".jpg", while an ending written ".JPG" would match nothing.
bool EndsWithNoCase(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) return false;
    for (size_t i = 0; i < end.size(); ++i) {
        char c = text[text.size() - end.size() + i];
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
        if (c != end[i]) return false;
    }
    return true;
}

// "Attributes set to normal": the owner may write it again. A missing file
// is no failure.
void MakeWritable(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) ::chmod(path.c_str(), info.st_mode | S_IWUSR);
}

// Writes through a temporary file renamed over the old one, keeping the name
// of a file that is there in another case.
bool WriteWholeFile(const std::string& path, const void* data, size_t size) {
    std::string real;
    // The name must be resolved first: the permission change and the write below both have to
    // reach the file as it is spelled on disk.
    if (!Platform::ResolveWritePathNoCase(path, real)) return false;
    MakeWritable(real);
    const bool ok = Platform::WriteFileAtomically(real, data, size, 0644);
    Platform::ForgetDirectoryListings();
    return ok;
}

// The column's text as read, cut to its buffer.
std::string_view TextOf(const char* buffer, unsigned long length, unsigned long size) {
    // MySQL reports a column's full length even when the buffer held less: a 300-byte value in a
    // 256-byte buffer gives length 300, and the view has to stop at 256. The view points into the
    // fetch buffer, so it holds good only until the next fetch.
    return std::string_view(buffer, std::min(length, size));
}

} // namespace

int32_t ParseAdId(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    int64_t value = 0;
    // The clamp inside the loop keeps the value within 32 bits after each digit, so the next
    // multiplication by ten fits int64_t however many digits follow. "12x" gives 12, "99999999999"
    // gives 2147483647, and "-5" gives 0 because the sign is not a digit.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), INT32_MAX);
    return (int32_t)value;
}

// Walks the text line by line without copying. The slot handed to the callback is a view into the
// text, so a callback that keeps it must make its own copy.
void ReadActiveAdsList(std::string_view text, const std::function<void(std::string_view slot, int32_t adId)>& entry) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // On a last line without a newline this moves start past the end of the text, which ends
        // the loop.
        start = end + 1;
        // Ends the whole reading, not just this line; entries already handed over stay applied.
        // The length is taken before the carriage return is removed, so that byte counts towards
        // the limit.
        if (line.size() > AdUpdater_c_uiMaxListLine) return;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.substr(0, 2) == "//") continue;
        // The first blank separates slot from id: "SplashScreen<TAB>17" gives "SplashScreen" and
        // 17. A line without a blank has no id and one that begins with a blank has no slot; both
        // are passed over.
        const size_t blank = line.find_first_of(" \t");
        if (blank == std::string_view::npos || blank == 0) continue;
        const int32_t adId = ParseAdId(line.substr(blank + 1));
        if (adId > 0) entry(line.substr(0, blank), adId);
    }
}

// Slot names must contain no blank, since the reader splits at the first one. Ids of 0 or less are
// written too, but the reader drops them again.
std::string WriteActiveAdsList(const std::vector<std::pair<std::string, int32_t>>& entries) {
    std::string text;
    for (const auto& [slot, adId] : entries) text += slot + "\t" + std::to_string(adId) + "\n";
    return text;
}

CAdUpdater::CAdUpdater(std::string countryCode)
    : m_strCountry(std::move(countryCode)), m_strHost(FsSystem.GetAdServerHostName()),
      m_usPort(FsSystem.GetAdServerPort()), m_bEnabled(FsSystem.IsAdServerEnabled()),
      m_strLanguage(QvConfig.LocalLanguage) {
    // A null path leaves the folder empty. The job still runs then, but it skips the PNG images
    // and reports that the user's list could not be written.
    if (const char16_t* appData = GetAppDataPath()) m_strAppData = WStringToUTF8(appData);
}

bool CAdUpdater::IsKnownCountryCode(const char* code) {
    if (!code) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    // The order of the tests keeps the reads inside the string: the second character is looked at
    // only when the first is a letter, the third only when the second is, so "" and "a" stop at
    // their terminator.
    return letter(code[0]) && letter(code[1]) && code[2] == 0 && std::strcmp(code, "xx") != 0;
}

bool CAdUpdater::Start() {
    if (!FsSystem.IsAdServerEnabled()) return false;
    // An unfilled entry must not be called; it yields null here, which the country check below
    // turns into a plain false.
    const char* country = AdvertisingNeighbourFilled(AdvertisingNeighbours.PlayerCountryCode)
                              ? AdvertisingNeighbours.PlayerCountryCode()
                              : nullptr;
    if (!IsKnownCountryCode(country)) return false;
    // The constructor runs here, on the calling thread, so country and settings are copied before
    // the pool gets the job. The shared pointer passes the job's ownership along with it.
    return CFsThreadPool::Instance().DispatchThread(std::make_shared<CAdUpdater>(country));
}

uint32_t CAdUpdater::ThreadHandlerProc() {
    PopulateAdMap();
    return 0;
}

// Keeps the texts already sent and searches them in order. The slot's name is part of the text, so
// two unknown slots give two reports, while one unknown slot in many rows gives one.
void CAdUpdater::ReportOnce(const std::string& text) {
    if (std::find(m_Reported.begin(), m_Reported.end(), text) != m_Reported.end()) return;
    m_Reported.push_back(text);
    ReportAdSystemEvent(text);
}

void CAdUpdater::PopulateAdMap() {
    m_Reported.clear();
    ActiveAdMap.ClearReady();
    ActiveAdMap.ResetToDefaults();
    ReadInstalledList();

    CDatabase database;
    SDatabaseSettings settings;
    settings.Set(m_strHost.c_str(), m_usPort, ServiceSettings.m_szAdDatabaseName, ServiceSettings.m_szAdUpdaterUserName,
                 ServiceSettings.m_szAdUpdaterPassword);
    database.SetSettings(settings);
    // A failed connection does not end the job: the map keeps the defaults and the installed list,
    // and is still written and marked ready below.
    if (!database.Initialize()) {
        ReportAdSystemEvent("<CAdUpdater::PopulateAdMap> Failed to initialize database. " + database.GetLastError());
    } else {
        QueryDatabase(database);
        database.Disconnect();
    }

    WriteUserList();
    ActiveAdMap.SetReady();
    // Thresholds are filed under each slot's active id, so they are loaded once the map has its
    // final ids. The switch tested is the copy taken when the job was made.
    if (m_bEnabled) GetValidationDetailsFromDatabase();
}

void CAdUpdater::ReadInstalledList() {
    // The open can fail without setting errno, so a value left by an earlier call must not be
    // taken for this failure's reason.
    errno = 0;
    FILE* file = Platform::OpenFileNoCase(c_szInstalledList, "rb");
    if (!file) {
        // Saved at once, because the existence check that follows may change errno.
        const int error = errno;
        if (Platform::FileExistsNoCase(c_szInstalledList)) return;
        // The look-up refuses a missing file before the system is asked.
        if (error == ENOENT || error == 0)
            ReportAdSystemEvent("ActiveAds.txt does not exist");
        else
            ReportAdSystemEvent(std::string("Failed to open ActiveAds.txt for READING: ") + std::strerror(error));
        return;
    }
    std::string text(c_uiMaxListFile, '\0');
    // Shrinks the buffer to the bytes really read, so the zero filling never reaches the parser.
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    ReadActiveAdsList(text, [&](std::string_view slot, int32_t adId) {
        if (!ActiveAdMap.Set(slot, adId)) ReportOnce("ActiveAds.txt slot " + Shown(slot) + " not recognized");
    });
}

// Works in three steps on one connection: choose the country, gather the slots whose id changed,
// then fetch their images. The map itself is changed only in the last step, by WriteImageRows.
void CAdUpdater::QueryDatabase(CDatabase& database) {
    MYSQL* connection = database.Handle();
    if (!connection) return;
    std::string country = m_strCountry;
    unsigned long countryLength = 0;

    // a. Does the country have adverts of its own?
    {
        CStatement count(connection);
        MYSQL_BIND parameter[1] = {};
        countryLength = (unsigned long)country.size();
        // The binding holds pointers, not copies, so the string and its length must stay unchanged
        // until the query has run.
        BindText(parameter[0], country.data(), countryLength, &countryLength);
        long long rows = 0;
        MYSQL_BIND result[1] = {};
        result[0].buffer_type = MYSQL_TYPE_LONGLONG;
        result[0].buffer = &rows;
        // A query that fails counts the same as a country without rows: both fall back to the
        // shared "zz" adverts.
        if (!count.Run("SELECT COUNT(*) FROM active_ads WHERE country_code = ?", parameter, result) || !count.Fetch() ||
            rows <= 0)
            country = "zz";
    }

    // b. The slots whose id differs from the map's.
    std::vector<std::pair<const char*, int32_t>> changed;
    {
        // The rows are gathered first and acted on after this block, because a MySQL connection
        // cannot start another query while a result is still being read from it.
        CStatement slots(connection);
        MYSQL_BIND parameter[1] = {};
        // The country may just have become "zz", so its buffer and length are bound afresh.
        countryLength = (unsigned long)country.size();
        BindText(parameter[0], country.data(), countryLength, &countryLength);
        char slot[c_uiTextColumn], id[32];
        unsigned long slotLength = 0, idLength = 0;
        MYSQL_BIND result[2] = {};
        BindText(result[0], slot, sizeof slot, &slotLength);
        BindText(result[1], id, sizeof id, &idLength);
        if (slots.Run("SELECT ad_slot, ad_id FROM active_ads WHERE country_code = ?", parameter, result)) {
            while (slots.Fetch()) {
                const std::string_view name = TextOf(slot, slotLength, sizeof slot);
                const SAdSlot* known = FindAdSlot(name);
                int32_t current = 0;
                if (!known || !ActiveAdMap.GetOrCreate(known->szName, current)) {
                    ReportOnce("active_ads slot " + Shown(name) + " not recognized");
                    continue;
                }
                const int32_t adId = ParseAdId(TextOf(id, idLength, sizeof id));
                // The comparison is with the map as the installed list left it: for a slot at 17,
                // a row of "17" costs no download and "18" is queued. The slot table's own name is
                // kept, since the next fetch overwrites the buffer.
                if (adId != current) changed.emplace_back(known->szName, adId);
            }
        }
    }

    // c. Their images.
    for (const auto& [slot, adId] : changed) WriteImageRows(database, country, slot, adId);
}

// Gives a changed slot its new id and image. A slot with no usable image row keeps the id it had,
// because the map is set only after a row has passed the name and folder checks.
void CAdUpdater::WriteImageRows(CDatabase& database, const std::string& countryCode, const char* changedSlot,
                                int32_t adId) {
    CStatement images(database.Handle());
    std::string country = countryCode;
    unsigned long countryLength = (unsigned long)country.size();
    int32_t wantedId = adId;
    MYSQL_BIND parameters[2] = {};
    BindText(parameters[0], country.data(), countryLength, &countryLength);
    BindInteger(parameters[1], &wantedId);

    int32_t rowId = 0;
    char slot[c_uiTextColumn], fileName[c_uiTextColumn];
    unsigned long slotLength = 0, imageLength = 0, fileNameLength = 0;
    long long fileSize = 0;
    my_bool imageIsNull = 0, fileSizeIsNull = 0;
    MYSQL_BIND results[5] = {};
    BindInteger(results[0], &rowId);
    BindText(results[1], slot, sizeof slot, &slotLength);
    // The image is measured by the fetch and read by itself afterwards.
    results[2].buffer_type = MYSQL_TYPE_BLOB;
    // No buffer is bound for the image, so the fetch copies none of it and only stores its full
    // size here, ready for the second read.
    results[2].length = &imageLength;
    results[2].is_null = &imageIsNull;
    results[3].buffer_type = MYSQL_TYPE_LONGLONG;
    results[3].buffer = &fileSize;
    results[3].is_null = &fileSizeIsNull;
    BindText(results[4], fileName, sizeof fileName, &fileNameLength);
    if (!images.Run("SELECT ad_images.ad_id, active_ads.ad_slot, ad_images.ad_image, ad_images.file_size, "
                    "ad_images.filename FROM ad_images JOIN active_ads ON ad_images.ad_id = active_ads.ad_id "
                    "WHERE active_ads.country_code = ? AND active_ads.ad_id = ?",
                    parameters, results))
        return;

    const bool splash = std::strcmp(changedSlot, c_szSplashSlot) == 0;
    std::vector<uint8_t> bytes;
    while (images.Fetch()) {
        const std::string_view rowSlot = TextOf(slot, slotLength, sizeof slot);
        const std::string_view name = TextOf(fileName, fileNameLength, sizeof fileName);
        const SAdSlot* known = FindAdSlot(rowSlot);
        if (!known) {
            ReportOnce("ad_images slot " + Shown(rowSlot) + " not recognized");
            continue;
        }
        // Only the kind each reader takes: the splash loader reads JPEG, the
        // surfaces PNG.
        std::string path;
        if (splash) {
            if (!EndsWithNoCase(name, ".jpg")) {
                ReportAdSystemEvent("ad image " + Shown(name) + " for SplashScreen is not a .jpg: skipped");
                continue;
            }
            // The language goes straight into a path, so it is accepted only when MakeSafeFileName
            // leaves it unchanged. The widening serves that comparison alone.
            const std::u16string language(m_strLanguage.begin(), m_strLanguage.end());
            if (m_strLanguage.empty() || Platform::MakeSafeFileName(language) != language) {
                ReportAdSystemEvent("ad image for SplashScreen skipped: the language is not a folder name");
                continue;
            }
            path = "Assets/Texture/Localised/" + m_strLanguage + "/" + c_szSplashSlot + ".jpg";
        } else {
            if (!EndsWithNoCase(name, ".png")) {
                ReportAdSystemEvent("ad image " + Shown(name) + " for " + known->szName + " is not a .png: skipped");
                continue;
            }
            // Without a user folder there is nowhere to put the PNG. The row is passed over before
            // the map is touched, so the slot keeps its old id.
            if (m_strAppData.empty()) continue;
            path = m_strAppData + "/Advertising/" + known->szName + ".png";
        }
        ActiveAdMap.Set(changedSlot, rowId);

        const uint64_t wanted = fileSizeIsNull || fileSize < 0 ? 0 : (uint64_t)fileSize;
        // The smallest of three sizes wins: file_size 5000 with a 4800-byte image reads 4800
        // bytes. A null image, or a null or negative file_size, gives 0.
        const size_t size =
            imageIsNull ? 0 : (size_t)std::min<uint64_t>({wanted, imageLength, AdUpdater_c_uiMaxImageBytes});
        bytes.assign(size, 0);
        if (size > 0) {
            MYSQL_BIND column = {};
            unsigned long read = 0;
            column.buffer_type = MYSQL_TYPE_BLOB;
            column.buffer = bytes.data();
            column.buffer_length = (unsigned long)size;
            column.length = &read;
            // Column 2, counted from zero, is the image, read from offset 0. On failure the
            // zero-filled buffer is emptied, so that its filling is not written out as picture
            // data.
            if (mysql_stmt_fetch_column(images.Get(), &column, 2, 0) != 0) bytes.clear();
        }
        Platform::SleepMilliseconds(50);
        if (!WriteWholeFile(path, bytes.data(), bytes.size()))
            ReportAdSystemEvent("ad image file cannot be opened for writing");
    }
}

void CAdUpdater::WriteUserList() {
    const std::string text = WriteActiveAdsList(ActiveAdMap.Entries());
    // An unknown folder ends the test before any path is built and gives the same report as a
    // failed write.
    if (m_strAppData.empty() || !WriteWholeFile(m_strAppData + "/Advertising/ActiveAds.txt", text.data(), text.size()))
        ReportAdSystemEvent("Failed to open ActiveAds.txt for WRITING");
}

void CAdUpdater::GetValidationDetailsFromDatabase() {
    CDatabase database;
    SDatabaseSettings settings;
    settings.Set(m_strHost.c_str(), m_usPort, ServiceSettings.m_szAdDatabaseName, ServiceSettings.m_szAdUpdaterUserName,
                 ServiceSettings.m_szAdUpdaterPassword);
    database.SetSettings(settings);
    if (!database.Initialize()) {
        ReportAdSystemEvent("<CAdUpdater::GetValidationDetailsFromDatabase> Failed to initialize database. " +
                            database.GetLastError());
        return;
    }
    CStatement rows(database.Handle());
    char slot[c_uiTextColumn], percent[64], seconds[64];
    unsigned long slotLength = 0, percentLength = 0, secondsLength = 0;
    MYSQL_BIND results[3] = {};
    // The two numbers are bound as text as well, so the server formats them and ParseAdDecimal
    // reads them back without regard to the locale.
    BindText(results[0], slot, sizeof slot, &slotLength);
    BindText(results[1], percent, sizeof percent, &percentLength);
    BindText(results[2], seconds, sizeof seconds, &secondsLength);
    if (!rows.Run("SELECT ad_slot, percent_pixels_visible, time_visible FROM ad_validation", nullptr, results)) return;
    while (rows.Fetch()) {
        SAdValidation entry;
        entry.m_strSlot = std::string(TextOf(slot, slotLength, sizeof slot));
        entry.m_fPercentPixels = ParseAdDecimal(TextOf(percent, percentLength, sizeof percent));
        entry.m_fSeconds = ParseAdDecimal(TextOf(seconds, secondsLength, sizeof seconds));
        AdValidation.Set(GetActiveAdIDForSlot(entry.m_strSlot), entry);
    }
    database.Disconnect();
    // Reached only when the connection and the query both worked; the early returns above leave
    // the loaded mark as it was.
    AdValidation.SetLoaded();
}

float ParseAdDecimal(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    float value = 0.0f;
    // Parsing stops at the first character that does not fit, so "12.5%" gives 12.5. A leading
    // plus sign or an empty text is an error and gives 0, as does a number too large for a float;
    // "inf" parses, which is why the result is also tested for being finite.
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && std::isfinite(value) ? value : 0.0f;
}
