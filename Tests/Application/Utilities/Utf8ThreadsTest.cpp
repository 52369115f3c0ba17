/*
 * Checks the per-thread slots behind StringToUTF8 and StringFromUTF8. One test occupies every slot
 * with live threads, held in place by two latches, and looks at how a further thread is refused in
 * both directions and how slots return once threads end. The other lets eight threads convert at
 * once and compares each result with that thread's own text.
 */
#include "Application/Utilities/Utf8.h"

#include "Application/Logging/ProcessLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(Utf8Slots, The33rdLiveThreadIsRefusedAndSlotsComeBackWhenThreadsEnd) {
    StringToUTF8(u"main"); // the main thread holds one slot
    const size_t logStart = ProcessLogGetText().size(); // the log lasts the process
    // One fewer than the limit, because the main thread's conversion above already occupies a
    // slot.
    constexpr int c_iHolders = UTF8_c_iMaxThreadSlots - 1;
    std::latch taken(c_iHolders);
    std::latch release(1);
    std::atomic<int> failures{0};
    std::vector<std::thread> holders;
    for (int i = 0; i < c_iHolders; ++i) {
        holders.emplace_back([&, i] {
            const std::u16string text = u"holder " + std::u16string(1, (char16_t)(u'A' + i));
            try {
                const char* result = StringToUTF8(text.c_str());
                EXPECT_EQ(std::string(result).substr(0, 7), "holder ");
            } catch (const std::exception&) {
                // An exception leaving a thread function would terminate the process. Counting it
                // also lets count_down run, without which taken.wait() would block forever.
                ++failures;
            }
            taken.count_down();
            release.wait();
        });
    }
    // From here every holder has converted and is parked on release, so no slot can come free
    // before the refusals are checked.
    taken.wait();
    EXPECT_EQ(failures.load(), 0);

    std::string refusal;
    std::thread([&] {
        try {
            StringToUTF8(u"one too many");
        } catch (const std::runtime_error& e) {
            refusal = e.what();
        }
    }).join();
    EXPECT_EQ(refusal, "exception in StringToUTF8 : UTF8_GetThreadData returns NULL");
    const std::string log = ProcessLogGetText().substr(logStart);
    EXPECT_EQ(Count(log, "] [UTF8_GetThreadData] failed to find free slot. Returning NULL\n"), 1u);
    EXPECT_EQ(Count(log, "] [StringToUTF8] psThreadData is NULL\n"), 1u);

    std::string fromRefusal;
    std::thread([&] {
        try {
            StringFromUTF8("still too many");
        } catch (const std::runtime_error& e) {
            fromRefusal = e.what();
        }
    }).join();
    EXPECT_EQ(fromRefusal, "exception in StringFromUTF8 : UTF8_GetThreadData returns NULL");

    // Must come before the joins, since the holders wait on this latch and would never end.
    release.count_down();
    for (std::thread& t : holders) t.join();

    // Ended threads gave their slots back.
    std::string later;
    // The result is copied into a std::string inside the thread, while its slot is still held.
    std::thread([&] { later = StringToUTF8(u"later"); }).join();
    EXPECT_EQ(later, "later");
}

TEST(Utf8Slots, ThreadsConvertAtTheSameTimeWithoutSeeingEachOthersText) {
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &mismatches] {
            const std::string utf8 = "thread \xC3\xA9 " + std::to_string(t);
            const std::u16string wide = u"thread \u00E9 " + std::u16string(1, (char16_t)(u'0' + t));
            for (int i = 0; i < 2000; ++i) {
                // Both results are held together, so a conversion in one direction must not
                // overwrite the result of the other.
                const char16_t* a = StringFromUTF8(utf8.c_str());
                const char* b = StringToUTF8(wide.c_str());
                if (std::u16string(a) != wide || std::string(b) != utf8) ++mismatches;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
