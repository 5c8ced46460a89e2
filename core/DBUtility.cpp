/*
 * Reads and writes an SQLite database for the rest of the program. DbValue holds one typed cell
 * and converts between integer, real, text and null. Recordset is an in-memory copy of a query's
 * rows, with a current position and the field values waiting to be written. Statement wraps one
 * prepared statement for reading row by row with bindings. DBUtility owns one connection:
 * ConnectDatabase must succeed before anything else, and recordset changes follow OpenRecord, then
 * EditRecord or AddNewRecord, SetField and UpdateRecord, which writes by rowid through a small
 * statement cache; the constructor registers each object in a process-wide set so that CloseAll
 * can close them all.
 */
#include "core/DBUtility.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "core/AppPaths.h"
#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/ProgramFolder.h"
#include "core/Runtime.h"

namespace {

// Most statements the write cache holds per connection; a ninth distinct SQL text finalizes the
// one cached first, not the one least used.
constexpr size_t statementCacheSize = 8;

// A file path as an SQLite URI that opens the file read-only and as it stands.
std::string ImmutableUri(const std::string& path)
{
    std::string uri = "file:";
    for (const char c : path) {
        // These three characters would start an escape, the query or the fragment of the URI, so
        // they are written as %XX: "a?b.db" gives "file:a%3Fb.db?immutable=1". With immutable=1
        // SQLite neither locks the file nor looks for journals.
        if (c == '%' || c == '?' || c == '#') {
            static const char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Only ASCII letters change; every other byte, non-ASCII ones included, is compared exactly as it
// stands.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Used for column names, so "Name" and "NAME" match; texts of different byte lengths never match.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

bool IsWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Lower-case words of the SQL text outside quotes, with the offset just past each word.
struct Word {
    std::string text;
    size_t end;
};

std::vector<Word> SqlWords(std::string_view sql)
{
    std::vector<Word> words;
    size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        // Quoted strings and quoted identifiers are jumped over whole, so a keyword inside them
        // never counts; an unclosed quote ends the scan. A doubled quote such as 'it''s' reads as
        // two adjacent quoted runs.
        if (c == '\'' || c == '"' || c == '[' || c == '`') {
            const char close = c == '[' ? ']' : c;
            const size_t end = sql.find(close, i + 1);
            i = end == std::string_view::npos ? sql.size() : end + 1;
            continue;
        }
        if (IsWordChar(c)) {
            size_t end = i;
            std::string word;
            while (end < sql.size() && IsWordChar(sql[end]))
                word += LowerAscii(sql[end++]);
            words.push_back({std::move(word), end});
            i = end;
            continue;
        }
        ++i;
    }
    return words;
}

// The one table a query reads, when it is a plain "select ... from Table [where/order by ...]"
// whose rows can be written back; "" otherwise.
std::string UpdatableTable(std::string_view sql)
{
    // Example: "select Name from Stations where Id = 1" gives "Stations"; "select a from main.T"
    // gives "" because of the dot after the name. A query is refused when any of the listed words
    // appears anywhere, subqueries included.
    const std::vector<Word> words = SqlWords(sql);
    if (words.empty() || words[0].text != "select")
        return {};
    size_t from = 0;
    for (size_t w = 0; w < words.size(); ++w) {
        const std::string& text = words[w].text;
        if (text == "distinct" || text == "group" || text == "union" || text == "join" ||
            text == "intersect" || text == "except")
            return {};
        // Only the first "from" counts. Word 0 is "select", so a found "from" is never at index 0
        // and 0 can mean "none".
        if (text == "from" && from == 0)
            from = w;
    }
    if (from == 0)
        return {};
    size_t i = words[from].end;
    while (i < sql.size() && IsBlank(sql[i]))
        ++i;
    if (i >= sql.size())
        return {};
    std::string table;
    const char open = sql[i];
    // Double-quoted, bracketed and backtick names are taken without their quotes; a name in single
    // quotes yields an empty table name.
    if (open == '"' || open == '[' || open == '`') {
        const char close = open == '[' ? ']' : open;
        const size_t end = sql.find(close, i + 1);
        if (end == std::string_view::npos)
            return {};
        table = std::string(sql.substr(i + 1, end - i - 1));
        i = end + 1;
    } else {
        while (i < sql.size() && IsWordChar(sql[i]))
            table += sql[i++];
    }
    while (i < sql.size() && IsBlank(sql[i]))
        ++i;
    // A comma means several tables, a bracket a table-valued function and a dot a schema prefix;
    // none of these can be written back by rowid.
    if (i < sql.size() && (sql[i] == ',' || sql[i] == '(' || sql[i] == '.'))
        return {};
    return table;
}

// Embedded double quotes are doubled, so my"t becomes "my""t" and any column or table name can sit
// in generated SQL.
std::string QuoteIdentifier(std::string_view name)
{
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    quoted += '"';
    return quoted;
}

// Only the first 160 characters, trimmed, go into log lines; " ..." marks a longer text.
std::string ShortSql(std::string_view sql)
{
    constexpr size_t limit = 160;
    std::string text(runtime::Trim(sql.substr(0, limit)));
    if (sql.size() > limit)
        text += " ...";
    return text;
}

void LogText(const std::string& text)
{
    LogList log;
    log.Log(text);
}

// Parameter indices are 1-based. An unknown kind returns SQLITE_MISUSE without binding anything.
int BindValue(sqlite3_stmt* stmt, int index, const DbValue& value)
{
    switch (value.GetKind()) {
    case DbValue::Kind::Null:
        return sqlite3_bind_null(stmt, index);
    case DbValue::Kind::Integer:
        return sqlite3_bind_int64(stmt, index, value.ToInteger());
    case DbValue::Kind::Real:
        return sqlite3_bind_double(stmt, index, value.ToNumber());
    case DbValue::Kind::Text: {
        const std::string text = value.ToText();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because text is destroyed
        // when this function returns.
        return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()),
                                 SQLITE_TRANSIENT);
    }
    }
    return SQLITE_MISUSE;
}

// Binds every parameter; the number of "?" marks and of values must agree.
int BindAll(sqlite3_stmt* stmt, const DbParams& params)
{
    // The counts must agree exactly, otherwise SQLITE_RANGE comes back before any value is bound.
    if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(params.size()))
        return SQLITE_RANGE;
    for (size_t i = 0; i < params.size(); ++i) {
        const int rc = BindValue(stmt, static_cast<int>(i) + 1, params[i]);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

DbValue ColumnValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return DbValue(static_cast<int64_t>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return DbValue(sqlite3_column_double(stmt, column));
    case SQLITE_NULL:
        return DbValue();
    default: {
        // Blobs also fall here and become text. The length comes from sqlite3_column_bytes, read
        // after sqlite3_column_text, so embedded zero bytes are kept.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return DbValue(std::string_view(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column))));
    }
    }
}

// Field returns a reference, so the null cell for a missing column or row needs static lifetime.
const DbValue nullValue;

}  // namespace

