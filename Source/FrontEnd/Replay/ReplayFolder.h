#pragma once
// The replay folder as the replay screens list it: the files of one
// extension (".rpl" replays, ".int" integrity files), newest first by their
// creation time, and the paths of listed names. A listed name is the only
// name that ever reaches a path here: it comes from the folder's own
// listing, is valid UTF-8, fits an entry whole and holds no character that
// could leave the folder; anything else is skipped, never shortened (a cut
// name would name another file). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

struct SReplayListEntry {
    static constexpr int32_t c_iNameUnits = 128; // at most 127 and the terminator
    char16_t szName[c_iNameUnits] = {}; // without the extension
    int64_t iCreationTime = 0; // seconds since 1970
};
static_assert(sizeof(SReplayListEntry) == 264);

namespace ReplayFolder {

constexpr int32_t c_iMaxEntries = 250;
constexpr const char* c_szReplayExtension = ".rpl";
constexpr const char* c_szIntegrityExtension = ".int";

// A name (without its extension) a listing keeps: not empty, at most 127
// units, no control character, no '/' or '\\', no leading '.' and no "..".
bool IsListableName(const std::u16string& name);

// A regular file as the folder holds it: its name's bytes and its creation
// time.
struct SFolderFile {
    std::string strName;
    int64_t iTime = 0;
};

// The entries a listing keeps of those files (any order): the names that
// end in `extension` and are listable, the first `max` of them in byte
// order, then newest first, equal times in name order. Answers the count.
int32_t Select(std::vector<SFolderFile> files, const char* extension, SReplayListEntry* out, int32_t max);

// Fills up to `max` entries from the regular files of `folder` whose names
// end in `extension` (bytes, as written): the first `max` in byte order of
// their names, then sorted newest first, equal times in name order. The
// creation time is the birth time where the file system keeps one, else the
// modification time. Answers the count; a missing folder lists nothing.
int32_t List(const std::string& folder, const char* extension, SReplayListEntry* out, int32_t max);

// "<folder>/<name><extension>"; empty without a folder or for a name a
// listing would not keep.
std::string PathOf(const std::string& folder, const char16_t* name, const char* extension);

// The client's replay folder (empty when there is none).
std::string ClientFolder();

} // namespace ReplayFolder
