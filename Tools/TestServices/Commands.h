#pragma once
// The command lines of zentro-testservices (standard input and --script):
//
//   push NAME ban MINUTES                      147
//   push NAME events TYPE PLAYER WHO [...]      158, one or more events
//   push NAME offline                          159, the messages kept for NAME
//   push NAME status PLAYER STATUS [LOCATION]  163
//   push NAME event TYPE PLAYER WHO            164
//   push NAME invite PLAYER ROOM               165
//   push NAME rename PLAYER NEWNAME            169
//   push NAME details PLAYER COUNTRY SPONSORED TEAM TEAMNAME   171
//   push NAME connect GAME PLAYER ADDRESS PORT 222
//   push NAME teaminvite TEAM FROM              197
//   push NAME teamanswer TEAM PLAYER ANSWER     199
//   push NAME teamkit                          206, the kit of NAME's team
//   push NAME teamitem ID TYPE BALANCE         248, the item added to NAME's team
//   push NAME raw HEX...                       any bytes to NAME's master link
//   push NAME chat HEX...                      any bytes to NAME's chat link
//   im FROM TO TEXT                            an instant message
//   notify NAME ID FLAGS TYPE VALUE TEXT       168
//   drop NAME                                  NAME's links
//   silence master|chat ID [off]               keep the id unanswered (or answer it again)
//   answer master|chat ID HEX...               the next answer to that id
//   on login NAME COMMAND...                   COMMAND once NAME has logged in
//   quit
//
// Words with blanks in double quotes; texts may also run to the line's end.
#include <string>
#include <utility>
#include <vector>

#include "TestServices.h"

namespace TestServices {

struct SCommandResult {
    bool bOk = true;
    bool bQuit = false;
    std::string message; // why it failed
};

class CCommandRunner {
public:
    explicit CCommandRunner(CTestServices& services) : m_Services(services) {}
    SCommandResult Run(const std::string& line);
    // The commands that waited for this account's log-in, run now.
    std::vector<SCommandResult> OnLogIn(const std::string& account);

private:
    CTestServices& m_Services;
    std::vector<std::pair<std::string, std::string>> m_Waiting; // account (lower case), command
};

} // namespace TestServices
