/*
 * Turns fixture text into an SFixture: a line is a kind word followed by key=value pairs.
 * ParseFixture takes the text line by line through SplitRecordLine to AddRecord, which picks a
 * record type by kind, has ReadPairs fill it from a table of key rules, checks it against earlier
 * records and stores it. Setters in the tables look up earlier accounts and teams through SParser,
 * so a line naming an account must follow that account's line. An account's team may come later,
 * because those references are settled after the last line. Errors travel back as a key and a
 * reason.
 */
#include "Fixture.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include "Application/Utilities/Md5.h"
#include "Application/Utilities/Utf8.h"
#include "Platform/Files/WholeFile.h"

namespace TestServices {

// Hashes the bytes exactly as given, so "Abc" and "abc" have different digests. The result is
// built from an explicit length of 32, so hex needs no room for a terminating zero.
std::string PasswordDigest(const std::string& utf8) {
    char hex[32];
    MD5HexDigest(utf8.data(), static_cast<uint32_t>(utf8.size()), hex);
    return std::string(hex, 32);
}

// Empty input is a success with empty output, so callers that need text must test for it
// themselves, as AccountByName and the badword rule do. For other input an empty result means the
// conversion failed.
bool Utf8ToWide(const std::string& utf8, std::u16string& out) {
    out.clear();
    if (utf8.empty()) return true;
    // The conversion takes a C string and would stop at an embedded zero, silently dropping the
    // rest, so such text is refused up front, as is text that reaches the converter's size limit.
    if (utf8.size() >= UTF8_c_iMaxOutputCharacters || utf8.find('\0') != std::string::npos) return false;
    out = StringFromUTF8(utf8.c_str());
    return !out.empty();
}

// Folds A to Z only: "BOB" becomes "bob", but "É" stays as it is and still differs from "é". The
// account name check and the stored bad words both rely on this same folding.
std::u16string Lower(std::u16string s) {
    for (char16_t& c : s)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return s;
}

// Tests single UTF-16 units against three inclusive ranges. "é" (233) passes, a tab (9) and
// Cyrillic "Ж" (1046) do not. Surrogates start at 55296, above the last range, so a character that
// needs two units is refused. Empty text passes.
bool IsRoomListText(const std::u16string& text) {
    for (char16_t c : text)
        if (!((c >= 32 && c <= 511) || (c >= 1536 && c <= 1791) || (c >= 12288 && c <= 40959))) return false;
    return true;
}

// Keeps at most the first 511 UTF-16 units, so longer text is shortened without an error. The
// limit counts units before conversion; the UTF-8 result can hold more bytes than that.
std::string WideToUtf8(const std::u16string& text) {
    std::u16string cut = text.substr(0, std::min<size_t>(text.size(), 511));
    return WStringToUTF8(cut.c_str());
}

namespace {

// Counting '\r' as a blank lets files with Windows line ends parse: std::getline removes only the
// '\n', and the '\r' left at the end then just closes the last word.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Words of a line: blanks separate them, '"' quotes blanks (with \" and \\),
// '#' outside quotes ends the line.
bool Words(const std::string& line, std::vector<std::string>& words, std::string& reason) {
    // A quote may open in the middle of a word, so name="Red Team" yields the single word name=Red
    // Team. The quote marks themselves are dropped.
    words.clear();
    std::string word;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
                word.push_back(line[++i]);
            else if (c == '"')
                quoted = false;
            else
                word.push_back(c);
            continue;
        }
        // Applies in the middle of a word too: id=5#old gives id=5. A value that contains '#' has
        // to be quoted.
        if (c == '#') break;
        if (IsBlank(c)) {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has no guaranteed content, so it is cleared before the next word
            // is collected.
            word.clear();
            inWord = false;
            continue;
        }
        // Set before the quote test so that "" counts as a word although it adds no characters.
        // Without this flag an empty quoted word would vanish.
        inWord = true;
        if (c == '"')
            quoted = true;
        else
            word.push_back(c);
    }
    if (quoted) {
        reason = "unclosed quote";
        // The unfinished word is still handed over, so that SplitRecordLine can tell which key the
        // open quote belongs to.
        if (inWord) words.push_back(std::move(word));
        return false;
    }
    if (inWord) words.push_back(std::move(word));
    return true;
}

} // namespace

bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& reason) {
    return Words(line, words, reason);
}

// The first word becomes the kind, the others the pairs. A line that is blank or only a comment
// succeeds with an empty kind, which ParseFixture takes as the sign to skip it. On failure key
// names the word at fault and out may be partly filled.
bool SplitRecordLine(const std::string& line, SRecordLine& out, std::string& key, std::string& reason) {
    out = {};
    std::vector<std::string> words;
    const bool closed = Words(line, words, reason);
    if (!closed) {
        // The last word holds the open quote. For account name="Bob it is name=Bob, so the key
        // reported is name; a word without '=' is reported whole.
        key = words.empty() ? "" : words.back().substr(0, words.back().find('='));
        return false;
    }
    if (words.empty()) return true;
    out.kind = words[0];
    for (size_t i = 1; i < words.size(); ++i) {
        // Splits at the first '=' only, so topic=a=b has the value a=b. An empty value, as in
        // topic=, is let through here and left to the key's reader; an empty key is refused.
        const size_t eq = words[i].find('=');
        if (eq == std::string::npos || eq == 0) {
            key = words[i];
            reason = "not a key=value pair";
            return false;
        }
        out.pairs.emplace_back(words[i].substr(0, eq), words[i].substr(eq + 1));
    }
    return true;
}

