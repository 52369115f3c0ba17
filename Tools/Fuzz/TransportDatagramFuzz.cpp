// Datagrams as they arrive at a transport instance, looked at before ENet
// takes them: under a large and a small packet limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "Platform/Transport/TransportDatagram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (size_t limit : {size_t{5020}, size_t{16}}) {
        const Platform::DatagramSummary summary = Platform::SummariseDatagram(data, size, limit);
        if (summary.uOversizedLength != 0 && summary.uOversizedLength <= limit) std::abort();
        if (!summary.bHasHeader && size >= 2) std::abort();
    }
    return 0;
}
