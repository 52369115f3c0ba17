#pragma once
// The journeys' driver: one zentro-testservices process (the demo world,
// sealed, with our dedicated server) and each journey's clients, each a
// zentro-frontend process with its own tree copy and user folders, on the
// GL backend under a virtual display of its own and the real clock; then each
// client's milestones in order and its shots' pixels at named points. A
// failure names the journey, the client and the milestone or point.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport/FrontEndProcess.h"

namespace EndToEnd {

// A shot's pixel at a point of the 1024 x 768 virtual screen, 0xRRGGBB,
// within 24 a channel.
struct SPixel {
    std::string name;
    float x = 0, y = 0;
    uint32_t rgb = 0;
};
struct SShot {
    std::string name; // the script's shot line's name
    std::vector<SPixel> pixels;
};

struct SClient {
    std::string name;
    std::string script; // a file of Scripts/, '#' lines left out
    int32_t iFrames = 0;
    // Texts after the frame that lines must begin with, in this order.
    std::vector<std::string> milestones;
    // Texts the probed frames drew, and texts they did not ("text" lines
    // ending in them).
    std::vector<std::string> drawn, undrawn;
    // The undrawn texts are looked for before this milestone (empty: in all
    // the lines).
    std::string undrawnBefore;
    std::vector<SShot> shots;
    // Journey 2's: pixels at a point the "points" probe printed in the
    // shot's frame, near it.
    struct SProbedPixel {
        std::string name;
        std::string point; // "ball", or a torso's "TEAM.PLAYER"
        uint32_t rgb = 0;
        int reach = 0; // a pixel this many away or less will do
    };
    struct SProbedShot {
        std::string name;
        std::vector<SProbedPixel> pixels;
    };
    std::vector<SProbedShot> probedShots;
};

struct SJourney {
    std::string name;
    std::vector<SClient> clients;
    // Journey 2's: each client prints an "end" line, all equal.
    bool bEqualEnds = false;
};

class CJourneyDriver {
public:
    // False (with the reason) when the services did not name their ports.
    bool StartServices(const std::filesystem::path& dir, std::string& error);
    // Runs the journeys' clients all at once in folders below dir and waits
    // up to the seconds for them; the failures, one a line, empty when every
    // milestone and pixel held. The shots are read from the folder the
    // clients were started in, the current one.
    std::string Run(const std::vector<SJourney>& journeys, const std::filesystem::path& dir, int32_t seconds);

    // The advertising database: the services name it in their log-in reply
    // (before StartServices) and each client's home holds its accounts.
    struct SAdDatabase {
        std::string host;
        uint16_t uPort = 0;
        std::string updaterPassword, reporterPassword;
    };
    void UseAdDatabase(const SAdDatabase& database) { m_AdDatabase = database; }

private:
    TestSupport::CFrontEndProcess m_Services;
    unsigned m_uMaster = 0, m_uChat = 0, m_uUpdate = 0;
    SAdDatabase m_AdDatabase;
};

} // namespace EndToEnd
