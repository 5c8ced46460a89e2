#pragma once
// The texts of the settings file and its defaults file, each read once and kept. A read asks
// the file system first (no open): while the file has the identity, size and times it had when
// it was read, the kept text is used. A file changed less than kSettleSeconds before it was
// read is read again, since a change in the same tick of the file system's clock would leave
// its times as they were. Every writer of the program replaces the file (a new identity) and
// forgets its text.

#include <cstdint>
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
// The program replaced or removed the file at `path`: the next Read reads it again.
void Forget(const std::string& path);

}  // namespace settingsfile
