/*
 * Runs the debug output channels, the wide formatter, the UTF-16 file helpers, the text
 * conversions and the memory and file bookkeeping, and compares what they leave behind with fixed
 * texts. Output is seen in two places: the lines of DebugOutput.txt in the scratch directory and
 * the message boxes that an observer collects in m_Boxes. QvDebug, QvConfig, QvMemory and QvFile
 * are global objects, so their state outlives a single test. The fixture therefore resets the
 * switches and the assertion flag first, and tests that add records release them again before they
 * end.
 */
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

#include "Platform/Dialog/MessageBox.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "TestSupport/ScratchDir.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

struct Box {
    std::string strTitle;
    std::string strText;
    bool bShown;
};

class QvDebugTest : public ::testing::Test {
protected:
    // The assertion flag is cleared by hand because it sits in the global QvDebug and an assertion
    // raised by an earlier test would still be seen here. The observer captures this, so it is
    // valid only as long as the fixture object lives.
    void SetUp() override {
        QvConfig.SetDefaults();
        QvDebug.m_bAsserted = false;
        Platform::SetMessageBoxObserver([this](const Platform::MessageBoxRecord& r) {
            m_Boxes.push_back({r.strTitle, r.strText, r.bShown});
        });
    }
    // Both hooks refer to objects that end with the test: the fixture itself or vectors local to a
    // test body. They have to be dropped here, or a box raised later would write into a destroyed
    // object.
    void TearDown() override {
        Platform::SetMessageBoxObserver({});
        QvDebug.SetPresentBeforeBox(nullptr);
    }

