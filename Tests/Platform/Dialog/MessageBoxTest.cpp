#include "Platform/Dialog/MessageBox.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct Observed {
    std::vector<Platform::MessageBoxRecord> records;
    Observed() {
        Platform::SetMessageBoxObserver([this](const Platform::MessageBoxRecord& r) { records.push_back(r); });
    }
    ~Observed() { Platform::SetMessageBoxObserver({}); }
};

TEST(MessageBox, WithoutADisplayTheBoxIsOnlyLogged) {
    Observed seen;
    Platform::SetDisplayAvailable(false);
    Platform::ShowMessageBox(std::string("Message"), std::string("hello"), Platform::MessageBoxIcon::Error);
    ASSERT_EQ(seen.records.size(), 1u);
    EXPECT_FALSE(seen.records[0].bShown);
    EXPECT_EQ(seen.records[0].strText, "hello");
}

TEST(MessageBox, OffTheMainThreadABoxNeverBlocksEvenWithADisplay) {
    Observed seen;
    Platform::SetDisplayAvailable(true);
    std::thread t([] {
        EXPECT_FALSE(Platform::IsMainThread());
        Platform::ShowMessageBox(std::u16string(u"Message"), std::u16string(u"\u00e9t\u00e9 \U0001F600"),
                                 Platform::MessageBoxIcon::Warning);
    });
    t.join();
    Platform::SetDisplayAvailable(false);
    ASSERT_EQ(seen.records.size(), 1u);
    EXPECT_FALSE(seen.records[0].bShown);
    EXPECT_EQ(seen.records[0].strText, "\xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80");
}

} // namespace