// ---- DbValue

int64_t DbValue::ToInteger() const
{
    // Real and text values go through ToNumber and StoreWhole. A value outside the whole-number
    // range is logged with at most 40 characters of its text and gives 0; null gives 0 without a
    // log line.
    if (mKind == Kind::Integer)
        return mInteger;
    int64_t whole = 0;
    if (mKind != Kind::Null && !runtime::StoreWhole(ToNumber(), whole))
        LogText("Number out of the range of a whole number, 0 taken: " + ToText().substr(0, 40));
    return whole;
}

double DbValue::ToNumber() const
{
    switch (mKind) {
    case Kind::Integer:
        return static_cast<double>(mInteger);
    case Kind::Real:
        return mReal;
    case Kind::Text:
        return runtime::LeadingNumber(mText);
    case Kind::Null:
        break;
    }
    return 0;
}

std::string DbValue::ToText() const
{
    switch (mKind) {
    case Kind::Text:
        return mText;
    case Kind::Integer:
        return std::to_string(mInteger);
    case Kind::Real: {
        char buffer[32];
        // to_chars without a format writes the shortest text that reads back as the same double:
        // 2.5 gives "2.5", 1e20 gives "1e+20".
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, mReal);
        return std::string(buffer, result.ptr);
    }
    case Kind::Null:
        break;
    }
    return {};
}

// ---- Recordset

int Recordset::ColumnIndex(std::string_view name) const
{
    // Linear, case-insensitive search; with duplicate column names the first one wins, and -1
    // means not found.
    for (size_t i = 0; i < mColumns.size(); ++i) {
        if (EqualNoCase(mColumns[i], name))
            return static_cast<int>(i);
    }
    return -1;
}

const DbValue& Recordset::Field(std::string_view name) const
{
    // While editing, pending values shadow the stored row. In AddNew mode a field not yet set
    // reads as null instead of the current row's value.
    if (mEditMode != EditMode::None) {
        for (const auto& [column, value] : mPending) {
            if (EqualNoCase(column, name))
                return value;
        }
        if (mEditMode == EditMode::AddNew)
            return nullValue;
    }
    const int column = ColumnIndex(name);
    if (column < 0 || mPosition < 0 || mPosition >= static_cast<int>(mRows.size()))
        return nullValue;
    return mRows[static_cast<size_t>(mPosition)][static_cast<size_t>(column)];
}

