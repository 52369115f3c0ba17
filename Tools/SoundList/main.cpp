// STAND-IN: tones in place of the match's sounds until the asset generator
// writes the game tree (it takes the list over).
// zentro-soundlist LIST OUTDIR: writes OUTDIR/<name>.wav for every name of
// LIST (one a line; blank lines and lines starting with '#' skipped): 0.1 s
// of a quiet 440 Hz tone, 22050 Hz, 16-bit mono PCM. Files are written to a
// temporary name and renamed, so an interrupted build leaves none half done.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t c_uRate = 22050;
constexpr uint32_t c_uFrames = c_uRate / 10;
constexpr double c_dTone = 440.0;
constexpr double c_dAmplitude = 2000.0; // about -24 dB

void PutU16(std::string& s, uint32_t v) {
    s.push_back((char)(v & 0xFF));
    s.push_back((char)((v >> 8) & 0xFF));
}
void PutU32(std::string& s, uint32_t v) {
    PutU16(s, v & 0xFFFF);
    PutU16(s, v >> 16);
}

std::string ToneWave() {
    std::string data;
    for (uint32_t i = 0; i < c_uFrames; ++i) {
        const double v = c_dAmplitude * std::sin(2.0 * 3.14159265358979323846 * c_dTone * i / c_uRate);
        PutU16(data, (uint16_t)(int16_t)std::lround(v));
    }
    std::string s("RIFF");
    PutU32(s, (uint32_t)(4 + 8 + 16 + 8 + data.size()));
    s += "WAVEfmt ";
    PutU32(s, 16);
    PutU16(s, 1); // PCM
    PutU16(s, 1); // mono
    PutU32(s, c_uRate);
    PutU32(s, c_uRate * 2);
    PutU16(s, 2);
    PutU16(s, 16);
    s += "data";
    PutU32(s, (uint32_t)data.size());
    return s + data;
}

// A name must stay below the output folder.
bool IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (char c : name)
        if ((unsigned char)c < 0x20 || c == '\\') return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == ".." || part == ".") return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zentro-soundlist LIST OUTDIR\n");
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::fprintf(stderr, "zentro-soundlist: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::filesystem::path out = argv[2];
    const std::string wave = ToneWave();
    std::string line;
    for (int n = 1; std::getline(list, line); ++n) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (!IsSafeName(line)) {
            std::fprintf(stderr, "zentro-soundlist: %s:%d: \"%s\" is not a name below the sound folder\n", argv[1],
                         n, line.c_str());
            return 1;
        }
        const std::filesystem::path file = out / (line + ".wav");
        const std::filesystem::path temp = out / (line + ".wav.tmp");
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        {
            std::ofstream f(temp, std::ios::binary | std::ios::trunc);
            f.write(wave.data(), (std::streamsize)wave.size());
            if (!f.flush()) {
                std::fprintf(stderr, "zentro-soundlist: cannot write %s\n", temp.c_str());
                return 1;
            }
        }
        std::filesystem::rename(temp, file, ec);
        if (ec) {
            std::fprintf(stderr, "zentro-soundlist: cannot write %s: %s\n", file.c_str(), ec.message().c_str());
            return 1;
        }
    }
    return 0;
}
