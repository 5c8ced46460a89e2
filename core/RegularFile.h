#pragma once
// Reading a file that may be anything at its path (a FIFO, a device, a folder).

#include <cstdint>
#include <limits>
#include <filesystem>
#include <string>
#include <vector>

// Opens a regular file of at most `maxBytes` for reading: its descriptor (to be closed by the
// caller) and `size`, or -1 with the cause in `error`.
int OpenRegularFile(const std::string& path, int64_t maxBytes, int64_t& size, std::string& error);

// Reads a regular file whole. Anything else, or a file over `maxBytes`, is refused before a byte
// is read: opening does not wait for a writer, and nothing is read from it. On failure `error`
// gives the cause.
bool ReadRegularFile(const std::string& path, std::string& text, std::string& error,
                     int64_t maxBytes = std::numeric_limits<int64_t>::max());

// Names of the regular files of a folder that are not hidden (no leading "."), in the folder's
// order; none when the folder cannot be read. Taken before anything is changed in the folder,
// so that deleting or adding files cannot skip entries.
std::vector<std::string> VisibleFileNames(const std::filesystem::path& folder);