namespace {

// Value readers: empty on success, else the reason.
template <class T>
std::string Int(const std::string& v, T& out, int64_t lo, int64_t hi) {
    // Reads into 64 bits first, so that a value too large for T is caught by the range check
    // instead of wrapping in the cast. Callers must pass a range that fits T. On failure out keeps
    // its old value.
    int64_t n = 0;
    const char* end = v.data() + v.size();
    auto [p, ec] = std::from_chars(v.data(), end, n);
    // Requiring the parse to end at the last character refuses "12x". from_chars skips no blanks
    // and takes no plus sign, so " 5" and "+5" fail as well, and a number too big for 64 bits gets
    // this same reason.
    if (v.empty() || ec != std::errc() || p != end) return "not a whole number";
    if (n < lo || n > hi) return "outside " + std::to_string(lo) + " to " + std::to_string(hi);
    out = static_cast<T>(n);
    return {};
}

// Held as int64_t to match the bounds of Int. The unsigned maximum, 4294967295, would not fit in a
// signed 32-bit bound.
constexpr int64_t c_iI32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t c_iI32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t c_iU32Max = std::numeric_limits<uint32_t>::max();

std::string I32(const std::string& v, int32_t& out) { return Int(v, out, c_iI32Min, c_iI32Max); }

std::string Bool(const std::string& v, bool& out) {
    if (v != "0" && v != "1") return "not 0 or 1";
    out = v == "1";
    return {};
}

// The length counts UTF-16 units, so a character outside the basic plane uses two of them. Empty
// text is accepted. The output is already overwritten when a check fails, which is harmless
// because the record being filled is then dropped.
std::string Wide(const std::string& v, std::u16string& out, size_t maxUnits) {
    if (!Utf8ToWide(v, out)) return "not UTF-8 text";
    if (out.size() > maxUnits) return "longer than " + std::to_string(maxUnits) + " characters";
    for (char16_t c : out)
        if (c < 32) return "holds a control character";
    return {};
}

std::string Narrow(const std::string& v, std::string& out, size_t maxBytes) {
    if (v.size() > maxBytes) return "longer than " + std::to_string(maxBytes) + " characters";
    // Both tests are needed whether char is signed or not: a byte of 128 or more is negative and
    // below 32 on one platform, above 126 on another.
    for (char c : v)
        if (c < 32 || c > 126) return "not plain ASCII";
    out = v;
    return {};
}

// Two is an upper limit, not a fixed length: an empty or one-letter value passes too.
std::string Code(const std::string& v, std::string& out) { return Narrow(v, out, 2); }

std::string Address(const std::string& v, uint32_t& out) {
    std::istringstream in(v);
    uint32_t a = 0;
    std::string part;
    int parts = 0;
    while (std::getline(in, part, '.')) {
        uint32_t byte = 0;
        if (!Int(part, byte, 0, 255).empty()) return "not a dotted IPv4 address";
        a = a << 8 | byte;
        ++parts;
    }
    if (parts != 4) return "not a dotted IPv4 address";
    out = a;
    return {};
}

// State shared by the setters while a fixture is read. It refers to the fixture under
// construction, which must outlive it. Pointers from its lookups go into vectors, so they are good
// only until the next account or team is appended; use them within the current record and keep ids
// beyond that.
struct SParser {
    SFixture& fx;
    std::set<std::string> seen; // keys of the record being read

