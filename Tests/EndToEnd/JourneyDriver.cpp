/*
 * Starts one services process, runs the journeys' clients against it and turns what they printed
 * and pictured into failure text. StartServices has to come before Run, because it reads the ports
 * that Run writes into each client's tree; an advertising database has to be set before both. Run
 * starts the clients in one loop and waits for them in a second, since clients of a journey play
 * each other and must be alive together. The checks return one line per failure and an empty
 * string when all held, so results are simply appended and a failed client does not stop the
 * others' checks.
 */
#include "JourneyDriver.h"

#include <FreeImage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "TestSupport/CourseInput.h"
#include "TestSupport/GameTreePorts.h"
#include "TestSupport/ScratchDir.h"
#include "TestSupport/XvfbServer.h"

namespace fs = std::filesystem;

namespace EndToEnd {

namespace {

// The script file without its comment lines; a line "@course F" is the
// training course's input, its first match frame at frame F.
std::string LoadScript(const std::string& name) {
    std::istringstream in(TestSupport::ReadFileBytes(fs::path(JOURNEY_SCRIPTS) / name));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        // The prefix is eight characters long, so "@course 120" passes 120 on as the first match
        // frame; std::stoi throws if no number follows. The course's lines are added as they come,
        // while a plain script line gets back the newline that getline took off.
        if (line.rfind("@course ", 0) == 0)
            out += TestSupport::CourseScriptLines(TestSupport::ReadCourse(TestSupport::ReadFileBytes(COURSE_INPUT)),
                                                  std::stoi(line.substr(8)));
        else if (!line.empty() && line[0] != '#')
            out += line + "\n";
    }
    return out;
}

// A harness line's text after its frame.
std::string AfterFrame(const std::string& line) {
    // "120 shot j2-b-kits" gives "shot j2-b-kits". A line without a space gives an empty string,
    // which begins with no milestone and so is passed over by the searches.
    const size_t space = line.find(' ');
    return space == std::string::npos ? std::string() : line.substr(space + 1);
}

std::string Hex(uint32_t rgb) {
    // Six digits and the terminator take seven of the eight bytes; the mask keeps a higher byte
    // from making the number longer and getting it cut.
    char text[8];
    std::snprintf(text, sizeof text, "%06X", rgb & 0xFFFFFF);
    return text;
}

// The shot's pixels at their points; a line per pixel off by more than 24
// in a channel.
std::string CheckShot(const std::string& where, const fs::path& file, const SShot& shot) {
    // A picture that cannot be loaded is one failure for the whole shot, and there is nothing to
    // unload on that way out.
    FIBITMAP* image = FreeImage_Load(FIF_PNG, file.c_str(), 0);
    if (!image) return where + ", shot " + shot.name + ": no picture " + file.string() + "\n";
    const unsigned width = FreeImage_GetWidth(image), height = FreeImage_GetHeight(image);
    std::string failures;
    for (const SPixel& p : shot.pixels) {
        // Points are given on the 1024 x 768 screen and scaled to the picture's real size,
        // rounding down: in a 1280 x 960 picture the point 80 80 is read at 100 100.
        const unsigned x = unsigned(p.x * width / 1024.0f), y = unsigned(p.y * height / 768.0f);
        RGBQUAD c{};
        // FreeImage counts rows from the bottom.
        FreeImage_GetPixelColor(image, x, height - 1 - y, &c);
        const uint32_t got = uint32_t(c.rgbRed) << 16 | uint32_t(c.rgbGreen) << 8 | c.rgbBlue;
        bool near = true;
        // The channels are compared one by one, as ints so that a difference may be negative.
        // Against a wanted red of 0x1B (27), 0x33 (51) is 24 off and passes, 0x34 does not.
        for (int shift : {16, 8, 0})
            near = near && std::abs(int(got >> shift & 0xFF) - int(p.rgb >> shift & 0xFF)) <= 24;
        if (!near)
            failures += where + ", shot " + shot.name + ", " + p.name + " at " + std::to_string(int(p.x)) + " " +
                        std::to_string(int(p.y)) + ": " + Hex(got) + ", not " + Hex(p.rgb) + "\n";
    }
    FreeImage_Unload(image);
    return failures;
}

// The home's "Credentials.set" (UTF-16 with its mark, 0600) with the
// advertising database's two accounts.
bool WriteCredentials(const fs::path& home, const CJourneyDriver::SAdDatabase& database) {
    const fs::path folder = home / ".local/share/Zentro";
    std::error_code ec;
    // The error code is not looked at here: without the folder there is no file, and the
    // permissions call further down then sets it.
    fs::create_directories(folder, ec);
    const std::string text = "[ADVERTISING DATABASE]\nAdUpdaterPassword \"" + database.updaterPassword +
                             "\"\nAdReporterPassword \"" + database.reporterPassword + "\"\n";
    std::string bytes = "\xFF\xFE";
    // Each byte becomes a low byte followed by a zero one, matching the little-endian mark FF FE.
    // This is right for ASCII text, so the passwords have to be ASCII.
    for (const char c : text) bytes += {c, '\0'};
    const fs::path file = folder / "Credentials.set";
    TestSupport::WriteFileBytes(file, bytes);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, ec);
    return !ec && TestSupport::ReadFileBytes(file) == bytes;
}