    // Splits the file at newlines and drops them, so a text that holds line breaks, such as an
    // assertion, comes back as several entries.
    std::vector<std::string> OutputLines() const {
        std::vector<std::string> lines;
        std::istringstream in(ReadFileBytes(m_Dir / "DebugOutput.txt"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    TestSupport::ScratchDir m_Dir;
    std::vector<Box> m_Boxes;
};

// ---------------------------------------------------------------------------
// Which outputs happen for every combination of the four switches.

class QvDebugSwitchTest : public QvDebugTest, public ::testing::WithParamInterface<int> {};

// The parameter is a bit set: 1 String, 2 Output, 4 Message, 8 Assert. Parameter 6, for example,
// turns on Output and Message, which must give two boxes and the lines "plain line" and "Message:
// message 2", while the debugger text stays empty and no assertion is recorded.
TEST_P(QvDebugSwitchTest, EachCallUsesOnlyItsOwnSwitches) {
    const int bits = GetParam();
    QvConfig.DebugString = bits & 1;
    QvConfig.DebugOutput = bits & 2;
    QvConfig.DebugMessage = bits & 4;
    QvConfig.DebugAssert = bits & 8;
    SCOPED_TRACE(::testing::Message() << "String " << QvConfig.DebugString << " Output " << QvConfig.DebugOutput
                                      << " Message " << QvConfig.DebugMessage << " Assert " << QvConfig.DebugAssert);

    // The capture covers the String call alone, so whatever the later calls write to stderr has no
    // influence on the comparison. The expected text also shows that String adds the newline
    // itself.
    testing::internal::CaptureStderr();
    QvDebug.String("to the debugger %d", 1);
    std::string debugger = testing::internal::GetCapturedStderr();
    EXPECT_EQ(debugger, QvConfig.DebugString ? "to the debugger 1\n" : "");

    QvDebug.Output("plain %s", "line");
    QvDebug.Message("message %d", 2);
    QvDebug.MessageW(u"wide %s", u"message");
    // The location is stored first and the following Assert call puts it into its text, so these
    // two calls belong together in this order.
    QvDebug.SetAssertLocation("Source/QvSystem/QvLocal/QvLocal", 77, "m_bIsLanguageFileOpen");
    QvDebug.Assert("[QvLocal] (CloseLanguageFile) Language file \"%s\" not open!", "English");

    // The expected boxes are listed in the order of the calls above. Output and String add nothing
    // here, whatever their switches say.
    std::vector<Box> boxes;
    if (QvConfig.DebugMessage) {
        boxes.push_back({"Message", "message 2", false});
        boxes.push_back({"Message", "wide message", false});
    }
    if (QvConfig.DebugAssert)
        boxes.push_back({"Assertion",
                         "File: Source/QvSystem/QvLocal/QvLocal\nLine: 77\n\nCondition Failed:\nm_bIsLanguageFileOpen"
                         "\n\nMessage:\n[QvLocal] (CloseLanguageFile) Language file \"English\" not open!",
                         false});
    // This check is fatal because the loop below indexes m_Boxes by the expected count and would
    // run past its end if a box were missing.
    ASSERT_EQ(m_Boxes.size(), boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(m_Boxes[i].strTitle, boxes[i].strTitle);
        EXPECT_EQ(m_Boxes[i].strText, boxes[i].strText);
        EXPECT_FALSE(m_Boxes[i].bShown); // no display: logged, never waits
    }

    std::vector<std::string> lines;
    // The file has its own switch, but Message and Assert reach it only when their own switch is
    // on as well. The wide message appears in no line: it raises a box without a trace in the
    // file. The assertion is written more compactly than in its box, without the blank lines.
    if (QvConfig.DebugOutput) {
        lines.push_back("plain line");
        if (QvConfig.DebugMessage) lines.push_back("Message: message 2");
        if (QvConfig.DebugAssert) {
            lines.push_back("Assertion:");
            lines.push_back("File: Source/QvSystem/QvLocal/QvLocal");
            lines.push_back("Line: 77");
            lines.push_back("Condition Failed: m_bIsLanguageFileOpen");
            lines.push_back("Message: [QvLocal] (CloseLanguageFile) Language file \"English\" not open!");
        }
    }
    EXPECT_EQ(OutputLines(), lines);
    EXPECT_EQ(QvDebug.IsAsserted(), QvConfig.DebugAssert);
}

// The upper end of the range is exclusive, so the parameters run from 0 to 15, which is every
// combination of four switches.
INSTANTIATE_TEST_SUITE_P(AllSwitches, QvDebugSwitchTest, ::testing::Range(0, 16));

// ---------------------------------------------------------------------------

TEST_F(QvDebugTest, LongTextsAreCutTo511Characters) {
    // A length of 600 is past the limit of 511 in each channel. No switch is set in this test, so
    // it relies on SetDefaults leaving both Message and Output on.
    const std::string text(600, 'm');
    const std::string cut(511, 'm');
    QvDebug.Message("%s", text.c_str());
    QvDebug.Output("%s", text.c_str());
    const std::u16string wide(600, u'w');
    QvDebug.MessageW(u"%s", wide.c_str());
    // Three calls but two boxes, because Output raises none. Likewise the file gets two lines,
    // since the wide message is not written there. The nine characters of "Message: " count
    // towards the limit, which leaves 502 of the text.
    ASSERT_EQ(m_Boxes.size(), 2u);
    EXPECT_EQ(m_Boxes[0].strText, cut);
    EXPECT_EQ(m_Boxes[1].strText, std::string(511, 'w'));
    // The output line carries the cut text behind its prefix, itself cut to 511.
    EXPECT_EQ(OutputLines(), (std::vector<std::string>{"Message: " + cut.substr(0, 511 - 9), cut}));
}

TEST_F(QvDebugTest, AssertionTextsAreCutAndTheCallerContinues) {
    const std::string longPath(300, 'p');
    // Both texts are 300 characters long and are stored cut to 255, so long paths or conditions
    // are shortened rather than refused.
    QvDebug.SetAssertLocation(longPath.c_str(), 5, std::string(300, 'c').c_str());
    EXPECT_EQ(std::strlen(QvDebug.m_szLocation), 255u);
    EXPECT_EQ(std::string(QvDebug.m_szCondition), std::string(255, 'c'));

    QvConfig.DebugAssert = false;
    int reached = 0;
    // The condition is false here, as reached is 0, but the switch is off: no box, no flag, and
    // the next statement still runs and raises reached to 1.
    QV_ASSERT(reached == 1, "off %d", reached);
    ++reached;
    EXPECT_FALSE(QvDebug.IsAsserted()); // no loop would end
    EXPECT_TRUE(m_Boxes.empty());

    QvConfig.DebugAssert = true;
    // With the switch on, the first condition holds (1 == 1) and stays silent. The second one
    // fails and gives the single box with "shown 1". Execution then goes on, which the increment
    // to 2 proves.
    QV_ASSERT(reached == 1, "never shown");
    QV_ASSERT(reached == 2, "shown %d", reached);
    ++reached;
    EXPECT_EQ(reached, 2);
    EXPECT_TRUE(QvDebug.IsAsserted());
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes[0].strTitle, "Assertion");
    // Test sources lie outside Source/, so the whole compiler path is kept.
    EXPECT_EQ(m_Boxes[0].strText.rfind("File: ", 0), 0u);
    // The path in front of the file name depends on where the build runs, so only its end is
    // compared. The condition appears as it is spelled in the source, "reached == 2", and not as a
    // value.
    EXPECT_NE(m_Boxes[0].strText.find("QvDebugTest.cpp\nLine: "), std::string::npos);
    EXPECT_NE(m_Boxes[0].strText.find("\n\nCondition Failed:\nreached == 2\n\nMessage:\nshown 1"), std::string::npos);
}

// The path is cut at the last folder named exactly Source, as the second path with two such
// folders shows. MySource does not count as a match, and a path without the folder comes back
// whole.
TEST_F(QvDebugTest, SourcePathsAreCutAtTheSourceFolder) {
    EXPECT_STREQ(QvSourceRelativePath("/work/main/Source/QvSystem/QvLocal/QvLocal.cpp"),
                 "Source/QvSystem/QvLocal/QvLocal.cpp");
    EXPECT_STREQ(QvSourceRelativePath("/home/Source/x/Source/QvSystem/A.cpp"), "Source/QvSystem/A.cpp");
    EXPECT_STREQ(QvSourceRelativePath("/tmp/MySource/a.cpp"), "/tmp/MySource/a.cpp");
    EXPECT_STREQ(QvSourceRelativePath("Tests/a.cpp"), "Tests/a.cpp");
}

// Text already in the file must survive, since Output appends. The second delete finds no file and
// still returns true, so callers may delete without checking first.
TEST_F(QvDebugTest, OutputAppendsAndDeleteRemovesTheFile) {
    WriteFileBytes(m_Dir / "DebugOutput.txt", "earlier run\n");
    QvDebug.Output("one");
    QvDebug.Output("two %.2f", 0.5);
    EXPECT_EQ(ReadFileBytes(m_Dir / "DebugOutput.txt"), "earlier run\none\ntwo 0.50\n");
    EXPECT_TRUE(QvDebug.DeleteOutputFile());
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "DebugOutput.txt"));
    EXPECT_TRUE(QvDebug.DeleteOutputFile());
}

