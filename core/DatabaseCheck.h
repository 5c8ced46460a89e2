#pragma once
// The start-up check of the station database reads every page of the file: tens of millions
// of instructions on each start. A check that passed leaves a stamp of the file beside it,
// "<database>-checked"; the next start checks again when the file differs from the stamp in
// device, inode, size, modification or change time, or its write-ahead log holds pages. A
// read-only program folder gets no stamp.

#include <string>

class DBUtility;

// DBUtility::CheckDatabase on `db`, connected to the file `path`, unless the file is unchanged
// since a check that passed: "" when the database can be used, else the error text (and the
// stamp is removed).
std::string CheckDatabaseWhenChanged(DBUtility& db, const std::string& path);