// Journey 2's checks: the probed pixels and the equal end lines.

// The value of the run's "points" line of the frame, the point's x and y.
bool ProbedPoint(const std::vector<std::string>& lines, const std::string& frame, const std::string& point, float& x,
                 float& y) {
    // The space on both sides of the word and the match at the line's start keep frame 12 from
    // taking the lines of frame 120 or 112.
    const std::string head = frame + " points ";
    for (const std::string& line : lines) {
        if (line.rfind(head, 0) != 0) continue;
        std::istringstream entries(line.substr(head.size()));
        for (std::string entry; std::getline(entries, entry, ',');) {
            std::istringstream words(entry);
            std::string name;
            // Entries are "name x y", parted by commas. x and y are overwritten by entries that do
            // not match too, so the caller may use them only when the result is true.
            if (words >> name >> x >> y && name == point) return true;
        }
    }
    return false;
}

// Checks colours at places known only from the run itself: the shot's line gives the frame, that
// frame's points line gives the position, and the picture is searched around it.
std::string CheckProbedShot(const std::string& where, const fs::path& file, const std::vector<std::string>& lines,
                            const SClient::SProbedShot& shot) {
    std::string frame;
    // If a shot's name was printed more than once, the last frame wins.
    for (const std::string& line : lines)
        if (AfterFrame(line) == "shot " + shot.name) frame = line.substr(0, line.find(' '));
    if (frame.empty()) return where + ", shot " + shot.name + ": not taken\n";
    FIBITMAP* image = FreeImage_Load(FIF_PNG, file.c_str(), 0);
    if (!image) return where + ", shot " + shot.name + ": no picture " + file.string() + "\n";
    const int width = int(FreeImage_GetWidth(image)), height = int(FreeImage_GetHeight(image));
    std::string failures;
    for (const SClient::SProbedPixel& p : shot.pixels) {
        float px = 0, py = 0;
        if (!ProbedPoint(lines, frame, p.point, px, py)) {
            failures += where + ", shot " + shot.name + ", " + p.name + ": no point " + p.point + " probed in frame " +
                        frame + "\n";
            continue;
        }
        const int cx = int(px * width / 1024.0f), cy = int(py * height / 768.0f);
        bool found = false;
        // The square around the point is searched until one pixel fits; a reach of 6 makes it 13
        // by 13, so up to 169 pixels are looked at.
        for (int y = cy - p.reach; y <= cy + p.reach && !found; ++y)
            for (int x = cx - p.reach; x <= cx + p.reach && !found; ++x) {
                RGBQUAD c{};
                // A point near the edge has part of its square outside the picture. Those places
                // are skipped before the row is flipped and made unsigned, where a negative value
                // would turn into a huge one.
                if (x < 0 || y < 0 || x >= width || y >= height ||
                    !FreeImage_GetPixelColor(image, unsigned(x), unsigned(height - 1 - y), &c))
                    continue;
                const uint32_t got = uint32_t(c.rgbRed) << 16 | uint32_t(c.rgbGreen) << 8 | c.rgbBlue;
                // All three channels must fit in the same pixel, so the flag starts true for each
                // pixel and one channel that is off clears it.
                found = true;
                for (int shift : {16, 8, 0})
                    found = found && std::abs(int(got >> shift & 0xFF) - int(p.rgb >> shift & 0xFF)) <= 24;
            }
        if (!found)
            failures += where + ", shot " + shot.name + ", " + p.name + " at " + p.point + " (" + std::to_string(cx) +
                        " " + std::to_string(cy) + "): no " + Hex(p.rgb) + " within " + std::to_string(p.reach) + "\n";
    }
    FreeImage_Unload(image);
    return failures;
}

// The run's last "end" line after its frame, empty for none.
std::string EndLine(const std::vector<std::string>& lines) {
    std::string end;
    // An "end -" line does not count as an end, so it neither replaces an earlier real one nor
    // keeps the result from being empty.
    for (const std::string& line : lines)
        if (AfterFrame(line).rfind("end ", 0) == 0 && AfterFrame(line) != "end -") end = AfterFrame(line);
    return end;
}

} // namespace