TEST_F(QvDebugTest, PresentBeforeABoxOnlyInFullScreen) {
    // The present callback below captures nothing, so it can reach the local vector only through a
    // static pointer. Both callbacks write to the same vector, which makes the order of present
    // and box visible.
    static std::vector<std::string>* s_pEvents;
    std::vector<std::string> events;
    s_pEvents = &events;
    Platform::SetMessageBoxObserver([&events](const Platform::MessageBoxRecord& r) { events.push_back(r.strTitle); });
    QvDebug.SetPresentBeforeBox([] { s_pEvents->push_back("present"); });

    QvDebug.Message("windowed");
    QvDebug.Output("no box");
    EXPECT_EQ(events, std::vector<std::string>{"Message"});

    // Each of the three kinds of box must be preceded by its own present. The earlier windowed
    // calls gave the box alone, so full screen is what makes the difference.
    QvConfig.FullScreen = true;
    events.clear();
    QvDebug.Message("full screen");
    QvDebug.MessageW(u"full screen");
    QvDebug.Assert("full screen");
    EXPECT_EQ(events, (std::vector<std::string>{"present", "Message", "present", "Message", "present", "Assertion"}));

    // Off the main thread nothing is presented and the box is only logged.
    events.clear();
    // Full screen is still on here, so only the calling thread explains the missing present. The
    // join comes before the check because the worker writes to events.
    std::thread([] { QvDebug.Message("from a worker"); }).join();
    EXPECT_EQ(events, std::vector<std::string>{"Message"});
}

TEST_F(QvDebugTest, BoxesNeverWaitOffTheMainThreadEvenWithADisplay) {
    // With a display available a box could really open and wait for a click, so the calls are made
    // from a worker thread. The display is switched off again before the fatal check, which could
    // otherwise leave it on for later tests.
    Platform::SetDisplayAvailable(true);
    std::thread([] {
        QvDebug.Message("worker message");
        QvDebug.MessageW(u"worker wide");
    }).join();
    Platform::SetDisplayAvailable(false);
    ASSERT_EQ(m_Boxes.size(), 2u);
    EXPECT_FALSE(m_Boxes[0].bShown);
    EXPECT_FALSE(m_Boxes[1].bShown);
}