void Recordset::SetField(std::string_view name, DbValue value)
{
    // Outside Edit or AddNew the value is dropped with a log line.
    if (mEditMode == EditMode::None) {
        LogText("SetField without AddNew or Edit: " + std::string(name));
        return;
    }
    // Setting the same column twice keeps one entry with the latest value, so UpdateRecord never
    // names a column twice.
    for (auto& [column, pending] : mPending) {
        if (EqualNoCase(column, name)) {
            pending = std::move(value);
            return;
        }
    }
    mPending.emplace_back(std::string(name), std::move(value));
}

// ---- Statement

Statement::Statement(Statement&& other) noexcept
    : mStmt(std::exchange(other.mStmt, nullptr)), mDb(std::exchange(other.mDb, nullptr)),
      mDone(other.mDone), mFailed(other.mFailed)
{
}

// Our own statement is finalized before the other's is taken over; the other is left null, so its
// destructor has nothing to finalize.
Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(mStmt);
        mStmt = std::exchange(other.mStmt, nullptr);
        mDb = std::exchange(other.mDb, nullptr);
        mDone = other.mDone;
        mFailed = other.mFailed;
    }
    return *this;
}

Statement::~Statement() { sqlite3_finalize(mStmt); }

// Unlike ReadyToBind, this also clears the bindings and both flags, so the statement starts over
// with every parameter null.
void Statement::Reset()
{
    if (!mStmt)
        return;
    sqlite3_reset(mStmt);
    sqlite3_clear_bindings(mStmt);
    mDone = false;
    mFailed = false;
}

// A statement that ran (or runs) is reset before new bindings; the bindings stay.
bool Statement::ReadyToBind()
{
    if (!mStmt)
        return false;
    // SQLite refuses to bind to a statement that is running or has finished, so such a statement
    // is reset first; sqlite3_reset keeps earlier bindings.
    if (mDone || sqlite3_stmt_busy(mStmt)) {
        sqlite3_reset(mStmt);
        mDone = false;
    }
    return true;
}

// Each Bind returns *this for chaining, as in st.BindInteger(1, id).Bind(2, name); bind errors are
// not reported.
Statement& Statement::Bind(int index, std::nullptr_t)
{
    if (ReadyToBind())
        sqlite3_bind_null(mStmt, index);
    return *this;
}

Statement& Statement::BindInteger(int index, int64_t value)
{
    if (ReadyToBind())
        sqlite3_bind_int64(mStmt, index, value);
    return *this;
}

Statement& Statement::Bind(int index, double value)
{
    if (ReadyToBind())
        sqlite3_bind_double(mStmt, index, value);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value)
{
    if (ReadyToBind())
        sqlite3_bind_text(mStmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::Bind(int index, const DbValue& value)
{
    if (ReadyToBind())
        BindValue(mStmt, index, value);
    return *this;
}

bool Statement::Step()
{
    if (!mStmt)
        return false;
    // After the last row, the next Step starts again from the first row, so a while (st.Step())
    // loop can simply be run again.
    if (mDone) {
        sqlite3_reset(mStmt);
        mDone = false;
    }
    const int rc = sqlite3_step(mStmt);
    mFailed = false;
    if (rc == SQLITE_ROW)
        return true;
    mDone = true;
    // Any result but SQLITE_ROW or SQLITE_DONE is an error: it is logged with the SQL, the
    // statement is reset and mFailed stays set until the next Step.
    if (rc != SQLITE_DONE) {
        mFailed = true;
        LogText(std::string(sqlite3_errmsg(mDb)) + " (" + ShortSql(sqlite3_sql(mStmt)) + ")");
        sqlite3_reset(mStmt);
    }
    return false;
}

int Statement::Execute()
{
    if (!mStmt)
        return SQLITE_MISUSE;
    // Runs the statement to its end and throws away any rows. It returns 0 or SQLite's extended
    // error code, and is reset afterwards so it can run again with new bindings.
    if (mDone || sqlite3_stmt_busy(mStmt))
        sqlite3_reset(mStmt);
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(mStmt);
    int result = 0;
    if (rc != SQLITE_DONE) {
        result = sqlite3_extended_errcode(mDb);
        LogText(std::string(sqlite3_errmsg(mDb)) + " (" + ShortSql(sqlite3_sql(mStmt)) + ")");
    }
    sqlite3_reset(mStmt);
    mDone = false;
    return result;
}

int Statement::ColumnCount() const { return mStmt ? sqlite3_column_count(mStmt) : 0; }

int Statement::ColumnIndex(std::string_view name) const
{
    const int count = ColumnCount();
    for (int i = 0; i < count; ++i) {
        const char* column = sqlite3_column_name(mStmt, i);
        if (column && EqualNoCase(column, name))
            return i;
    }
    return -1;
}

bool Statement::IsNull(int column) const
{
    return !mStmt || sqlite3_column_type(mStmt, column) == SQLITE_NULL;
}

int64_t Statement::Integer(int column) const
{
    if (!mStmt)
        return 0;
    // Only integer columns are read directly; reals and texts go through DbValue, so an
    // out-of-range value is logged and gives 0 instead of being converted by SQLite.
    if (sqlite3_column_type(mStmt, column) == SQLITE_INTEGER)
        return sqlite3_column_int64(mStmt, column);
    return ColumnValue(mStmt, column).ToInteger();
}

double Statement::Number(int column) const { return mStmt ? sqlite3_column_double(mStmt, column) : 0; }

std::string_view Statement::Text(int column) const
{
    if (!mStmt)
        return {};
    // The view points into SQLite's memory and lasts only until the next Step, Reset or finalize
    // of this statement.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mStmt, column));
    if (!text)
        return {};
    return std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(mStmt, column)));
}

