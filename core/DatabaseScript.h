#pragma once
// The station database file made from its SQL script.

#include <cstdint>
#include <string>

// The largest script read: the shipped one is under 60 KB; every station of the shipped lists
// as INSERT lines would come to a few MB.
inline constexpr int64_t kMaxDatabaseScriptBytes = int64_t{64} << 20;

// Makes the database file `target` from the SQL script `scriptPath` (its tables, empty), in
// write-ahead log mode, built beside the target and renamed over it at the end. False with the
// reason in `error` (a script larger than kMaxDatabaseScriptBytes is refused unread); the
// target is then left as it was.
bool CreateDatabaseFromScript(const std::string& scriptPath, const std::string& target, std::string& error);

// The station database at `path` must be made from its script: the file is missing, empty
// (0 bytes) or a database that holds none of its tables.
bool DatabaseNeedsScript(const std::string& path);
