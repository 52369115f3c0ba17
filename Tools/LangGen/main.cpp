// zentro-langgen SOURCE.txt OUTPUT.lng: builds a language table from its text source.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "LangGen.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: zentro-langgen SOURCE.txt OUTPUT.lng\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::ostringstream source;
    source << in.rdbuf();
    LangGen::Result r = LangGen::Convert(source.str());
    // Warnings are printed even when the conversion then fails, and they do not change the exit
    // status.
    for (const auto& w : r.Warnings) std::cerr << argv[1] << ": warning: " << w << "\n";
    // Nothing has been opened for writing yet, so a bad source leaves an existing output as it
    // was.
    if (!r.bOk) {
        std::cerr << argv[1] << ": " << r.strError << "\n";
        return 1;
    }
    // Written beside the target and renamed over it: never half a table.
    const std::string temp = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(r.strBytes.data(), (std::streamsize)r.strBytes.size());
        // close() flushes what is still buffered, so the test below also sees a late write error.
        // A failed open shows up there too, because writing to an unopened stream sets its error
        // state.
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            std::cerr << argv[2] << ": cannot be written\n";
            return 1;
        }
    }
    if (std::rename(temp.c_str(), argv[2]) != 0) {
        std::remove(temp.c_str());
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
