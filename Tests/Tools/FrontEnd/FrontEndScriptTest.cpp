/*
 * Checks the reader that turns a front-end script's text into a vector of SLine, with no client
 * running. Parse takes the whole text and a name for it: on success it fills the lines in source
 * order, on failure it returns false and an error that starts with the name and line number and
 * ends with the line's text. One test compares the fields of a script using the accepted forms and
 * limits; the other feeds refused lines one at a time, then has Load open a missing file.
 */
#include "FrontEndScript.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

namespace {

using namespace FrontEndScript;

TEST(FrontEndScriptTest, EachCommandReadsItsArgumentsAndFramesFollowOn) {
    const std::string script = "10 mouse 512 384\n"
                               "+2 click left\n"
                               "\n"
                               "+0 press right\r\n"
                               "20 release middle\n"
                               "20 wheel -3\n"
                               "21 key Return\n"
                               "+1 keydown 0x11\n"
                               "+1 keyup Escape\n"
                               "30 type \"Zentro 5\"\n"
                               "31 focus off\n"
                               "32 slow 70\n"
                               "33 shot splash\n"
                               "34 probe\n"
                               "35 await screen 1 within 100\n"
                               "36 await drawn 7\n"
                               "0 close\n"
                               "40 mouse -2048 4096\n"
                               "41 enqueue 9\n"
                               "42 probe texts\n"
                               "43 await texts \"Log In\" within 5\n"
                               "44 motion 0 -100\n"
                               "45 await screen 11 within 9000 shot full-time\n"
                               "46 await screen 10 shot half-time\n"
                               "+1 wait busy 0 within 500\n";
    std::vector<SLine> lines;
    std::string error;
    ASSERT_TRUE(Parse(script, "s", lines, error)) << error;
    // The meaning of iA and iB depends on the command: a position or movement for mouse and
    // motion, 0, 1 or 2 for the left, right or middle button, a scan code for keys, milliseconds
    // for slow, and the within limit for await and wait, 0 where an await gives none. szShot has a
    // default so that rows without a shot can omit it.
    struct SExpect {
        int32_t iFrame;
        ECommand eCommand;
        int32_t iA, iB;
        const char* szText;
        const char* szValue;
        int32_t iNumber;
        const char* szShot = "";
    };
    const SExpect expected[] = {
        {10, eCommand_Mouse, 512, 384, "", "", 1},
        {12, eCommand_Click, 0, 0, "", "", 2},
        {12, eCommand_Press, 1, 0, "", "", 4},
        {20, eCommand_Release, 2, 0, "", "", 5},
        {20, eCommand_Wheel, -3, 0, "", "", 6},
        {21, eCommand_Key, SDL_SCANCODE_RETURN, 0, "", "", 7},
        {22, eCommand_KeyDown, SDL_SCANCODE_W, 0, "", "", 8}, // keyboard scan code 0x11 is W
        {23, eCommand_KeyUp, SDL_SCANCODE_ESCAPE, 0, "", "", 9},
        {30, eCommand_Type, 0, 0, "Zentro 5", "", 10},
        {31, eCommand_Focus, 0, 0, "", "", 11},
        {32, eCommand_Slow, 70, 0, "", "", 12},
        {33, eCommand_Shot, 0, 0, "splash", "", 13},
        {34, eCommand_Probe, 0, 0, "", "", 14},
        {35, eCommand_Await, 100, 0, "screen", "1", 15},
        {36, eCommand_Await, 0, 0, "drawn", "7", 16},
        {0, eCommand_Close, 0, 0, "", "", 17},
        {40, eCommand_Mouse, -2048, 4096, "", "", 18},
        {41, eCommand_Enqueue, 9, 0, "", "", 19},
        {42, eCommand_Probe, 0, 0, "texts", "", 20},
        {43, eCommand_Await, 5, 0, "texts", "Log In", 21},
        {44, eCommand_Motion, 0, -100, "", "", 22},
        {45, eCommand_Await, 9000, 0, "screen", "11", 23, "full-time"},
        {46, eCommand_Await, 0, 0, "screen", "10", 24, "half-time"},
        {47, eCommand_Wait, 500, 0, "busy", "0", 25},
    };
    // This must be an ASSERT: the loop runs to the parsed count, so surplus lines would index past
    // the end of expected.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const SExpect& e = expected[i];
        EXPECT_EQ(lines[i].iFrame, e.iFrame);
        EXPECT_EQ(lines[i].eCommand, e.eCommand);
        EXPECT_EQ(lines[i].iA, e.iA);
        EXPECT_EQ(lines[i].iB, e.iB);
        EXPECT_EQ(lines[i].strText, e.szText);
        EXPECT_EQ(lines[i].strValue, e.szValue);
        EXPECT_EQ(lines[i].iNumber, e.iNumber);
        EXPECT_EQ(lines[i].strShot, e.szShot);
    }
}

// A line the harness cannot read is refused whole, named by its number and
// its text, and nothing after it is read.
TEST(FrontEndScriptTest, ALineThatCannotBeReadIsNamed) {
    // Some entries sit one step past a limit the test above accepts, such as mouse 4097 against
    // 4096 and -2049 against -2048. Others break the order or the required parts: shot before
    // within, or a wait with no limit.
    const char* bad[] = {
        "-1 probe",          "+-2 probe",
        "x probe",           "10",
        "10 mouse 4097 0",   "10 mouse 0 -2049",
        "10 mouse 5",        "10 mouse 1 2 3",
        "10 click both",     "10 wheel 1001",
        "10 key NoSuchKey",  "10 keydown 0",
        "10 type unquoted",  "10 type \"open",
        "10 focus maybe",    "10 close now",
        "10 slow -5",        "10 slow 60001",
        "10 shot ../x",      "10 await screen",
        "10 await a 1 in 5", "10 await a 1 within 0",
        "10 jump 3",         "20000001 probe",
        "10 enqueue",        "10 enqueue 6",
        "10 enqueue 0",      "10 enqueue 9 1",
        "10 probe texts 2",  "10 motion 4097 0",
        "10 motion 5",       "10 await a 1 shot",
        "10 await a 1 shot ../x", "10 await a 1 within 5 snap x",
        "10 await a 1 shot x within 5", "10 wait busy 0",
        "10 wait busy 0 within 0",  "10 wait busy 0 within 5 shot x",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        std::vector<SLine> lines;
        std::string error;
        EXPECT_FALSE(Parse(std::string("5 probe\n") + line + "\n6 probe\n", "run.txt", lines, error));
        EXPECT_EQ(error.rfind("run.txt:2: ", 0), 0u) << error;
        EXPECT_NE(error.find(std::string(": ") + line), std::string::npos) << error;
    }
    std::vector<SLine> lines;
    std::string error;
    // A file that cannot be opened has no line to name, so the error holds the path alone.
    EXPECT_FALSE(Load("/nonexistent/script.txt", lines, error));
    EXPECT_EQ(error, "/nonexistent/script.txt: cannot be read");
}

} // namespace