// ---------------------------------------------------------------------------
// Wide formatting

TEST_F(QvDebugTest, WideFormatting) {
    struct Case {
        std::u16string expected;
        std::function<int(char16_t*, int)> format;
    };
    // QvFormatWide takes a va_list, which can only be made inside a variadic function. This
    // wrapper builds one, so that each case can pass its arguments directly.
    auto f = [](char16_t* out, int size, const char16_t* fmt, ...) {
        va_list args;
        va_start(args, fmt);
        int n = QvFormatWide(out, size, fmt, args);
        va_end(args);
        return n;
    };
    // In a wide format %s takes 16-bit text, while %hs and %S take narrow text. A null string
    // prints "(null)", and the unknown conversion %q is copied through unchanged. The last case
    // passes a size of 4 instead of 64, so "abcdef" ends as "abc" plus the terminator.
    const Case cases[] = {
        {u"Type \"Kick\" Refs = 2", [&](char16_t* o, int n) { return f(o, n, u"Type \"%s\" Refs = %d", u"Kick", 2); }},
        {u"narrow Kick", [&](char16_t* o, int n) { return f(o, n, u"narrow %hs", "Kick"); }},
        {u"S Kick", [&](char16_t* o, int n) { return f(o, n, u"S %S", "Kick"); }},
        {u"[   7|7   |007]", [&](char16_t* o, int n) { return f(o, n, u"[%4d|%-4d|%03d]", 7, 7, 7); }},
        {u"[  ab|ab  |a]", [&](char16_t* o, int n) { return f(o, n, u"[%4s|%-4s|%.1s]", u"ab", u"ab", u"ab"); }},
        {u"0x0000BEEF ff", [&](char16_t* o, int n) { return f(o, n, u"0x%08X %x", 0xBEEFu, 255u); }},
        {u"4294967295 -1", [&](char16_t* o, int n) { return f(o, n, u"%u %d", -1, -1); }},
        {u"-9000000000 18446744073709551615",
         [&](char16_t* o, int n) { return f(o, n, u"%lld %llu", -9000000000LL, ~0ULL); }},
        {u"x\u00e9y 100%", [&](char16_t* o, int n) { return f(o, n, u"x%cy 100%%", (int)u'\u00e9'); }},
        {u"  0.25|1.5", [&](char16_t* o, int n) { return f(o, n, u"%6.2f|%g", 0.25, 1.5); }},
        {u"[  5]", [&](char16_t* o, int n) { return f(o, n, u"[%*d]", 3, 5); }},
        {u"(null) %q", [&](char16_t* o, int n) { return f(o, n, u"%s %q", (const char16_t*)nullptr); }},
        {u"abc", [&](char16_t* o, int n) { return f(o, 4, u"abcdef") + 0 * n; }},
    };
    for (const Case& c : cases) {
        char16_t out[64];
        int n = c.format(out, 64);
        EXPECT_EQ(std::u16string(out), c.expected);
        // The result counts the characters really stored, without the terminator. The cut case
        // must give 3, not the 6 that snprintf would report for the full text.
        EXPECT_EQ(n, (int)c.expected.size());
    }
}

// ---------------------------------------------------------------------------
// UTF-16 files and text

FILE* FileWith(const std::string& bytes) {
    // Each call overwrites the same file, so the caller closes the previous handle before asking
    // for the next one.
    WriteFileBytes("data.bin", bytes);
    return std::fopen("data.bin", "rb");
}

TEST_F(QvDebugTest, UnicodeMarker) {
    // The literal is split because a hex escape takes in as many hex digits as follow, and the A
    // would become part of the second byte.
    FILE* f = FileWith("\xFF\xFE"
                       "A\0");
    EXPECT_TRUE(QvReadUnicodeMarker(f));
    std::fclose(f);
    EXPECT_TRUE(m_Boxes.empty());

    // The marker with its bytes swapped is refused with a message, whereas a file too short to
    // hold a marker fails silently. The box count therefore stays at 1 after the next case.
    f = FileWith("\xFE\xFF\0A");
    EXPECT_FALSE(QvReadUnicodeMarker(f));
    std::fclose(f);
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes[0].strText, "File is not Unicode!");

    f = FileWith("\xFF");
    EXPECT_FALSE(QvReadUnicodeMarker(f));
    std::fclose(f);
    EXPECT_EQ(m_Boxes.size(), 1u); // too short: no message

    f = std::fopen("marker.bin", "wb");
    EXPECT_TRUE(QvWriteUnicodeMarker(f));
    std::fclose(f);
    EXPECT_EQ(ReadFileBytes("marker.bin"), "\xFF\xFE");
}

