#pragma once
// File look-up that ignores the case of names on disk. The asset tree and the
// data files were authored on a file system that did not tell "Kick.WAV" from
// "kick.wav"; here the exact path is tried first, and only when it does not
// exist is each component matched against its folder's listing ignoring the
// case of ASCII letters. Listings are cached per folder; a miss re-reads the
// listing once, so files created after the cache was filled are still found.
// '\\' is taken as a folder separator. Safe to call from any thread.
#include <cstdio>
#include <string>

namespace Platform {

// The path of an existing file or folder that `path` names, ignoring case.
// When several names differ only in case, an exact component wins, then the
// first in byte order. False when nothing matches.
bool ResolvePathNoCase(const std::string& path, std::string& out);

// The path to create a file at: every folder resolved as above (they must
// exist) and the file name of an existing file of that name in any case, else
// the name as given. False when a folder is missing.
bool ResolveWritePathNoCase(const std::string& path, std::string& out);

// fopen through the resolvers: read modes ("r...") need an existing file,
// other modes resolve for writing. Null when it cannot be opened.
FILE* OpenFileNoCase(const std::string& path, const char* mode);

bool FileExistsNoCase(const std::string& path);

// Drops every cached listing (tests, or after bulk changes on disk).
void ForgetDirectoryListings();

// Number of folder listings read from disk since start (tests of the cache).
unsigned long DirectoryListingReads();

} // namespace Platform
