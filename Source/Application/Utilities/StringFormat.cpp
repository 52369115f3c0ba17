/*
 * Writes numbers through one stream helper, so integers and floats share the same locale and
 * notation, and builds the escaped literal byte by byte.
 */
#include "Application/Utilities/StringFormat.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace {

template <typename T>
std::string FixedText(T value, int decimals) {
    std::ostringstream out;
    // Without this the stream would take the global locale, which may group digits or use a
    // decimal comma. 1234.5 with two decimals has to read 1234.50 everywhere.
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(decimals) << value;
    return out.str();
}

} // namespace

std::string BoolToString(bool value) { return value ? "true" : "false"; }

std::string IntToString(int value, int decimals) { return FixedText(value, decimals); }

std::string LongToString(long value, int decimals) { return FixedText(value, decimals); }

std::string FloatToString(float value, int decimals) { return FixedText(value, decimals); }

std::string QuoteAsEscapedLiteral(std::string_view text) {
    static const char c_szHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (char c : text) {
        // A plain char may be signed, and a negative value would index the hex table out of
        // bounds. Byte 0xE9 splits into 14 and 9 and comes out as \xE9.
        const unsigned char byte = (unsigned char)c;
        switch (byte) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (byte >= 0x20 && byte <= 0x7E) {
                out += c;
            } else {
                out += "\\x";
                out += c_szHex[byte >> 4];
                out += c_szHex[byte & 0x0F];
            }
        }
    }
    out += '"';
    return out;
}