TEST_F(QvDebugTest, QuotedStrings) {
    // The size counts the terminator: "abc" fits in 4, but "abcd" does not and fails with "abc"
    // kept. A missing closing quote also fails and keeps what was read, and input without a quote
    // leaves an empty string.
    struct Case {
        std::string input;
        int size;
        bool ok;
        std::string text;
    };
    const Case cases[] = {
        {"word \"a b\" other", 64, true, "a b"},
        {"\"first line\nsecond\"", 64, true, "first line\nsecond"},
        {"\"\"", 64, true, ""},
        {"\"abc\"", 4, true, "abc"},
        {"\"abcd\"", 4, false, "abc"},
        {"word \"a b", 64, false, "a b"},
        {"no quotes at all", 64, false, ""},
        {"", 64, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        char buffer[64];
        // Filling the buffer with Z makes sure that an empty result comes from a terminator the
        // function wrote, not from a zero that happened to be there.
        std::memset(buffer, 'Z', sizeof(buffer));
        FILE* f = FileWith(c.input);
        EXPECT_EQ(QvFileReadQuotedString(buffer, c.size, f), c.ok);
        EXPECT_EQ(std::string(buffer), c.text);
        std::fclose(f);

        // The same text as little-endian 16-bit characters.
        std::string wide;
        // Each character gets a zero high byte after it, so "ab" becomes 61 00 62 00. This is
        // enough for the cases here, which are all ASCII.
        for (char ch : c.input) {
            wide += ch;
            wide += '\0';
        }
        char16_t wbuffer[64];
        f = FileWith(wide);
        EXPECT_EQ(QvFileReadQuotedStringX(wbuffer, c.size, f), c.ok);
        EXPECT_EQ(std::u16string(wbuffer), std::u16string(c.text.begin(), c.text.end()));
        std::fclose(f);
    }
    // A quoted string stops where the next one starts.
    FILE* f = FileWith("\"one\" \"two\"");
    char buffer[16];
    // The first read also consumes its closing quote. The second then skips the space and finds
    // "two", and the third meets the end of the file and fails.
    EXPECT_TRUE(QvFileReadQuotedString(buffer, 16, f));
    EXPECT_TRUE(QvFileReadQuotedString(buffer, 16, f));
    EXPECT_STREQ(buffer, "two");
    EXPECT_FALSE(QvFileReadQuotedString(buffer, 16, f));
    std::fclose(f);
}

TEST_F(QvDebugTest, TextConversions) {
    EXPECT_EQ(std::u16string(QvAnsiToUnicode("Kick\xE9")), u"Kick\u00e9");
    // Narrowing keeps the low byte of a character: U+0141 turns into 0x41, the letter A. The other
    // way, byte 0xE9 widens to U+00E9 with no code page involved.
    EXPECT_EQ(std::string(QvUnicodeToAnsi(u"Ki\u0141ck")), "Ki\x41"
                                                           "ck");
    EXPECT_EQ(std::u16string(QvAnsiToUnicode(std::string(600, 'a').c_str())), std::u16string(511, u'a'));
    EXPECT_EQ(std::string(QvUnicodeToAnsi(std::u16string(600, u'b').c_str())), std::string(511, 'b'));

    char16_t wide[4];
    // The size is that of the target in characters, terminator included, so a target of 4 holds at
    // most three characters of "abcdef".
    QvCopyAnsiToUnicode(wide, "ab", 4);
    EXPECT_EQ(std::u16string(wide), u"ab");
    QvCopyAnsiToUnicode(wide, "abcdef", 4); // never left unterminated
    EXPECT_EQ(std::u16string(wide), u"abc");
    char narrow[3];
    QvCopyUnicodeToAnsi(narrow, u"xyz", 3);
    EXPECT_STREQ(narrow, "xy");
}

// ---------------------------------------------------------------------------
// Bookkeeping kinds and the leak report

std::string Address(const void* p) {
    char text[32];
    // Pads to at least eight upper-case digits, as the reports do: 0xBEEF gives 0x0000BEEF. Longer
    // addresses are printed in full.
    std::snprintf(text, sizeof(text), "0x%08" PRIXPTR, (uintptr_t)p);
    return text;
}

TEST_F(QvDebugTest, MemoryIsArrayMismatchIsReportedAndStillRemoves) {
    // The bookkeeping records addresses and owns no memory, so an array on the stack serves as the
    // tracked block.
    int values[4] = {};
    ASSERT_TRUE(QvMemory.CreateInst("m_pValues", values, "int", 4, 4, true, "Values"));
    EXPECT_EQ(QvMemory.m_iInstCount, 1);
    EXPECT_TRUE(QvMemory.ReleaseInst(values, false));
    EXPECT_EQ(QvMemory.m_iInstCount, 0);
    EXPECT_EQ(QvMemory.m_pInstHead, nullptr);
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes[0].strText,
              "[QvMemory] (ReleaseInst) 'IsArray' inconsistency for \"Values\" (PointerName "
              "\"m_pValues\", Type \"int\", ElementSize 4, Elements 4, TotalSize 16) (with address " +
                  Address(values) + ")!");
    // The record went with the first release in spite of the mismatch, so a second one finds
    // nothing and fails. A null pointer, in contrast, is accepted as nothing to do.
    EXPECT_FALSE(QvMemory.ReleaseInst(values, true));
    EXPECT_EQ(m_Boxes.back().strText,
              "[QvMemory] (ReleaseInst) Release failed (with address " + Address(values) + ")!");
    EXPECT_TRUE(QvMemory.ReleaseInst(nullptr, false));
}

