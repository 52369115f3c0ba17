// The node's command line and the slot each node's person asks for.
#include "MatchNode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// What one TakeOptions call gave back. Parse fills aLeft after a refusal too, but the tests read
// it only once bOk has been asserted.
struct SParsed {
    bool bOk = false;
    MatchNode::SOptions Options;
    std::string strError;
    std::vector<std::string> aLeft; // what the node left to the other options
};

// Builds the writable, null-ended argv that main would get and runs TakeOptions on it. args is
// taken by value because argv points into its strings: the program name has to go in before the
// pointers are collected, and args must not change while argv is in use.
SParsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "zentro-match");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    // The closing null is not counted, since argc comes from args.
    argv.push_back(nullptr);
    int argc = (int)args.size();
    SParsed p;
    // TakeOptions removes what it takes from argv and lowers argc to match, so the loop below must
    // read argc after the call.
    p.bOk = MatchNode::TakeOptions(argc, argv.data(), p.Options, p.strError);
    for (int i = 1; i < argc; ++i) p.aLeft.push_back(argv[i]);
    return p;
}

TEST(MatchNode, CommandLinesAreTakenOrRefusedWithTheirReason) {
    struct SCase {
        std::vector<std::string> args;
        const char* error; // null: accepted
    } cases[] = {
        {{"--seed", "3"}, nullptr},
        {{"--host", "0", "--nodes", "4", "--report-every", "250"}, nullptr},
        {{"--join", "127.0.0.1:4000", "--node", "3", "--nodes", "4"}, nullptr},
        {{"--host", "65536"}, "--host needs a port from 0 to 65535"},
        {{"--host", "0", "--join", "127.0.0.1:1"}, "--host and --join do not go together"},
        {{"--join", "127.0.0.1:1", "--host", "0"}, "--host and --join do not go together"},
        {{"--join", "localhost:4000", "--node", "1"}, "--join needs A.B.C.D:PORT"},
        {{"--join", "127.0.0.1:0", "--node", "1"}, "--join needs A.B.C.D:PORT"},
        {{"--join", "127.0.0.1", "--node", "1"}, "--join needs A.B.C.D:PORT"},
        {{"--join", "127.0.0.1:4000"}, "a client needs --node from 1 to 7"},
        {{"--join", "127.0.0.1:4000", "--node", "0"}, "a client needs --node from 1 to 7"},
        {{"--host", "0", "--node", "2", "--nodes", "4"}, "the host is node 0"},
        {{"--join", "127.0.0.1:4000", "--node", "4", "--nodes", "4"}, "--node must be below --nodes"},
        {{"--host", "0", "--nodes", "9"}, "--nodes needs a number from 1 to 8"},
        {{"--host", "0", "--report-every", "12"}, "--report-every needs a multiple of 5 frames"},
        {{"--report-every", "250"}, "--node, --nodes, --report-every, --no-bots and --leave-at-frame need"},
        {{"--host", "0", "--nodes", "3", "--no-bots"}, nullptr},
        {{"--join", "127.0.0.1:4000", "--node", "1", "--nodes", "2", "--leave-at-frame", "900"}, nullptr},
        {{"--no-bots"}, "--node, --nodes, --report-every, --no-bots and --leave-at-frame need"},
        {{"--host", "0", "--nodes", "2", "--leave-at-frame", "900"}, "--leave-at-frame is for a client"},
        {{"--join", "127.0.0.1:4000", "--node", "1", "--nodes", "2", "--leave-at-frame", "0"},
         "--leave-at-frame needs a frame"},
        {{"--join", "127.0.0.1:4000", "--node", "1", "--nodes", "2", "--leave-at-frame"}, "--leave-at-frame needs a frame"},
    };
    // The joined command line goes into the trace, so that a failure names its case.
    for (const SCase& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const SParsed p = Parse(c.args);
        EXPECT_EQ(p.bOk, c.error == nullptr) << p.strError;
        if (c.error) {
            // rfind from position 0 gives 0 only when the message starts with the expected text,
            // so a table entry may be just the beginning of the full message.
            EXPECT_EQ(p.strError.rfind(c.error, 0), 0u) << p.strError;
        }
    }
    // The node's options stand between two that are not its own, which must come through in their
    // order.
    const SParsed client = Parse({"--seed", "3", "--join", "10.1.2.3:4000", "--node", "3", "--nodes", "4", "--trace"});
    ASSERT_TRUE(client.bOk);
    EXPECT_EQ(client.Options.eRole, MatchNode::SOptions::eRole_Client);
    EXPECT_EQ(client.Options.uHostAddress, 0x0A010203u);
    EXPECT_EQ(client.Options.uPort, 4000);
    EXPECT_EQ(client.Options.iNode, 3);
    EXPECT_EQ(client.aLeft, (std::vector<std::string>{"--seed", "3", "--trace"}));
    EXPECT_FALSE(client.Options.Slots.bNoBots);
    EXPECT_EQ(client.Options.Slots.iLeaveAtFrame, -1);
    // Here --leave-at-frame comes before --node, and --node before --nodes, so a check of one
    // against another cannot rely on the order given.
    const SParsed leaving = Parse({"--join", "10.1.2.3:4000", "--leave-at-frame", "1200", "--node", "1", "--no-bots",
                                   "--nodes", "2", "--seed", "4"});
    ASSERT_TRUE(leaving.bOk) << leaving.strError;
    EXPECT_TRUE(leaving.Options.Slots.bNoBots);
    EXPECT_EQ(leaving.Options.Slots.iLeaveAtFrame, 1200);
    EXPECT_EQ(leaving.aLeft, (std::vector<std::string>{"--seed", "4"}));
}

