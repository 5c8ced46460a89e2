#pragma once
// The station database file made from its SQL script.

#include <string>

// Makes the database file `target` from the SQL script `scriptPath` (its tables, empty), in
// write-ahead log mode, built beside the target and renamed over it at the end. False with the
// reason in `error`; the target is then left as it was.
bool CreateDatabaseFromScript(const std::string& scriptPath, const std::string& target, std::string& error);