TEST_F(QvDebugTest, MemoryCreateRefusesBadRecords) {
    int value = 0;
    // The common start of the three messages. Each goes on with element size, count and their
    // product, so a zero in either one also shows a TotalSize of 0.
    const std::string record = "Inst \"V\" (PointerName \"p\", Type \"int\", ElementSize ";
    EXPECT_FALSE(QvMemory.CreateInst("p", nullptr, "int", 4, 1, false, "V"));
    EXPECT_EQ(m_Boxes.back().strText,
              "[QvMemory] (CreateInst) " + record + "4, Elements 1, TotalSize 4) pointer is null!");
    EXPECT_FALSE(QvMemory.CreateInst("p", &value, "int", 0, 1, false, "V"));
    EXPECT_EQ(m_Boxes.back().strText,
              "[QvMemory] (CreateInst) " + record + "0, Elements 1, TotalSize 0) element size is zero!");
    EXPECT_FALSE(QvMemory.CreateInst("p", &value, "int", 4, 0, false, "V"));
    EXPECT_EQ(m_Boxes.back().strText,
              "[QvMemory] (CreateInst) " + record + "4, Elements 0, TotalSize 0) elements is zero!");
    EXPECT_EQ(QvMemory.m_iInstCount, 0);
}

TEST_F(QvDebugTest, ListsKeepOrderAfterReleasingTheTail) {
    int a = 0, b = 0, c = 0;
    ASSERT_TRUE(QvMemory.CreateInst("pa", &a, "int", 4, 1, false, "A"));
    ASSERT_TRUE(QvMemory.CreateInst("pb", &b, "int", 4, 1, false, "B"));
    ASSERT_TRUE(QvMemory.ReleaseInst(&b, false)); // the tail: the cache is cleared
    EXPECT_EQ(QvMemory.m_pInstTail, nullptr);
    // With the cached tail gone, the new record must still be linked behind A. If the empty cache
    // were taken for an empty list, A would be lost or the order would change.
    ASSERT_TRUE(QvMemory.CreateInst("pc", &c, "int", 4, 1, false, "C"));
    ASSERT_NE(QvMemory.m_pInstHead, nullptr);
    EXPECT_STREQ(QvMemory.m_pInstHead->m_szName, "A");
    ASSERT_NE(QvMemory.m_pInstHead->m_pNext, nullptr);
    EXPECT_STREQ(QvMemory.m_pInstHead->m_pNext->m_szName, "C");
    EXPECT_EQ(QvMemory.m_pInstHead->m_pNext->m_pNext, nullptr);
    EXPECT_TRUE(QvMemory.ReleaseInst(&a, false));
    EXPECT_TRUE(QvMemory.ReleaseInst(&c, false));
    EXPECT_EQ(QvMemory.m_iInstCount, 0);
}

