#pragma once
// The texts of the settings file and its defaults file, each read once and kept. A read asks
// the file system first (no open): while the file has the identity, size and times it had when
// it was read, the kept text is used. A file changed less than kSettleSeconds before it was
// read is read again, since a change in the same tick of the file system's clock would leave
// its times as they were. The program's own writes and mode changes are no such change: a
// writer of the program replaces the file and hands its text over with the new file's status.

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace settingsfile {

// The largest settings or defaults file read: the shipped defaults are about 2 KB, a settings
// file with every key set to long addresses a few KB more.
inline constexpr int64_t kMaxBytes = int64_t{1} << 20;

// File systems keep times in ticks of a few milliseconds, FAT in ticks of two seconds.
inline constexpr int kSettleSeconds = 2;

// The text of the regular file at `path`, or null with the cause in `error` (a file of more
// than kMaxBytes is refused unread, with one log line that names it).
std::shared_ptr<const std::string> Read(const std::string& path, std::string& error);
// Whether the last Read of `path` refused a regular file past kMaxBytes.
bool Oversized(const std::string& path);
// The program replaced or removed the file at `path`: the next Read reads it again.
void Forget(const std::string& path);
// The program replaced the file at `path` with `text`; `status` is the new file's, taken before
// the writer let it go. Reads keep that text while the file stands as it was written.
void Remember(const std::string& path, std::string text, const struct stat& status);

// Gives the file at `path` (not through a link) read and write for its owner only, when it
// has another mode; a text kept of it stays kept. False when the mode could not be set.
bool MakePrivate(const std::string& path);

// Tests give the file's status (its times) in place of the file system's.
void SetStatusSource(std::function<int(const std::string& path, struct stat& status)> source);

}  // namespace settingsfile
