// zentro-frontend: the client's front end on a manual clock, for tests.
#include <iostream>

#include "FrontEndRun.h"

int main(int argc, char** argv) {
    FrontEndRun::SOptions options;
    std::string error;
    if (!FrontEndRun::ParseArguments(argc, argv, options, error)) {
        std::cerr << "zentro-frontend: " << error << "\n" << FrontEndRun::Usage();
        return FrontEndRun::eExit_BadArgument;
    }
    return FrontEndRun::Run(options, std::cout);
}
