#pragma once
// Where the client keeps per-user data, how names from outside become safe
// parts of a path, and how files are replaced without ever being left
// half-written. Paths are UTF-8 byte strings with '/' separators.
#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace Platform {

// The user's data directory: $XDG_DATA_HOME when it is an absolute path, else
// $HOME/.local/share (the home from the password database when HOME is not
// set). Missing folders of it are created (0700), since a fresh account may
// not have one yet. False when no home can be found or the folder cannot be
// made.
bool GetUserDataDirectory(std::string& out);

// A name from outside (a user name, a team name, a file name a server sent)
// reduced to a safe file-name part: ASCII letters, digits, '-', '_' and '.',
// and characters from U+00A0 up (not surrogates), are kept; everything else
// ('/', '\\', blanks, control characters, other punctuation) becomes '_'. A
// '.' that starts the name or follows another '.' also becomes '_', so "."
// and ".." never appear. An empty name gives "_". At most maxLength units.
std::u16string MakeSafeFileName(std::u16string_view name, size_t maxLength = 64);

// Writes the bytes to a new file beside `path`, flushes it to disk and renames
// it over `path`. The file gets `mode` (less the umask); 0600 files are never
// readable by others, not even for a moment. On failure `path` is unchanged
// and errno tells why.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size, mode_t mode);

// True when `path` names an existing folder (symbolic links followed).
bool IsDirectory(const std::string& path);
// Creates the last element of `path` (its parent must exist) with `mode`.
// True when it was made or already was a folder.
bool MakeDirectory(const std::string& path, mode_t mode);

} // namespace Platform