// Every node's person asks for an outfield slot of his own, and the node is
// found again from it; no node asks for a keeper's or a slot beyond the count.
TEST(MatchNode, EachNodeAsksForItsOwnOutfieldSlot) {
    MatchNode::SOptions options;
    // With the highest count every slot handed out belongs to a node, so NodeOfSlot must find each
    // one again.
    options.iNodes = MatchNode::MatchNode_c_iMaxNodes;
    std::set<std::pair<int32_t, int32_t>> slots;
    for (int32_t node = 0; node < MatchNode::MatchNode_c_iMaxNodes; ++node) {
        int32_t team = -1, player = -1;
        MatchNode::SlotOfNode(node, team, player);
        EXPECT_TRUE(team == 0 || team == 1) << node;
        EXPECT_TRUE(player >= 1 && player <= 4) << node;
        // insert answers false in second when the pair is already there, that is, when an earlier
        // node got the same slot.
        EXPECT_TRUE(slots.insert({team, player}).second) << "node " << node << " shares a slot";
        EXPECT_EQ(MatchNode::NodeOfSlot(options, team, player), node);
        // Compares neighbours only; on the last pass it also asks for the id of the number just
        // past the last node.
        EXPECT_NE(MatchNode::PlayerIdOfNode(node), MatchNode::PlayerIdOfNode(node + 1));
    }
    // Three nodes are 0 to 2. SlotOfNode knows nothing of the count and still gives a slot for
    // node 3, so it is NodeOfSlot that must answer -1.
    options.iNodes = 3;
    int32_t team = -1, player = -1;
    MatchNode::SlotOfNode(3, team, player);
    EXPECT_EQ(MatchNode::NodeOfSlot(options, team, player), -1);
    for (int32_t t = 0; t < 2; ++t) EXPECT_EQ(MatchNode::NodeOfSlot(options, t, 0), -1) << "a keeper is the AI's";
    // Player 4 is a valid number but team 2 is not, so the team has to be checked by itself.
    EXPECT_EQ(MatchNode::NodeOfSlot(options, 2, 4), -1);
}

} // namespace