DbValue Statement::Value(int column) const { return mStmt ? ColumnValue(mStmt, column) : DbValue(); }

// ---- DBUtility

namespace {

// Every connection object of the process, so that the program's end can close them all.
// Never destroyed: connection objects with static lifetime end after every other static.
std::mutex& OpenLock()
{
    // The lock and the set guard each other's use: every insert, erase and walk of the set is done
    // while holding this lock.
    static auto* lock = new std::mutex;
    return *lock;
}

std::set<DBUtility*>& OpenConnections()
{
    static auto* connections = new std::set<DBUtility*>;
    return *connections;
}

}  // namespace

// Registered so that CloseAll can reach this connection.
DBUtility::DBUtility()
{
    std::lock_guard<std::mutex> hold(OpenLock());
    OpenConnections().insert(this);
}

DBUtility::~DBUtility()
{
    {
        // Unregistered first, so a CloseAll running on another thread can no longer touch this
        // object while it is being torn down.
        std::lock_guard<std::mutex> hold(OpenLock());
        OpenConnections().erase(this);
    }
    // Cached statements are finalized before closing, so the connection closes at once unless a
    // caller still holds a Statement.
    ClearCache();
    // Deferred close: statements that a caller still holds stay usable until finalized.
    sqlite3_close_v2(mDb);
}

std::string DBUtility::DefaultDatabasePath() { return paths::AppFolder() + "ICAOData.db"; }

