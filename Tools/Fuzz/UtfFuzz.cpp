// The UTF converters: the platform's lenient pair and the application's
// bounded ones, on the input as UTF-8 and as UTF-16 units.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "Application/Utilities/Utf8.h"
#include "Platform/Text/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string narrow(reinterpret_cast<const char*>(data), size);
    std::u16string wide;
    for (size_t i = 0; i + 1 < size; i += 2) wide.push_back((char16_t)(data[i] | data[i + 1] << 8));

    const std::u16string there = Platform::Utf8ToUtf16(narrow.c_str());
    Platform::Utf16ToUtf8(there);
    Platform::Utf16ToUtf8(wide);
    try {
        StringFromUTF8(narrow.c_str());
    } catch (const std::runtime_error&) {
        // Input of 2048 bytes or more is refused so.
    }
    try {
        StringToUTF8(wide.c_str());
    } catch (const std::runtime_error&) {
    }
    WStringToUTF8(wide.c_str());
    ToNarrowTempString(ToWideTempString(narrow.c_str()));
    return 0;
}