    // Compares names exactly, unlike the duplicate check for accounts, which ignores the case of A
    // to Z. An account defined as "Bob" is therefore not found as "bob". Empty or unconvertible
    // text finds nothing.
    SAccount* AccountByName(const std::string& v) {
        std::u16string name;
        if (v.empty() || !Utf8ToWide(v, name)) return nullptr;
        for (SAccount& a : fx.accounts)
            if (a.name == name) return &a;
        return nullptr;
    }
    STeam* TeamByID(int32_t id) {
        for (STeam& t : fx.teams)
            if (t.iID == id) return &t;
        return nullptr;
    }
    // Sets out to null on failure, so a setter can test either the pointer or the returned reason.
    std::string Account(const std::string& v, SAccount*& out) {
        out = AccountByName(v);
        return out ? std::string() : "names no account defined before";
    }
};

// Stores one value in the record and returns an empty string, or the reason for refusing it. The
// parser argument serves setters that look up accounts or teams.
template <class R>
using FSetter = std::function<std::string(R&, const std::string&, SParser&)>;

// One accepted key of a record kind. Whether a key is required is checked by ReadPairs after the
// pairs are read, so the order of keys on a line is free. The key is a bare pointer and must
// outlive the table; string literals do.
template <class R>
struct SKeyRule {
    const char* key;
    bool required;
    FSetter<R> set;
};

// Reads the pairs into the record by the rules; false with the key and reason.
template <class R>
bool ReadPairs(const SRecordLine& line, const std::vector<SKeyRule<R>>& rules, R& record, SParser& p, std::string& key,
               std::string& reason) {
    // One parser serves all lines of the fixture, so the keys of the line before must be forgotten
    // or they would count as repeats.
    p.seen.clear();
    for (const auto& pair : line.pairs) {
        const std::string& k = pair.first;
        const std::string& v = pair.second;
        auto rule = std::find_if(rules.begin(), rules.end(), [&k](const SKeyRule<R>& r) { return k == r.key; });
        // Set before the checks below so that each failure in this loop reports the key it
        // concerns.
        key = k;
        if (rule == rules.end()) {
            reason = "unknown key for " + line.kind;
            return false;
        }
        // insert reports false in second when the key is already there, so id=1 id=2 is an error
        // rather than the last value winning.
        if (!p.seen.insert(k).second) {
            reason = "given twice";
            return false;
        }
        reason = rule->set(record, v, p);
        if (!reason.empty()) return false;
    }
    // Reports the first missing key in table order. A key with an empty value counts as given,
    // since only its presence is tested.
    for (const SKeyRule<R>& r : rules)
        if (r.required && !p.seen.contains(r.key)) {
            key = r.key;
            reason = "missing";
            return false;
        }
    return true;
}

// Builds a setter that passes the value, the named field and any extra arguments to a reader. With
// (A, name, Wide, 15) the body is Wide(v, r.name, 15); the ## drops the comma when there are no
// extra arguments, as with Bool.
#define ZT_FIELD(R, field, reader, ...)                                                                                \
    [](R& r, const std::string& v, SParser&) { return reader(v, r.field, ##__VA_ARGS__); }

// The table is a function-local static, built on first use and then shared by later calls. Its
// setters must therefore keep nothing that belongs to a particular record or parser, and get both
// as arguments.
const std::vector<SKeyRule<SAccount>>& AccountRules() {
    using A = SAccount;
    static const std::vector<SKeyRule<A>> rules = {
        {"name", true, ZT_FIELD(A, name, Wide, 15)},
        {"password", false,
         [](A& a, const std::string& v, SParser&) {
             // Only the digest goes into the account; the text of the password is not kept.
             a.passwordDigest = PasswordDigest(v);
             return std::string();
         }},
        {"id", true, [](A& a, const std::string& v, SParser&) { return Int(v, a.iPlayerID, 1, c_iI32Max); }},
        {"display", false, ZT_FIELD(A, displayName, Wide, 15)},
        {"country", false, ZT_FIELD(A, country, Code)},
        {"sponsored", false, ZT_FIELD(A, sponsored, Code)},
        {"moderator", false, [](A& a, const std::string& v, SParser&) { return Int(v, a.uModerator, 0, 255); }},
        {"premium", false, ZT_FIELD(A, iPremiumDays, I32)},
        {"permanent", false, ZT_FIELD(A, bPermanent, Bool)},
        {"region", false, ZT_FIELD(A, iRegion, I32)},
        {"training", false, [](A& a, const std::string& v, SParser&) { return Int(v, a.uTraining, 0, 127); }},
        {"certificate", false, ZT_FIELD(A, bCertificate, Bool)},
        {"logins", false, [](A& a, const std::string& v, SParser&) { return Int(v, a.iLogIns, 0, c_iI32Max); }},
        {"upload", false, [](A& a, const std::string& v, SParser&) { return Int(v, a.uUpload, 0, 255); }},
        {"balance", false, ZT_FIELD(A, iBalance, I32)},
        {"lifetime", false, ZT_FIELD(A, iLifetime, I32)},
        {"platform_user", false, ZT_FIELD(A, platformUser, Narrow, 11)},
        {"platform_key", false, ZT_FIELD(A, platformKey, Narrow, 23)},
        {"team", false, [](A& a, const std::string& v, SParser&) { return Int(v, a.iTeamID, -1, c_iI32Max); }},
        {"forced", false,
         [](A& a, const std::string& v, SParser&) {
             std::string why = Int(v, a.uForcedResult, 0, 20);
             // The value is already stored when these three are refused. That has no effect, as
             // the failed account is not added to the fixture.
             if (why.empty() && (a.uForcedResult == 12 || a.uForcedResult == 13 || a.uForcedResult == 18))
                 why = "not a refusal the server sends";
             return why;
         }},
        {"banned", false, ZT_FIELD(A, bBanned, Bool)},
    };
    return rules;
}

// Both ends of a buddy or ignore line, resolved to accounts in the fixture. The pointers serve
// only while that one line is handled.
struct SPair {
    SAccount* pAccount = nullptr;
    SAccount* pOther = nullptr;
};

// Built anew on each call instead of held in a static, because the second key differs: "buddy" for
// one kind, "ignored" for the other. A static table would keep the name from the first call.
std::vector<SKeyRule<SPair>> PairRules(const char* otherKey) {
    return {
        {"account", true, [](SPair& r, const std::string& v, SParser& p) { return p.Account(v, r.pAccount); }},
        {otherKey, true, [](SPair& r, const std::string& v, SParser& p) { return p.Account(v, r.pOther); }},
    };
}

// Holds an item together with its future owner, since the owner is not part of the stored item.
// Both pointers start as null so AddRecord can tell which key was given.
struct SItemLine {
    SItem item;
    SAccount* pAccount = nullptr;
    STeam* pTeam = nullptr;
};

// Neither account nor team is marked required, because the rule is that exactly one of them is
// given. A single key rule cannot express that, so AddRecord checks it.
const std::vector<SKeyRule<SItemLine>>& ItemRules() {
    using I = SItemLine;
    static const std::vector<SKeyRule<I>> rules = {
        {"account", false, [](I& r, const std::string& v, SParser& p) { return p.Account(v, r.pAccount); }},
        {"team", false,
         [](I& r, const std::string& v, SParser& p) {
             int32_t id = 0;
             std::string why = Int(v, id, 0, c_iI32Max);
             // The lookup runs only when the number was valid, and its result is kept in the
             // record. The team must be on an earlier line, unlike the team an account names.
             if (why.empty() && !(r.pTeam = p.TeamByID(id))) why = "names no team defined before";
             return why;
         }},
        {"id", true, [](I& r, const std::string& v, SParser&) { return I32(v, r.item.iID); }},
        {"type", true, [](I& r, const std::string& v, SParser&) { return I32(v, r.item.iType); }},
    };
    return rules;
}

struct SForSaleLine {
    SForSale item;
    bool bTeam = false;
};

const std::vector<SKeyRule<SForSaleLine>>& ForSaleRules() {
    using F = SForSaleLine;
    static const std::vector<SKeyRule<F>> rules = {
        {"for", true,
         [](F& r, const std::string& v, SParser&) {
             // The explicit std::string gives both returns the same type, which a lambda without a
             // declared return type requires.
             if (v != "player" && v != "team") return std::string("not player or team");
             r.bTeam = v == "team";
             return std::string();
         }},
        {"id", true, [](F& r, const std::string& v, SParser&) { return I32(v, r.item.iID); }},
        {"type", true, [](F& r, const std::string& v, SParser&) { return Int(v, r.item.uType, 0, 255); }},
        {"price", true, [](F& r, const std::string& v, SParser&) { return Int(v, r.item.iPrice, 0, c_iI32Max); }},
    };
    return rules;
}

// Takes exactly ten comma-separated numbers. Nine or eleven are refused, and so is an empty part
// between commas, because Int rejects empty text.
std::string Kit(const std::string& v, std::array<uint16_t, 10>& kit) {
    std::istringstream in(v);
    std::string part;
    size_t n = 0;
    while (std::getline(in, part, ',')) {
        // The count is tested first, so an eleventh part stops here before kit is indexed past its
        // end.
        if (n == kit.size() || !Int(part, kit[n], 0, 65535).empty()) return "not ten numbers 0 to 65535";
        ++n;
    }
    return n == kit.size() ? std::string() : "not ten numbers 0 to 65535";
}

// Account names, comma-separated, as player ids.
std::string AccountIds(const std::string& v, SParser& p, std::vector<int32_t>& out) {
    // An empty value gives an empty list. Commas always separate, so an account whose name
    // contains one cannot be listed here. Order and repeats are kept as written.
    std::istringstream in(v);
    std::string name;
    while (std::getline(in, name, ',')) {
        SAccount* a = nullptr;
        std::string why = p.Account(name, a);
        if (!why.empty()) return "'" + name + "' " + why;
        out.push_back(a->iPlayerID);
    }
    return {};
}

const std::vector<SKeyRule<STeam>>& TeamRules() {
    using T = STeam;
    static const std::vector<SKeyRule<T>> rules = {
        {"id", true, [](T& t, const std::string& v, SParser&) { return Int(v, t.iID, 0, c_iI32Max); }},
        {"owner", true,
         [](T& t, const std::string& v, SParser& p) {
             SAccount* a = nullptr;
             std::string why = p.Account(v, a);
             // The owner is stored by player id rather than by pointer, so it stays valid when the
             // list of accounts grows.
             if (a) t.iOwnerID = a->iPlayerID;
             return why;
         }},
        {"name", true, ZT_FIELD(T, name, Wide, 23)},
        {"country", false, ZT_FIELD(T, country, Code)},
        {"sponsored", false, ZT_FIELD(T, sponsored, Code)},
        {"byte94", false, [](T& t, const std::string& v, SParser&) { return Int(v, t.uByte94, 0, 255); }},
        {"byte95", false, [](T& t, const std::string& v, SParser&) { return Int(v, t.uByte95, 0, 255); }},
        {"value96", false, [](T& t, const std::string& v, SParser&) { return Int(v, t.uValue96, 0, 65535); }},
        {"byte98", false, [](T& t, const std::string& v, SParser&) { return Int(v, t.uByte98, 0, 255); }},
        {"value99", false, ZT_FIELD(T, iValue99, I32)},
        {"value103", false, ZT_FIELD(T, iValue103, I32)},
        {"kit", false, ZT_FIELD(T, kit, Kit)},
        {"members", false, [](T& t, const std::string& v, SParser& p) { return AccountIds(v, p, t.members); }},
        // account:flags with seven 0/1 digits, comma-separated.
        {"permissions", false,
         [](T& t, const std::string& v, SParser& p) {
             std::istringstream in(v);
             std::string entry;
             while (std::getline(in, entry, ',')) {
                 // For bob:1000001 the part before the first colon names the account, and the
                 // seven digits become the numbers 1,0,0,0,0,0,1. Without a colon the error return
                 // below comes before the flags are cut out.
                 const size_t colon = entry.find(':');
                 SAccount* a = nullptr;
                 std::string why =
                     colon == std::string::npos ? "wants account:flags" : p.Account(entry.substr(0, colon), a);
                 if (!why.empty()) return "'" + entry + "' " + why;
                 const std::string flags = entry.substr(colon + 1);
                 if (flags.size() != 7 || flags.find_first_not_of("01") != std::string::npos)
                     return "'" + entry + "' wants seven 0/1 flags";
                 // Indexed by player id, so a second entry for the same account overwrites the
                 // flags of the first.
                 std::array<uint8_t, 7>& out = t.permissions[a->iPlayerID];
                 for (size_t i = 0; i < 7; ++i) out[i] = uint8_t(flags[i] - '0');
             }
             return std::string();
         }},
        {"online", false, [](T& t, const std::string& v, SParser& p) { return AccountIds(v, p, t.online); }},
    };
    return rules;
}

const std::vector<SKeyRule<SRoom>>& RoomRules() {
    using R = SRoom;
    // Makes a setter for a text field that must also pass IsRoomListText. The field pointer and
    // limit are captured by value because the setters live on in the static table after this
    // function returns. The room password uses plain Wide and skips the extra test.
    auto listed = [](std::u16string SRoom::*field, size_t units) {
        return [field, units](R& r, const std::string& v, SParser&) {
            std::string why = Wide(v, r.*field, units);
            if (why.empty() && !IsRoomListText(r.*field)) why = "holds a character no room list carries";
            return why;
        };
    };
    static const std::vector<SKeyRule<R>> rules = {
        {"id", true, [](R& r, const std::string& v, SParser&) { return Int(v, r.iID, 1, c_iI32Max); }},
        {"name", true, listed(&SRoom::name, 31)},
        {"topic", false, listed(&SRoom::topic, 127)},
        {"password", false, ZT_FIELD(R, password, Wide, 15)},
    };
    return rules;
}

// Carries the receiver beside the message: the message ends up in that account's own list, and
// only the sender is recorded in it, as a player id.
struct SOfflineLine {
    SOfflineMessage message;
    SAccount* pTo = nullptr;
};

const std::vector<SKeyRule<SOfflineLine>>& OfflineRules() {
    using O = SOfflineLine;
    static const std::vector<SKeyRule<O>> rules = {
        {"to", true, [](O& r, const std::string& v, SParser& p) { return p.Account(v, r.pTo); }},
        {"from", false,
         [](O& r, const std::string& v, SParser& p) {
             SAccount* a = nullptr;
             std::string why = p.Account(v, a);
             if (a) r.message.iSenderID = a->iPlayerID;
             return why;
         }},
        {"id", true, [](O& r, const std::string& v, SParser&) { return I32(v, r.message.iMessageID); }},
        {"flags", false, [](O& r, const std::string& v, SParser&) { return Int(v, r.message.uFlags, 0, 255); }},
        {"date", false, [](O& r, const std::string& v, SParser&) { return Narrow(v, r.message.date, 19); }},
        {"text", true, [](O& r, const std::string& v, SParser&) { return Wide(v, r.message.text, 255); }},
    };
    return rules;
}

const std::vector<SKeyRule<SNews>>& NewsRules() {
    using N = SNews;
    static const std::vector<SKeyRule<N>> rules = {
        {"result", false, [](N& n, const std::string& v, SParser&) { return Int(v, n.uResult, 0, 255); }},
        {"text", true, ZT_FIELD(N, text, Wide, 255)},
    };
    return rules;
}

const std::vector<SKeyRule<STestGame>>& GameRules() {
    using G = STestGame;
    // These helpers make setters from a member pointer, one for each width or format. The upper
    // bound for u8 is a parameter since "max" stops at 127 while other byte fields allow 255.
    // Captures are by value, as the setters outlast the helpers.
    auto u32 = [](uint32_t G::*f) {
        return [f](G& g, const std::string& v, SParser&) { return Int(v, g.*f, 0, c_iU32Max); };
    };
    auto u8 = [](uint8_t G::*f, int64_t hi) {
        return [f, hi](G& g, const std::string& v, SParser&) { return Int(v, g.*f, 0, hi); };
    };
    auto ip = [](uint32_t G::*f) { return [f](G& g, const std::string& v, SParser&) { return Address(v, g.*f); }; };
    static const std::vector<SKeyRule<G>> rules = {
        {"id", true, u32(&G::uGameID)},
        {"challenge", false, u32(&G::uChallengeID)},
        {"region", false, u32(&G::uRegion)},
        {"ready", false, u8(&G::uReady, 255)},
        {"players", false, u8(&G::uNumPlayers, 255)},
        {"ping", false, [](G& g, const std::string& v, SParser&) { return Int(v, g.iPing, -32768, 32767); }},
        {"flags", false, u32(&G::uFlags)},
        {"timeleft", false, u8(&G::uTimeLeft, 255)},
        {"owner", false, u32(&G::uOwnerID)},
        {"earnings", false, u32(&G::uOwnerEarnings)},
        {"ownername", false, ZT_FIELD(G, ownerName, Wide, 16)},
        {"name", false, ZT_FIELD(G, gameName, Wide, 31)},
        {"serverip", false, ip(&G::uServerIP)},
        {"serverport", false, [](G& g, const std::string& v, SParser&) { return Int(v, g.uServerPort, 0, 65535); }},
        {"ownteam", false, [](G& g, const std::string& v, SParser&) { return Int(v, g.iOwnTeamID, -1, c_iI32Max); }},
        {"opponentteam", false,
         [](G& g, const std::string& v, SParser&) { return Int(v, g.iOpponentTeamID, -1, c_iI32Max); }},
        {"max", false, u8(&G::uMaxPlayers, 127)},
        {"private", false, ZT_FIELD(G, bPrivate, Bool)},
        {"lanip", false, ip(&G::uLanIP)},
        {"lanport", false, [](G& g, const std::string& v, SParser&) { return Int(v, g.uLanPort, 0, 65535); }},
        {"country", false, ZT_FIELD(G, country, Code)},
        {"sponsored", false, ZT_FIELD(G, sponsoredTeam, Code)},
        {"nat", false, u8(&G::uNATType, 255)},
        {"carried1", false, u32(&G::uCarried1)},
        {"carried2", false, u8(&G::uCarried2, 255)},
        {"selector", false, u8(&G::uSelector, 255)},
    };
    return rules;
}

// The record here is the word itself, not a struct. Wide accepts empty text, so the setter has to
// refuse it separately.
const std::vector<SKeyRule<std::u16string>>& BadWordRules() {
    static const std::vector<SKeyRule<std::u16string>> rules = {
        {"word", true,
         [](std::u16string& w, const std::string& v, SParser&) {
             std::string why = Wide(v, w, 64);
             if (why.empty() && w.empty()) why = "empty";
             return why;
         }},
    };
    return rules;
}

#undef ZT_FIELD

// Reads plain ids without looking them up, so the listed numbers need not belong to teams in the
// fixture. An empty value gives an empty list.
std::string IdList(const std::string& v, std::vector<int32_t>& out) {
    std::istringstream in(v);
    std::string part;
    while (std::getline(in, part, ',')) {
        int32_t id = 0;
        const std::string why = I32(part, id);
        if (!why.empty()) return why;
        out.push_back(id);
    }
    return std::string();
}

// The keys "rank" and "members" fill iRequirement1 and iRequirement2. Members is a number here,
// not a list of accounts as in a team line.
const std::vector<SKeyRule<STournament>>& TournamentRules() {
    using T = STournament;
    static const std::vector<SKeyRule<T>> rules = {
        {"id", true, [](T& t, const std::string& v, SParser&) { return I32(v, t.iID); }},
        {"state", false, [](T& t, const std::string& v, SParser&) { return Int(v, t.iState, 0, 255); }},
        {"name", false, [](T& t, const std::string& v, SParser&) { return Wide(v, t.name, 24); }},
        {"teams", false, [](T& t, const std::string& v, SParser&) { return IdList(v, t.teams); }},
        {"period", false, [](T& t, const std::string& v, SParser&) { return Int(v, t.iPeriod, 0, 2); }},
        {"start", false, [](T& t, const std::string& v, SParser&) { return I32(v, t.iStart); }},
        {"rounds", false, [](T& t, const std::string& v, SParser&) { return Int(v, t.iRounds, 0, 255); }},
        {"interval", false, [](T& t, const std::string& v, SParser&) { return I32(v, t.iInterval); }},
        {"duration", false, [](T& t, const std::string& v, SParser&) { return I32(v, t.iDuration); }},
        {"rank", false, [](T& t, const std::string& v, SParser&) { return I32(v, t.iRequirement1); }},
        {"members", false, [](T& t, const std::string& v, SParser&) { return I32(v, t.iRequirement2); }},
        {"fee", false, [](T& t, const std::string& v, SParser&) { return I32(v, t.iFee); }},
        {"count", false, [](T& t, const std::string& v, SParser&) { return I32(v, t.iCount); }},
        {"winner", false, [](T& t, const std::string& v, SParser&) { return Wide(v, t.winner, 24); }},
    };
    return rules;
}

// Keeps the tournament's id beside the match, because the match is stored inside that tournament.
// AddRecord uses the id to find it.
struct SMatchLine {
    STournamentMatch match;
    int32_t iTournament = 0;
};

const std::vector<SKeyRule<SMatchLine>>& MatchRules() {
    using M = SMatchLine;
    static const std::vector<SKeyRule<M>> rules = {
        {"tournament", true, [](M& m, const std::string& v, SParser&) { return I32(v, m.iTournament); }},
        {"a", true, [](M& m, const std::string& v, SParser&) { return I32(v, m.match.iTeamA); }},
        {"b", true, [](M& m, const std::string& v, SParser&) { return I32(v, m.match.iTeamB); }},
        {"winner", false, [](M& m, const std::string& v, SParser&) { return I32(v, m.match.iWinner); }},
        {"round", false, [](M& m, const std::string& v, SParser&) { return Int(v, m.match.iRound, 0, 255); }},
        {"state", false, [](M& m, const std::string& v, SParser&) { return Int(v, m.match.iState, 0, 255); }},
        {"sa", false, [](M& m, const std::string& v, SParser&) { return I32(v, m.match.iScoreA); }},
        {"sb", false, [](M& m, const std::string& v, SParser&) { return I32(v, m.match.iScoreB); }},
    };
    return rules;
}

// "for" chooses between a player entry and a team entry. The ids are taken as plain numbers and
// not checked against the accounts or teams of the fixture.
const std::vector<SKeyRule<SBoardEntry>>& BoardRules() {
    using B = SBoardEntry;
    static const std::vector<SKeyRule<B>> rules = {
        {"for", true,
         [](B& b, const std::string& v, SParser&) {
             if (v != "player" && v != "team") return std::string("not player or team");
             b.bTeam = v == "team";
             return std::string();
         }},
        {"board", false, [](B& b, const std::string& v, SParser&) { return Int(v, b.uBoard, 0, 255); }},
        {"id", true, [](B& b, const std::string& v, SParser&) { return I32(v, b.iID); }},
        {"rank", true, [](B& b, const std::string& v, SParser&) { return Int(v, b.iRank, 1, c_iI32Max); }},
        {"name", false, [](B& b, const std::string& v, SParser&) { return Wide(v, b.name, 24); }},
        {"country", false, [](B& b, const std::string& v, SParser&) { return Code(v, b.country); }},
        {"team", false, [](B& b, const std::string& v, SParser&) { return I32(v, b.iTeamID); }},
        {"other", false, [](B& b, const std::string& v, SParser&) { return Wide(v, b.other, 15); }},
        {"value", false, [](B& b, const std::string& v, SParser&) { return I32(v, b.iValue); }},
        {"played", false, [](B& b, const std::string& v, SParser&) { return I32(v, b.iPlayed); }},
        {"won", false, [](B& b, const std::string& v, SParser&) { return I32(v, b.iWon); }},
        {"lost", false, [](B& b, const std::string& v, SParser&) { return I32(v, b.iLost); }},
        {"goals", false, [](B& b, const std::string& v, SParser&) { return I32(v, b.iGoals); }},
        {"against", false, [](B& b, const std::string& v, SParser&) { return I32(v, b.iAgainst); }},
    };
    return rules;
}

const std::vector<SKeyRule<SChallenge>>& ChallengeRules() {
    using C = SChallenge;
    static const std::vector<SKeyRule<C>> rules = {
        {"id", true, [](C& c, const std::string& v, SParser&) { return I32(v, c.iID); }},
        {"team", true, [](C& c, const std::string& v, SParser&) { return I32(v, c.iTeam); }},
        {"opponent", true, [](C& c, const std::string& v, SParser&) { return I32(v, c.iOpponent); }},
        {"status", false, [](C& c, const std::string& v, SParser&) { return I32(v, c.iStatus); }},
        {"name", false, [](C& c, const std::string& v, SParser&) { return Wide(v, c.opponentName, 24); }},
        {"code", false, [](C& c, const std::string& v, SParser&) { return Code(v, c.opponentCode); }},
        {"minutes", false,
         [](C& c, const std::string& v, SParser&) {
             // Read as a whole number and then converted, so 45 becomes 45.0 while 45.5 is
             // refused.
             int32_t whole = 0;
             std::string why = Int(v, whole, 0, 90);
             c.fMinutes = float(whole);
             return why;
         }},
        {"kickoff", false, [](C& c, const std::string& v, SParser&) { return Int(v, c.uKickOff, 0, c_iU32Max); }},
        {"winner", false, [](C& c, const std::string& v, SParser&) { return I32(v, c.iWinner); }},
        {"score", false, [](C& c, const std::string& v, SParser&) { return Int(v, c.uFirstScore, 0, 255); }},
        {"against", false, [](C& c, const std::string& v, SParser&) { return Int(v, c.uSecondScore, 0, 255); }},
    };
    return rules;
}

// Appends only an id that is not there yet, keeping the order of first appearance. Repeated buddy
// lines thus have no further effect.
void AddOnce(std::vector<int32_t>& list, int32_t id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// One record into the fixture; false with the key and reason.
bool AddRecord(const SRecordLine& line, SParser& p, std::string& key, std::string& reason) {
    // Each branch fills a local record and stores it only after its checks pass. The returns of
    // the form "key = ..., reason = ..., false" use the comma operator: both assignments run and
    // the result is false.
    SFixture& fx = p.fx;
    if (line.kind == "account") {
        SAccount a;
        // Must come before ReadPairs: it is the default for an account without a password key, and
        // set afterwards it would overwrite the digest of a given password.
        a.passwordDigest = PasswordDigest("");
        if (!ReadPairs(line, AccountRules(), a, p, key, reason)) return false;
        for (const SAccount& other : fx.accounts) {
            if (other.iPlayerID == a.iPlayerID) return key = "id", reason = "used by another account", false;
            // "Bob" and "bob" clash here, though a later line must still spell the name exactly as
            // defined to refer to it.
            if (Lower(other.name) == Lower(a.name)) return key = "name", reason = "used by another account", false;
            // Several accounts may leave platform_user empty, so only a value that was given has
            // to be unique.
            if (!a.platformUser.empty() && other.platformUser == a.platformUser)
                return key = "platform_user", reason = "used by another account", false;
        }
        fx.accounts.push_back(std::move(a));
        return true;
    }
    if (line.kind == "buddy" || line.kind == "ignore") {
        const bool buddy = line.kind == "buddy";
        SPair r;
        if (!ReadPairs(line, PairRules(buddy ? "buddy" : "ignored"), r, p, key, reason)) return false;
        // Comparing pointers is enough, since the same name resolves to the same element of the
        // accounts.
        if (r.pAccount == r.pOther) return key = buddy ? "buddy" : "ignored", reason = "the account itself", false;
        // Works in one direction only: the other account's lists stay unchanged, so a mutual pair
        // takes two lines.
        AddOnce(buddy ? r.pAccount->buddies : r.pAccount->ignored, r.pOther->iPlayerID);
        return true;
    }
    if (line.kind == "item") {
        SItemLine r;
        if (!ReadPairs(line, ItemRules(), r, p, key, reason)) return false;
        // The two sides are equal when both owners are given or neither is, and both cases are
        // errors. Past this line exactly one pointer is set, which the choice below depends on.
        if ((r.pAccount != nullptr) == (r.pTeam != nullptr))
            return key = "account", reason = "give either account or team", false;
        (r.pAccount ? r.pAccount->items : r.pTeam->items).push_back(r.item);
        return true;
    }
    if (line.kind == "forsale") {
        SForSaleLine r;
        if (!ReadPairs(line, ForSaleRules(), r, p, key, reason)) return false;
        (r.bTeam ? fx.teamForSale : fx.playerForSale).push_back(r.item);
        return true;
    }
    if (line.kind == "team") {
        STeam t;
        if (!ReadPairs(line, TeamRules(), t, p, key, reason)) return false;
        if (p.TeamByID(t.iID)) return key = "id", reason = "used by another team", false;
        // Done before the loop below, so the owner also gets the team's id even when the members
        // key leaves him out.
        AddOnce(t.members, t.iOwnerID);
        for (SAccount& a : fx.accounts) {
            if (std::find(t.members.begin(), t.members.end(), a.iPlayerID) == t.members.end()) continue;
            // An account belongs to one team at most. One defined with team=5 cannot be listed by
            // team 7, but listing it in team 5 is fine. Accounts changed before a failure do not
            // matter, as ParseFixture then drops the whole fixture.
            if (a.iTeamID >= 0 && a.iTeamID != t.iID)
                return key = "members", reason = "holds a member of team " + std::to_string(a.iTeamID), false;
            a.iTeamID = t.iID;
        }
        fx.teams.push_back(std::move(t));
        return true;
    }
    if (line.kind == "room") {
        SRoom r;
        if (!ReadPairs(line, RoomRules(), r, p, key, reason)) return false;
        for (const SRoom& other : fx.rooms)
            if (other.iID == r.iID) return key = "id", reason = "used by another room", false;
        fx.rooms.push_back(std::move(r));
        return true;
    }
    if (line.kind == "offline") {
        SOfflineLine r;
        if (!ReadPairs(line, OfflineRules(), r, p, key, reason)) return false;
        r.pTo->offline.push_back(std::move(r.message));
        return true;
    }
    if (line.kind == "news") {
        SNews n;
        // The default when the line has no result key.
        n.uResult = 1;
        if (!ReadPairs(line, NewsRules(), n, p, key, reason)) return false;
        // There is a single news entry, so a later news line replaces an earlier one.
        fx.news = std::move(n);
        return true;
    }
    if (line.kind == "game") {
        STestGame g;
        if (!ReadPairs(line, GameRules(), g, p, key, reason)) return false;
        fx.games.push_back(std::move(g));
        return true;
    }
    if (line.kind == "tournament") {
        STournament t;
        if (!ReadPairs(line, TournamentRules(), t, p, key, reason)) return false;
        for (const STournament& other : fx.tournaments)
            if (other.iID == t.iID) return key = "id", reason = "used by another tournament", false;
        fx.tournaments.push_back(std::move(t));
        return true;
    }
    if (line.kind == "tmatch") {
        SMatchLine m;
        if (!ReadPairs(line, MatchRules(), m, p, key, reason)) return false;
        // The tournament has to be on an earlier line; unlike an account's team, this reference is
        // not put off to the end.
        for (STournament& t : fx.tournaments)
            if (t.iID == m.iTournament) {
                t.matches.push_back(m.match);
                return true;
            }
        return key = "tournament", reason = "names no tournament defined before", false;
    }
    if (line.kind == "board") {
        SBoardEntry b;
        if (!ReadPairs(line, BoardRules(), b, p, key, reason)) return false;
        fx.board.push_back(std::move(b));
        return true;
    }
    if (line.kind == "challenge") {
        SChallenge ch;
        if (!ReadPairs(line, ChallengeRules(), ch, p, key, reason)) return false;
        fx.challenges.push_back(std::move(ch));
        return true;
    }
    if (line.kind == "badword") {
        std::u16string w;
        if (!ReadPairs(line, BadWordRules(), w, p, key, reason)) return false;
        // Stored in folded form, so a search that should ignore case must pass its own text
        // through Lower as well.
        fx.badWords.push_back(Lower(w));
        return true;
    }
    // With no key the error message leaves out its key part and shows just the reason.
    key.clear();
    reason = "unknown kind '" + line.kind + "'";
    return false;
}

} // namespace

// Builds the fixture in a local and moves it to out at the very end, so after a failure the
// caller's fixture is unchanged. Parsing stops at the first error.
bool ParseFixture(const std::string& text, const std::string& fileName, SFixture& out, std::string& error) {
    SFixture fx;
    // Refers to fx, so lookups see the records added so far.
    SParser p{fx, {}};
    std::vector<std::pair<size_t, size_t>> teamRefs; // line, account index
    std::istringstream in(text);
    std::string line;
    // Gives messages such as rooms.txt:3: key 'id': missing. Numbers start at 1, and skipped blank
    // lines count too, so they match a text editor.
    auto fail = [&](size_t number, const std::string& key, const std::string& reason) {
        error = fileName + ":" + std::to_string(number) + ": ";
        if (!key.empty()) error += "key '" + key + "': ";
        error += reason;
        return false;
    };
    for (size_t number = 1; std::getline(in, line); ++number) {
        SRecordLine record;
        std::string key, reason;
        if (!SplitRecordLine(line, record, key, reason)) return fail(number, key, reason);
        if (record.kind.empty()) continue;
        const bool namesTeam =
            record.kind == "account" &&
            std::any_of(record.pairs.begin(), record.pairs.end(), [](const auto& kv) { return kv.first == "team"; });
        if (!AddRecord(record, p, key, reason)) return fail(number, key, reason);
        // The account just added is the last one. Its index is kept instead of a pointer, because
        // later accounts can make the vector move its elements.
        if (namesTeam) teamRefs.emplace_back(number, fx.accounts.size() - 1);
    }
    // Accounts may name a team that a later line defines.
    for (const auto& [number, index] : teamRefs) {
        SAccount& a = fx.accounts[index];
        STeam* team = p.TeamByID(a.iTeamID);
        // The error carries the line of the account, where the wrong id stands. A negative id, as
        // with team=-1, means no team and passes.
        if (a.iTeamID >= 0 && !team) return fail(number, "team", "names no team");
        // Makes both sides agree: the team lists the account as the account names the team. The
        // team's own line may have listed it already, hence AddOnce.
        if (team) AddOnce(team->members, a.iPlayerID);
    }
    out = std::move(fx);
    return true;
}

// Parsing runs only if the file could be read; otherwise error is left to ReadWholeFile. The path
// doubles as the file name in parse errors.
bool LoadFixture(const std::string& path, SFixture& out, std::string& error) {
    std::string text;
    return Platform::ReadWholeFile(path, text, error) && ParseFixture(text, path, out, error);
}

} // namespace TestServices
