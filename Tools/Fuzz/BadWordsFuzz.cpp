// The bad-word list, then the filter run over the list's own text as a chat
// line.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Application/WordFilter/BadWordFilter.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::EnterScratchDir();
    Fuzz::WriteInput("list/badwords.txt", data, size);
    static std::unique_ptr<BadWordFilter> filter = std::make_unique<BadWordFilter>();
    filter->Clear();
    filter->Initialize("list");
    std::vector<char16_t> line;
    for (size_t i = 2; i + 1 < size; i += 2) line.push_back((char16_t)(data[i] | data[i + 1] << 8));
    line.push_back(0);
    filter->Filter(line.data());
    return 0;
}