bool CJourneyDriver::StartServices(const fs::path& dir, std::string& error) {
    // The ports are passed as 0, and the ones really in use are read from the process's output
    // below.
    std::vector<std::string> arguments = {"--fixture",     SERVICES_FIXTURE, "--sealed",    SERVICES_KEY_PATH,
                                          "--master-port", "0",              "--chat-port", "0",
                                          "--update-port", "0",              "--ds-port",   "0"};
    // A port of 0 means that no advertising database was set; the services then get no argument
    // for it and the clients no credentials.
    if (m_AdDatabase.uPort)
        arguments.insert(arguments.end(),
                         {"--ad-db", m_AdDatabase.host + ":" + std::to_string(m_AdDatabase.uPort)});
    if (!m_Services.Start(TESTSERVICES_PATH, dir, arguments, "")) {
        error = "zentro-testservices did not start";
        return false;
    }
    // Looks into the output every 20 ms, up to 500 times, which is about ten seconds.
    for (int waited = 0; waited < 10000; waited += 20) {
        const std::string out = TestSupport::ReadFileBytes(dir / "out.txt");
        const size_t update = out.find("\nupdate 127.0.0.1:");
        // The file may be read while it is being written. Waiting for the newline after the update
        // line makes sure that its port is complete and not just its first digits.
        if (update != std::string::npos && out.find('\n', update + 1) != std::string::npos) {
            // The output has to begin with the master line; the space in the format also matches a
            // line break before "chat". Lines of another form end the wait at once, as more time
            // would not change them.
            if (std::sscanf(out.c_str(), "master 127.0.0.1:%u chat 127.0.0.1:%u", &m_uMaster, &m_uChat) != 2 ||
                std::sscanf(out.c_str() + update + 1, "update 127.0.0.1:%u", &m_uUpdate) != 1)
                break;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    error = "zentro-testservices named no ports: " + TestSupport::ReadFileBytes(dir / "out.txt") + TestSupport::ReadFileBytes(dir / "err.txt");
    return false;
}

std::string CJourneyDriver::Run(const std::vector<SJourney>& journeys, const fs::path& dir, int32_t seconds) {
    // The two pointers refer into the caller's journeys, which stay unchanged until Run returns.
    // The process and the display are owned here, so a client given up with continue releases its
    // display at once.
    struct SRunning {
        const SJourney* pJourney;
        const SClient* pClient;
        fs::path dir;
        std::unique_ptr<TestSupport::CFrontEndProcess> pProcess;
        // Its own display: two windows on one would take each other's
        // focus, and with it the input.
        std::unique_ptr<TestSupport::XvfbServer> pDisplay;
    };
    std::vector<SRunning> running;
    std::string failures;
    for (const SJourney& journey : journeys)
        for (const SClient& client : journey.clients) {
            const std::string where = journey.name + ", client " + client.name;
            std::string folder = journey.name + "-" + client.name;
            // "journey 1" and client "A" give the folder "journey-1-A". Journey and client names
            // together must be unique, or a later client would delete the folder of one already
            // running.
            std::replace(folder.begin(), folder.end(), ' ', '-');
            SRunning r{&journey, &client, dir / folder, std::make_unique<TestSupport::CFrontEndProcess>(),
                       std::make_unique<TestSupport::XvfbServer>()};
            if (!r.pDisplay->IsUp()) {
                failures += where + ": no display of its own\n";
                continue;
            }
            std::error_code ec;
            // The folder is emptied so that output of an earlier run is not taken for this one's.
            // The copy sets the error code anew, and it fails on files that are still there, so
            // testing it after the copy is enough.
            fs::remove_all(r.dir, ec);
            fs::create_directories(r.dir, ec);
            fs::copy(GAME_TREE_PATH, r.dir / "tree", fs::copy_options::recursive, ec);
            if (ec || !TestSupport::PointTreeAt(r.dir / "tree", uint16_t(m_uMaster), uint16_t(m_uChat)) ||
                !TestSupport::SetGameSetting(r.dir / "tree", "AUTO PATCHER OPTIONS", "AutoPatcherHostName",
                                             "127.0.0.1:" + std::to_string(m_uUpdate)) ||
                // Each its own game port: a host's game is listed at it, and
                // two clients' peers must not take the same one.
                !TestSupport::SetGameSetting(r.dir / "tree", "NETWORK OPTIONS", "NetworkGamePort",
                                             std::to_string(TestSupport::FreeUdpPort()))) {
                failures += where + ": no tree copy pointed at the services\n";
                continue;
            }
            if (m_AdDatabase.uPort && !WriteCredentials(r.dir / "home", m_AdDatabase)) {
                failures += where + ": no Credentials.set in its home\n";
                continue;
            }
            const std::vector<std::string> arguments = {
                "--backend", "gl", "--clock", "real", "--frames", std::to_string(client.iFrames), "--game-minutes",
                "1", "--tree", (r.dir / "tree").string(), "--home", (r.dir / "home").string(),
                // The seed the course's input was played to its goals with.
                "--match-seed", "1"};
            // The value is copied because setenv may invalidate the pointer's text; afterwards the
            // pointer only tells whether DISPLAY was set at all. The variable belongs to the whole
            // process, so it is changed just around Start and put back whether or not the start
            // worked.
            const char* shared = std::getenv("DISPLAY");
            const std::string display = shared ? shared : "";
            setenv("DISPLAY", r.pDisplay->Display().c_str(), 1);
            const bool started = r.pProcess->Start(FRONTEND_PATH, r.dir, arguments, LoadScript(client.script));
            if (shared) setenv("DISPLAY", display.c_str(), 1);
            else unsetenv("DISPLAY");
            if (!started)
                failures += where + ": zentro-frontend did not start\n";
            else
                running.push_back(std::move(r));
        }
    for (SRunning& r : running) {
        const std::string where = r.pJourney->name + ", client " + r.pClient->name;
        // By now every client that could be started is running. An earlier client's lines are
        // therefore complete when a later one is checked, which the comparison of end lines relies
        // on.
        const int exit = r.pProcess->Wait(seconds);
        std::string failed;
        const std::vector<std::string> lines = r.pProcess->Lines();
        size_t at = 0;
        // The position only moves forward and steps past a matched line, so a milestone listed
        // four times, such as "shot j2-", needs four lines. After the first miss the rest are not
        // tried, as they would all be reported missing.
        for (const std::string& milestone : r.pClient->milestones) {
            while (at < lines.size() && AfterFrame(lines[at]).rfind(milestone, 0) != 0) ++at;
            if (at == lines.size()) {
                failed += where + ", milestone \"" + milestone + "\": not reached in order\n";
                break;
            }
            ++at;
        }
        // A text must be the end of a "text" line with a space before it: "Team" is found in a
        // line ending in "My Team", but not in "MyTeam". The size test comes first because the
        // subtraction below would otherwise wrap around.
        auto isDrawn = [&lines](const std::string& text, const std::string& before = "") {
            for (const std::string& line : lines) {
                const std::string rest = AfterFrame(line);
                // Lines from this milestone on do not count. If it was not reached, the whole run
                // is searched.
                if (!before.empty() && rest.rfind(before, 0) == 0) break;
                if (rest.rfind("text ", 0) == 0 && rest.size() > text.size() &&
                    rest.compare(rest.size() - text.size() - 1, std::string::npos, " " + text) == 0)
                    return true;
            }
            return false;
        };
        for (const std::string& text : r.pClient->drawn)
            if (!isDrawn(text)) failed += where + ": \"" + text + "\" not drawn\n";
        for (const std::string& text : r.pClient->undrawn)
            if (isDrawn(text, r.pClient->undrawnBefore)) failed += where + ": \"" + text + "\" drawn\n";
        if (exit != 0) failed += where + ": ended with " + std::to_string(exit) + "\n";
        // The clients' pictures are all looked up in one folder, so shot names have to differ
        // between clients, as "j2-b-" and "j2-c-" do.
        for (const SShot& shot : r.pClient->shots)
            failed += CheckShot(where, fs::current_path() / (shot.name + ".png"), shot);
        for (const SClient::SProbedShot& shot : r.pClient->probedShots)
            failed += CheckProbedShot(where, fs::current_path() / (shot.name + ".png"), lines, shot);
        if (r.pJourney->bEqualEnds) {
            // The search finds at least this client itself. The first client is thus compared with
            // its own line and can fail only for having none; if the journey's first client did
            // not start, the next one that did takes its place.
            const std::string end = EndLine(lines);
            // Each is held to the journey's first client's.
            const SRunning& first = *std::find_if(running.begin(), running.end(),
                                                  [&r](const SRunning& o) { return o.pJourney == r.pJourney; });
            const std::string firstEnd = EndLine(first.pProcess->Lines());
            if (end.empty())
                failed += where + ", milestone \"end\": no end line\n";
            else if (end != firstEnd)
                failed += where + ", milestone \"end\": \"" + end + "\", not client " + first.pClient->name +
                          "'s \"" + firstEnd + "\"\n";
        }
        // The path to the output is added once per failed client, after all its failures.
        if (!failed.empty()) failures += failed + where + ": its lines are in " + (r.dir / "out.txt").string() + "\n";
    }
    return failures;
}

} // namespace EndToEnd