// Returns a reason or "". Missing files pass, since stat and lstat fail for them; a FIFO or device
// at the database's name, or anything but a regular file at a companion name, is refused.
std::string DBUtility::CheckCompanionFiles(const std::string& dataBaseName)
{
    // A folder at the database's name is refused by SQLite at once, with its own reason.
    struct stat status {};
    if (::stat(dataBaseName.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
        !S_ISDIR(status.st_mode))
        return dataBaseName + ": not a regular file";
    // SQLite follows a link at the database's name and keeps the journals beside its target.
    std::string base = dataBaseName;
    // Example: "/data/x.db" linking to "/srv/x.db" has "/srv/x.db-journal", "-wal" and "-shm"
    // checked. If realpath fails, the given name is used.
    if (::lstat(dataBaseName.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        if (char* resolved = ::realpath(dataBaseName.c_str(), nullptr)) {
            base = resolved;
            std::free(resolved);
        }
    }
    // lstat does not follow links, so a link at a companion name is refused too.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::string companion = base + suffix;
        if (::lstat(companion.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
            return companion + ": not a regular file";
    }
    return {};
}

bool DBUtility::ConnectDatabase(const std::string& dataBaseName)
{
    sqlite3* db = nullptr;
    const bool readOnly = programfolder::ReadOnly();
    std::string error = CheckCompanionFiles(dataBaseName);
    int rc = SQLITE_CANTOPEN;
    // A read-only program folder opens the file through the immutable URI; otherwise it is opened
    // read-write without SQLITE_OPEN_CREATE, so a missing file fails instead of creating an empty
    // database.
    if (error.empty())
        rc = readOnly ? sqlite3_open_v2(ImmutableUri(dataBaseName).c_str(), &db,
                                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                      : sqlite3_open_v2(dataBaseName.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        // Reading the schema tells a database from any other file at once.
        rc = sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    }
    // On failure the current connection, if any, is kept untouched and only mConnectError changes.
    // SQLite can return a handle even when opening fails, so it is always closed.
    if (rc != SQLITE_OK) {
        if (error.empty())
            error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        mConnectError = error;
        // Every window and the decoders connect on their own: the user hears of one file's
        // failure once, the log has every attempt.
        const std::string text = error + ": " + dataBaseName;
        // Shared by every DBUtility object and keyed by reason plus path, so each distinct failure
        // is shown to the user once per process.
        static std::mutex shownLock;
        static std::set<std::string> shown;
        bool first = false;
        {
            std::lock_guard<std::mutex> hold(shownLock);
            first = shown.insert(text).second;
        }
        if (first)
            hooks::Messages().Show(text, MsgBoxStyle::Critical);
        else
            LogText(text);
        return false;
    }
    // Write-ahead logging lets one connection read while another writes (the file remembers
    // the mode; a database made by nimbrix-mkdb already has it).
    if (!readOnly)
        sqlite3_exec(db, "pragma journal_mode = wal", nullptr, nullptr, nullptr);
    // The old connection is closed only once the new one has proved to be a database, and its
    // cached statements are finalized first.
    ClearCache();
    sqlite3_close_v2(mDb);
    mDb = db;
    mConnectError.clear();
    return true;
}

void DBUtility::CloseAll()
{
    std::lock_guard<std::mutex> hold(OpenLock());
    for (DBUtility* connection : OpenConnections()) {
        connection->ClearCache();
        sqlite3_close_v2(connection->mDb);
        // mDb is set to null, so later calls on this object log "Database not connected" instead
        // of using a closed handle.
        connection->mDb = nullptr;
    }
}

// Uses a connection of its own, with a wait of up to 2 s for locks, and returns true only when
// SQLite reports success and the number of log frames equals the number copied back into the
// database.
bool DBUtility::CheckpointDatabase(const std::string& dataBaseName)
{
    if (!CheckCompanionFiles(dataBaseName).empty())
        return false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dataBaseName.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    int logFrames = -1;
    int copiedFrames = -1;
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copiedFrames);
    sqlite3_close_v2(db);
    // A TRUNCATE checkpoint copies the write-ahead log into the database file and empties it; a
    // partial copy returns false.
    return rc == SQLITE_OK && logFrames == copiedFrames;
}

std::string DBUtility::CheckDatabase()
{
    if (!mDb)
        return "Database not connected";
    // Every page is read once: a file cut short or damaged shows here, not report by report.
    sqlite3_stmt* stmt = nullptr;
    std::string result;
    // quick_check(1) stops at the first problem and returns one row, either "ok" or the problem's
    // text, which becomes the result.
    if (sqlite3_prepare_v2(mDb, "pragma quick_check(1)", -1, &stmt, nullptr) != SQLITE_OK) {
        result = sqlite3_errmsg(mDb);
    } else {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW)
            result = sqlite3_errmsg(mDb);
        else if (const auto* text = sqlite3_column_text(stmt, 0); text == nullptr || std::string_view(reinterpret_cast<const char*>(text)) != "ok")
            result = text == nullptr ? "damaged" : reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(stmt);
    if (!result.empty())
        return result;
    // The database must also hold these three tables and have them readable; the first missing or
    // unreadable one gives SQLite's message.
    for (const char* table : {"MeteoStations", "ShipCountry", "Fronts"}) {
        const std::string sql = std::string("select count(*) from ") + table;
        if (sqlite3_exec(mDb, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return sqlite3_errmsg(mDb);
    }
    return {};
}

std::string DBUtility::LastError() const
{
    if (!mDb)
        return "Database not connected";
    // Text only when the connection's most recent call failed; otherwise "".
    return sqlite3_errcode(mDb) == SQLITE_OK ? std::string() : std::string(sqlite3_errmsg(mDb));
}

void DBUtility::LogError(const std::string& where) const
{
    LogText((mDb ? std::string(sqlite3_errmsg(mDb)) : std::string("Database not connected")) +
            " (" + ShortSql(where) + ")");
}

void DBUtility::OpenRecord(const std::string& query, Recordset& rs) { OpenRecord(query, {}, rs); }

// The new recordset is built apart and moved into rs only on full success, so on any failure rs
// keeps what it held before.
void DBUtility::OpenRecord(const std::string& query, const DbParams& params, Recordset& rs)
{
    if (!mDb) {
        LogError(query);
        return;
    }
    Recordset result;
    result.mTable = UpdatableTable(query);
    sqlite3_stmt* stmt = nullptr;
    if (!result.mTable.empty()) {
        // The rowid rides along as the first column so that edits and deletes find their row.
        const size_t select = query.find_first_not_of(" \t\r\n");
        // Example: "select Name from Stations" becomes "select rowid, Name from Stations"; the 6
        // skips the word "select". If that fails to prepare, the plain query runs and the
        // recordset can be added to but not edited or deleted from.
        const std::string withRowId = "select rowid, " + query.substr(select + 6);
        if (sqlite3_prepare_v2(mDb, withRowId.c_str(), -1, &stmt, nullptr) == SQLITE_OK)
            result.mHasRowId = true;
        else
            stmt = nullptr;
    }
    // Reached without a statement both when the query cannot be written back and when the rowid
    // version failed to prepare.
    if (!stmt && sqlite3_prepare_v2(mDb, query.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        LogError(query);
        sqlite3_finalize(stmt);
        return;
    }
    if (BindAll(stmt, params) != SQLITE_OK) {
        LogText("Wrong parameters for the query (" + ShortSql(query) + ")");
        sqlite3_finalize(stmt);
        return;
    }
    // The rowid column 0 is kept apart in mRowIds, so mColumns and each row list only the query's
    // own columns.
    const int first = result.mHasRowId ? 1 : 0;
    const int count = sqlite3_column_count(stmt);
    for (int i = first; i < count; ++i)
        result.mColumns.emplace_back(sqlite3_column_name(stmt, i));
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<DbValue> row;
        row.reserve(static_cast<size_t>(count - first));
        for (int i = first; i < count; ++i)
            row.push_back(ColumnValue(stmt, i));
        result.mRows.push_back(std::move(row));
        if (result.mHasRowId)
            result.mRowIds.push_back(sqlite3_column_int64(stmt, 0));
    }
    // An error part-way through the rows drops everything read so far.
    if (rc != SQLITE_DONE) {
        LogError(query);
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_finalize(stmt);
    // Position 0 is the first row, and also the position of an empty recordset.
    result.mOpen = true;
    result.mPosition = 0;
    rs = std::move(result);
}

// Editing needs a current row and its rowid; values set in an earlier, unwritten edit are
// discarded.
void DBUtility::EditRecord(Recordset& rs)
{
    if (!rs.mOpen || rs.EndOfFile() || rs.mPosition < 0 || !rs.mHasRowId) {
        LogText("EditRecord: no current record that can be written");
        return;
    }
    rs.mEditMode = Recordset::EditMode::Edit;
    rs.mPending.clear();
}

// Adding needs only a table name, not rowids, so a recordset whose rowid query failed can still
// take new records.
void DBUtility::AddNewRecord(Recordset& rs)
{
    if (!rs.mOpen || rs.mTable.empty()) {
        LogText("AddNewRecord: no recordset that can be written");
        return;
    }
    rs.mEditMode = Recordset::EditMode::AddNew;
    rs.mPending.clear();
}

sqlite3_stmt* DBUtility::CachedStatement(const std::string& sql)
{
    // Looked up by exact SQL text; a reused statement is reset and its bindings cleared, so it
    // runs as if freshly prepared.
    for (auto& [text, stmt] : mCache) {
        if (text == sql) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            return stmt;
        }
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(mDb, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    // The front entry is the oldest one inserted, and it is finalized before its slot is dropped.
    if (mCache.size() >= statementCacheSize) {
        sqlite3_finalize(mCache.front().second);
        mCache.erase(mCache.begin());
    }
    mCache.emplace_back(sql, stmt);
    return stmt;
}

// Must run before mDb is closed or replaced, because the cached statements belong to that
// connection.
void DBUtility::ClearCache()
{
    for (auto& entry : mCache)
        sqlite3_finalize(entry.second);
    mCache.clear();
}

int16_t DBUtility::UpdateRecord(Recordset& rs)
{
    // Mode and pending values are taken out first, so the recordset leaves edit mode whatever
    // happens; a failed write loses the values that were set.
    const Recordset::EditMode mode = rs.mEditMode;
    rs.mEditMode = Recordset::EditMode::None;
    std::vector<std::pair<std::string, DbValue>> pending = std::move(rs.mPending);
    rs.mPending.clear();
    if (mode == Recordset::EditMode::None || !mDb) {
        LogText("UpdateRecord without AddNew or Edit");
        return SQLITE_MISUSE;
    }

    std::string sql;
    if (mode == Recordset::EditMode::AddNew) {
        // AddNew with no field set inserts a row made only of default values.
        if (pending.empty()) {
            sql = "insert into " + QuoteIdentifier(rs.mTable) + " default values";
        } else {
            std::string names;
            std::string marks;
            for (const auto& field : pending) {
                names += (names.empty() ? "" : ", ") + QuoteIdentifier(field.first);
                marks += marks.empty() ? "?" : ", ?";
            }
            sql = "insert into " + QuoteIdentifier(rs.mTable) + " (" + names + ") values (" + marks + ")";
        }
    } else {
        // Edit with no field set writes nothing and reports success.
        if (pending.empty())
            return 0;
        std::string assignments;
        for (const auto& field : pending)
            assignments += (assignments.empty() ? "" : ", ") + QuoteIdentifier(field.first) + " = ?";
        sql = "update " + QuoteIdentifier(rs.mTable) + " set " + assignments + " where rowid = ?";
    }

    // Example: pending Name and Height in Edit give update "T" set "Name" = ?, "Height" = ? where
    // rowid = ?, with the rowid bound at index 3. The same fields in the same order produce the
    // same text and so reuse the cached statement.
    sqlite3_stmt* stmt = CachedStatement(sql);
    if (!stmt) {
        LogError(sql);
        return static_cast<int16_t>(sqlite3_extended_errcode(mDb));
    }
    int index = 1;
    for (const auto& field : pending)
        BindValue(stmt, index++, field.second);
    // Edit mode was only entered through EditRecord, which required a current row with a rowid,
    // and every move ends edit mode, so this index is in range.
    const auto position = static_cast<size_t>(rs.mPosition);
    if (mode == Recordset::EditMode::Edit)
        sqlite3_bind_int64(stmt, index, rs.mRowIds[position]);
    const int rc = sqlite3_step(stmt);
    // The statement is reset on failure too, so the cached entry stays usable. The extended code
    // is returned as int16_t.
    if (rc != SQLITE_DONE) {
        const auto error = static_cast<int16_t>(sqlite3_extended_errcode(mDb));
        LogError(sql);
        sqlite3_reset(stmt);
        return error;
    }
    sqlite3_reset(stmt);

    // Keep the recordset in step: an edited record shows its new values, a new one is appended.
    if (mode == Recordset::EditMode::Edit) {
        // Pending names that are not among the query's columns are written to the table but not
        // shown in the recordset.
        for (auto& [name, value] : pending) {
            const int column = rs.ColumnIndex(name);
            if (column >= 0)
                rs.mRows[position][static_cast<size_t>(column)] = std::move(value);
        }
    } else {
        // Columns not set stay null here even when the table gave them defaults.
        std::vector<DbValue> row(rs.mColumns.size());
        for (auto& [name, value] : pending) {
            const int column = rs.ColumnIndex(name);
            if (column >= 0)
                row[static_cast<size_t>(column)] = std::move(value);
        }
        // An empty recordset was at its end; it stays there, past the appended record.
        if (rs.mPosition >= static_cast<int>(rs.mRows.size()))
            ++rs.mPosition;
        // Example: an empty recordset at position 0 moves to 1 before the push, and with one row
        // it is still past the end.
        rs.mRows.push_back(std::move(row));
        if (rs.mHasRowId)
            rs.mRowIds.push_back(sqlite3_last_insert_rowid(mDb));
    }
    return 0;
}

void DBUtility::DeleteRecord(Recordset& rs)
{
    rs.mEditMode = Recordset::EditMode::None;
    if (!rs.mOpen || rs.EndOfFile() || rs.mPosition < 0 || !rs.mHasRowId || !mDb) {
        LogText("DeleteRecord: no current record that can be deleted");
        return;
    }
    const auto position = static_cast<size_t>(rs.mPosition);
    const std::string sql = "delete from " + QuoteIdentifier(rs.mTable) + " where rowid = ?";
    // A failed delete leaves the recordset as it was.
    if (Exec(sql, {DbValue(rs.mRowIds[position])}) != 0)
        return;
    // The position is unchanged, so it now points to the following record, or to the end after
    // deleting the last one.
    rs.mRows.erase(rs.mRows.begin() + static_cast<std::ptrdiff_t>(position));
    rs.mRowIds.erase(rs.mRowIds.begin() + static_cast<std::ptrdiff_t>(position));
}

// A closed recordset counts as empty.
int32_t DBUtility::GetRecordCount(Recordset& rs) { return rs.mOpen ? rs.RecordCount() : 0; }

void DBUtility::MoveNextRecord(Recordset& rs)
{
    rs.mEditMode = Recordset::EditMode::None;
    if (rs.EndOfFile()) {
        LogText("MoveNextRecord: no current record");
        return;
    }
    // Any move ends edit mode, so values set and not written are abandoned.
    ++rs.mPosition;
}

void DBUtility::MovePrevRecord(Recordset& rs)
{
    rs.mEditMode = Recordset::EditMode::None;
    if (!rs.mOpen || rs.mPosition < 0 || rs.mRows.empty()) {
        LogText("MovePrevRecord: no current record");
        return;
    }
    // From the first row this goes to -1, before the first row, where Field gives null; a further
    // move back is refused.
    --rs.mPosition;
}

// Always returns to the first row, whatever the current position.
void DBUtility::MoveFirstRecord(Recordset& rs)
{
    rs.mEditMode = Recordset::EditMode::None;
    if (!rs.mOpen || rs.mRows.empty()) {
        LogText("MoveFirstRecord: no current record");
        return;
    }
    rs.mPosition = 0;
}

// Goes to the last row, size - 1.
void DBUtility::MoveLastRecord(Recordset& rs)
{
    rs.mEditMode = Recordset::EditMode::None;
    if (!rs.mOpen || rs.mRows.empty()) {
        LogText("MoveLastRecord: no current record");
        return;
    }
    rs.mPosition = static_cast<int>(rs.mRows.size()) - 1;
}

int DBUtility::Exec(const std::string& sql, const DbParams& params)
{
    if (!mDb) {
        LogError(sql);
        return SQLITE_MISUSE;
    }
    // Without parameters the text may hold several statements, run in order up to the first
    // that fails.
    const char* next = sql.c_str();
    const char* end = next + sql.size();
    // Example: "begin; insert ...; commit" runs three statements. Statements before a failing one
    // keep their effect; nothing is rolled back here.
    while (next < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(mDb, next, static_cast<int>(end - next), &stmt, &tail) != SQLITE_OK) {
            const int error = sqlite3_extended_errcode(mDb);
            LogError(next);
            return error;
        }
        if (!stmt)  // only blanks or comments were left
            break;
        // Without parameters, a statement that has "?" marks fails here through BindAll, with
        // SQLITE_RANGE.
        const int bound = params.empty() && sqlite3_bind_parameter_count(stmt) == 0
                              ? SQLITE_OK
                              : BindAll(stmt, params);
        if (bound != SQLITE_OK) {
            LogText("Wrong parameters for the statement (" + ShortSql(sqlite3_sql(stmt)) + ")");
            sqlite3_finalize(stmt);
            return SQLITE_RANGE;
        }
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) {
            const int error = sqlite3_extended_errcode(mDb);
            LogError(sqlite3_sql(stmt));
            sqlite3_finalize(stmt);
            return error;
        }
        sqlite3_finalize(stmt);
        // With parameters only the first statement runs; the rest of the text is ignored.
        if (!params.empty())
            break;
        next = tail;
    }
    return 0;
}

// Both overloads are Exec under another name.
int DBUtility::Query(const std::string& sql) { return Exec(sql, {}); }

int DBUtility::Query(const std::string& sql, const DbParams& params) { return Exec(sql, params); }

Statement DBUtility::Prepare(const std::string& sql)
{
    if (!mDb) {
        LogError(sql);
        // A failed prepare returns an empty Statement, whose calls give false, 0 or empty values.
        return {};
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(mDb, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        LogError(sql);
        sqlite3_finalize(stmt);
        return {};
    }
    return Statement(stmt, mDb);
}

// A plain begin takes no lock until the first read or write.
bool DBUtility::BeginTrans() { return Exec("begin", {}) == 0; }

bool DBUtility::BeginImmediate(int waitMilliseconds)
{
    if (!mDb)
        return false;
    // A statement of this connection left on a row keeps its read snapshot open; once another
    // connection has written, no write can start on that old snapshot and every attempt fails
    // at once with "database is locked". Such reads are over: they are ended first.
    for (sqlite3_stmt* stmt = sqlite3_next_stmt(mDb, nullptr); stmt; stmt = sqlite3_next_stmt(mDb, stmt)) {
        if (sqlite3_stmt_busy(stmt))
            sqlite3_reset(stmt);
    }
    // The wait tries again every few milliseconds until its end. SQLite's own wait sleeps up
    // to 100 ms between tries: a writer that stores again and again leaves the file free only
    // for moments between its stores, which such tries keep missing.
    struct Wait {
        std::chrono::steady_clock::time_point end;
    } wait{std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds)};
    // Example: a wait of 300 ms allows about 150 tries 2 ms apart. A wait of 0 or less ends at the
    // first busy call, and begin fails at once.
    sqlite3_busy_handler(
        mDb,
        [](void* data, int) {
            if (std::chrono::steady_clock::now() >= static_cast<Wait*>(data)->end)
                return 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return 1;
        },
        &wait);
    const bool begun = Exec("begin immediate", {}) == 0;
    // This installs SQLite's own handler again, so none keeps the pointer to wait, which lives on
    // this stack frame.
    sqlite3_busy_timeout(mDb, 5000);
    return begun;
}

// A failed commit returns false, and the log has SQLite's reason.
bool DBUtility::CommitTrans() { return Exec("commit", {}) == 0; }

bool DBUtility::Rollback()
{
    // Only what began is ended: a write that could not begin, or one SQLite already rolled back
    // (a failed commit), leaves nothing open.
    if (mDb && sqlite3_get_autocommit(mDb) != 0)
        return true;
    // Without a connection this reaches Exec, which logs it and returns false.
    return Exec("rollback", {}) == 0;
}
