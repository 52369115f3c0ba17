#pragma once
// Texts of values for the snapshot comparisons and debug lines. Numbers are
// always written in the C locale.
#include <string>
#include <string_view>

std::string BoolToString(bool value);
// Fixed notation with the given precision; integers print without decimals.
std::string IntToString(int value, int decimals = 0);
std::string LongToString(long value, int decimals = 0);
// Fixed notation with exactly `decimals` digits after the point.
std::string FloatToString(float value, int decimals);

// "(x, y, z)" with each component through FloatToString.
template <typename Vector3>
std::string Vector3ToString(const Vector3& v, int decimals) {
    return "(" + FloatToString(v.x, decimals) + ", " + FloatToString(v.y, decimals) + ", " +
           FloatToString(v.z, decimals) + ")";
}

// The bytes as a double-quoted literal: printable ASCII kept, tab, line feed
// and carriage return as \t \n \r, quote and backslash escaped, every other
// byte as \xHH (upper-case digits).
std::string QuoteAsEscapedLiteral(std::string_view text);