TEST_F(QvDebugTest, FileRecords) {
    EXPECT_FALSE(QvFile.CreateInst("m_pFile", nullptr, "Assets/x.txt", "rt", "X"));
    ASSERT_EQ(m_Boxes.size(), 2u);
    EXPECT_EQ(m_Boxes[0].strText, "[QvFile] (CreateInst) File \"Assets/x.txt\" could not be opened!");
    EXPECT_EQ(m_Boxes[1].strText, "[QvFile] (CreateInst) Inst \"X\" (PointerName \"m_pFile\", Path \"Assets/x.txt\", "
                                  "Mode \"rt\") creation failed!");
    FILE* f = std::fopen("open.txt", "w");
    // The mode is cut to seven characters, "w+ and ", and the name to 255. The head of the list is
    // this record only because no other file record is alive.
    ASSERT_TRUE(QvFile.CreateInst("m_pFile", f, "open.txt", "w+ and far too long", std::string(300, 'n').c_str()));
    EXPECT_STREQ(QvFile.m_pInstHead->m_szMode, "w+ and ");
    EXPECT_EQ(std::strlen(QvFile.m_pInstHead->m_szName), 255u);
    EXPECT_TRUE(QvFile.ReleaseInst(f));
    EXPECT_FALSE(QvFile.ReleaseInst(f));
    EXPECT_EQ(m_Boxes.back().strText, "[QvFile] (ReleaseInst) failed!");
    EXPECT_TRUE(QvFile.ReleaseInst(nullptr));
    // Releasing the record does not close the file, so closing it remains the caller's job.
    std::fclose(f);
}

// The dump callbacks are plain functions without an argument, so they find the list of the running
// test through this pointer. It has to be set before a report is made.
std::vector<std::string>* g_pLeakCalls;
void DumpLocal() { g_pLeakCalls->push_back("Local"); }
void DumpScene() { g_pLeakCalls->push_back("Scene"); }
void DumpDevice() { g_pLeakCalls->push_back("Device"); }
void DumpWidget() { g_pLeakCalls->push_back("GUI"); }

TEST_F(QvDebugTest, LeakReportWalksKindsInOrder) {
    std::vector<std::string> calls;
    g_pLeakCalls = &calls;
    // Registered in any order; walked in the fixed kind order.
    ASSERT_TRUE(QvDebug.RegisterLeakDump(QvLeakOrder_GUI, DumpWidget));
    ASSERT_TRUE(QvDebug.RegisterLeakDump(QvLeakOrder_Device, DumpDevice));
    ASSERT_TRUE(QvDebug.RegisterLeakDump(QvLeakOrder_Scene, DumpScene));
    ASSERT_TRUE(QvDebug.RegisterLeakDump(QvLeakOrder_Local, DumpLocal));
    ASSERT_TRUE(QvDebug.RegisterLeakDump(QvLeakOrder_Local, DumpLocal)); // kept once
    EXPECT_FALSE(QvDebug.RegisterLeakDump(QvLeakOrder_Local, nullptr));

    int block[2] = {};
    FILE* f = std::fopen("leak.txt", "w");
    ASSERT_TRUE(QvFile.CreateInst("m_pLog", f, "leak.txt", "w", "Log"));
    ASSERT_TRUE(QvMemory.CreateInst("m_pBlock", block, "int", 4, 2, true, "Block"));
    // Replaces the fixture's observer so that boxes and dump callbacks land in one list, which is
    // the only way to compare their order with each other.
    Platform::SetMessageBoxObserver([&calls](const Platform::MessageBoxRecord& r) { calls.push_back(r.strText); });

    // With the assert switch off the report does nothing at all: not even the registered callbacks
    // run.
    QvConfig.DebugAssert = false;
    QvDebug.ReportLeaks();
    EXPECT_TRUE(calls.empty());

    QvConfig.DebugAssert = true;
    QvDebug.ReportLeaks();
    // The file and memory records are reported between Scene and Device without being registered.
    // The two addresses differ in kind: the file line shows that of the record, the memory line
    // that of the tracked block.
    EXPECT_EQ(calls,
              (std::vector<std::string>{
                  "Local", "Scene", "QvFile Inst \"Log\" (with address " + Address(QvFile.m_pInstHead) + ")",
                  "[QvMemory] Inst \"Block\" (PointerName \"m_pBlock\", Type \"int\", ElementSize 4, Elements 2, "
                  "TotalSize 8) (with address " +
                      Address(block) + ")",
                  "Device", "GUI"}));
    QvFile.ReleaseInst(f);
    QvMemory.ReleaseInst(block, true);
    std::fclose(f);
}

} // namespace
