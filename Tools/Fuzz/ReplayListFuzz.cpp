// The replay folder's listing on names as a folder could hold them: the
// input split at newlines into file names with times, selected for both
// extensions; every kept name must build a path inside the folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FrontEnd/Replay/ReplayFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ReplayFolder::SFolderFile> files;
    std::string name;
    int64_t time = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == '\n') {
            files.push_back({name, time++ % 3});
            name.clear();
        } else if (data[i] != 0 && data[i] != '/') {
            name += (char)data[i]; // what readdir can give
        }
    }
    static SReplayListEntry s_aEntries[ReplayFolder::c_iMaxEntries];
    for (const char* extension : {ReplayFolder::c_szReplayExtension, ReplayFolder::c_szIntegrityExtension}) {
        const int32_t n = ReplayFolder::Select(files, extension, s_aEntries, ReplayFolder::c_iMaxEntries);
        if (n < 0 || n > ReplayFolder::c_iMaxEntries) std::abort();
        for (int32_t k = 0; k < n; ++k) {
            const std::string path = ReplayFolder::PathOf("/r", s_aEntries[k].szName, extension);
            // One component under the folder, and not the folder or its parent
            // ("a..b" is a name like any other).
            const std::string leaf = path.size() > 3 ? path.substr(3) : std::string();
            if (path.compare(0, 3, "/r/") != 0 || leaf.empty() || leaf.find('/') != std::string::npos || leaf == "." ||
                leaf == "..")
                std::abort();
        }
    }
    return 0;
}
