#pragma once
// The station database (SQLite file ICAOData.db in the program folder) behind a small set of
// record operations. Every value from outside goes in as a bound parameter ("?" in the SQL
// text), never pasted into the SQL. Each owner keeps its own DBUtility connected for its
// lifetime; several connections to one file see each other's writes.
//
// Record operations swallow their errors as callers expect (they test the recordset instead),
// but the database's error text goes to the diagnostic log.

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One field value: Null, a whole number, a floating-point number or a text.
class DbValue {
public:
    enum class Kind { Null, Integer, Real, Text };

    DbValue() = default;
    DbValue(std::nullptr_t) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    DbValue(T value) : mKind(Kind::Integer), mInteger(static_cast<int64_t>(value)) {}
    DbValue(double value) : mKind(Kind::Real), mReal(value) {}
    DbValue(float value) : mKind(Kind::Real), mReal(value) {}
    DbValue(std::string value) : mKind(Kind::Text), mText(std::move(value)) {}
    DbValue(std::string_view value) : mKind(Kind::Text), mText(value) {}
    DbValue(const char* value) : mKind(Kind::Text), mText(value) {}

    Kind GetKind() const { return mKind; }
    bool IsNull() const { return mKind == Kind::Null; }
    // A number as a whole number (rounded half to even), a text by its leading number, Null 0.
    int64_t ToInteger() const;
    // A number; a text by its leading number; Null 0.
    double ToNumber() const;
    // A text as it is; a whole number in decimal; a real number in its shortest form; Null "".
    std::string ToText() const;

    bool operator==(const DbValue& other) const = default;

private:
    Kind mKind = Kind::Null;
    int64_t mInteger = 0;
    double mReal = 0;
    std::string mText;
};

using DbParams = std::vector<DbValue>;

// Result of a query with a current record, opened by DBUtility::OpenRecord. A default-made
// recordset is unset (no query result). Field names compare case-insensitively.
class Recordset {
public:
    bool IsOpen() const { return mOpen; }
    explicit operator bool() const { return mOpen; }
    // Past the last record (also when there is none) / before the first.
    bool EndOfFile() const { return !mOpen || mPosition >= static_cast<int>(mRows.size()); }
    bool BeginOfFile() const { return !mOpen || mPosition < 0 || mRows.empty(); }
    int RecordCount() const { return static_cast<int>(mRows.size()); }
    int AbsolutePosition() const { return mPosition; }
    const std::vector<std::string>& Columns() const { return mColumns; }

    // Value of a column of the current record; Null without a current record or for an unknown
    // column. During AddNew/Edit a value set by SetField is returned.
    const DbValue& Field(std::string_view name) const;
    // Sets a column of the record being added or edited (after AddNewRecord or EditRecord).
    void SetField(std::string_view name, DbValue value);

private:
    friend class DBUtility;
    enum class EditMode { None, Edit, AddNew };

    int ColumnIndex(std::string_view name) const;

    bool mOpen = false;
    std::string mTable;                   // table that AddNew/Edit/Delete write to
    bool mHasRowId = false;               // mRows carry their rowid in mRowIds
    std::vector<std::string> mColumns;
    std::vector<std::vector<DbValue>> mRows;
    std::vector<int64_t> mRowIds;
    int mPosition = 0;
    EditMode mEditMode = EditMode::None;
    std::vector<std::pair<std::string, DbValue>> mPending;  // fields set since AddNew/Edit
};

// A prepared statement that its owner keeps and runs again with new bindings: the fast path
// for look-ups repeated per report. Moving is allowed, copying is not.
class Statement {
public:
    Statement() = default;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    bool IsValid() const { return mStmt != nullptr; }
    // Ends the last run and clears the bindings.
    void Reset();
    // Parameters are numbered from 1 in the order of the "?" marks.
    Statement& Bind(int index, std::nullptr_t);
    template <std::integral T>
    Statement& Bind(int index, T value)
    {
        return BindInteger(index, static_cast<int64_t>(value));
    }
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view value);  // the text is copied
    Statement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const DbValue& value);

    // Moves to the next result row: true while there is one; false at the end or on an error
    // (logged). The first Step after Reset or binding starts the run.
    bool Step();
    // The last Step ended on an error (a damaged or locked file), not at the end of the rows.
    bool Failed() const { return mFailed; }
    // Runs a statement without result rows to its end; 0 or the database's error number.
    int Execute();

    // Columns of the current row, numbered from 0. Texts stay valid until the next Step/Reset.
    int ColumnCount() const;
    int ColumnIndex(std::string_view name) const;  // -1 when unknown (case-insensitive)
    bool IsNull(int column) const;
    int64_t Integer(int column) const;
    double Number(int column) const;
    std::string_view Text(int column) const;
    DbValue Value(int column) const;

private:
    friend class DBUtility;
    Statement& BindInteger(int index, int64_t value);
    bool ReadyToBind();
    Statement(sqlite3_stmt* stmt, sqlite3* db) : mStmt(stmt), mDb(db) {}
    sqlite3_stmt* mStmt = nullptr;
    sqlite3* mDb = nullptr;
    bool mDone = false;  // the run reached its end; the next Step starts again
    bool mFailed = false;
};

class DBUtility {
public:
    DBUtility();
    ~DBUtility();
    DBUtility(const DBUtility&) = delete;
    DBUtility& operator=(const DBUtility&) = delete;

    // Program folder + "ICAOData.db".
    static std::string DefaultDatabasePath();
    // The database file and the names SQLite opens beside it ("-journal", "-wal", "-shm"): ""
    // when each is a regular file or missing, else "<name>: not a regular file". A FIFO at a
    // journal's name would hold the first read for ever, a link would be written through.
    static std::string CheckCompanionFiles(const std::string& dataBaseName);

    // Opens an existing database file, shared and writable; never creates one. On failure (a
    // companion file refused by CheckCompanionFiles included) a critical message shows the
    // error text, the object keeps its former connection (none the first time) and false is
    // returned.
    bool ConnectDatabase(const std::string& dataBaseName);
    bool IsConnected() const { return mDb != nullptr; }
    // The database's error text of the last ConnectDatabase that failed; "" after one that
    // succeeded.
    const std::string& ConnectError() const { return mConnectError; }

    // Copies everything the write-ahead log holds into the database file and empties the log,
    // so the file alone is whole (run at the program's end). False when the file cannot be
    // opened (or a companion is refused) or other connections still read.
    static bool CheckpointDatabase(const std::string& dataBaseName);
    // Closes the connection of every DBUtility object (the program's end): their later record
    // operations fail and are logged as without a connection.
    static void CloseAll();

    // Runs the query and makes `rs` its result, at the first record. On failure (malformed
    // query, no connection) `rs` is left as it was and the error is logged.
    void OpenRecord(const std::string& query, Recordset& rs);
    void OpenRecord(const std::string& query, const DbParams& params, Recordset& rs);

    // Starts editing the current record / a new record; SetField then UpdateRecord.
    void EditRecord(Recordset& rs);
    void AddNewRecord(Recordset& rs);
    // Stores the edited or new record: 0, or the database's error number (also logged).
    int16_t UpdateRecord(Recordset& rs);
    // Deletes the current record from its table; it leaves the recordset, and the record after
    // it becomes current.
    void DeleteRecord(Recordset& rs);
    int32_t GetRecordCount(Recordset& rs);
    void MoveNextRecord(Recordset& rs);
    void MovePrevRecord(Recordset& rs);
    void MoveFirstRecord(Recordset& rs);
    void MoveLastRecord(Recordset& rs);

    // Runs a statement without result rows; errors are logged. Returns 0 or the error number.
    int Query(const std::string& sql);
    int Query(const std::string& sql, const DbParams& params);

    // A statement kept by the caller and run again with new bindings. Invalid (IsValid false)
    // when the SQL does not prepare; the error is logged. It must not outlive this object.
    Statement Prepare(const std::string& sql);

    // Transactions: many stores inside one are much faster and land together.
    bool BeginTrans();
    // A write transaction from its start: a second writer waits (up to waitMilliseconds, trying
    // again every few milliseconds) until the first has committed, so a check made inside it
    // still holds when the writes come. Statements of this connection still on a row are reset
    // first (their reads are over).
    bool BeginImmediate(int waitMilliseconds);
    bool CommitTrans();
    // Ends the open transaction without its writes; true at once when none is open.
    bool Rollback();

    // Reads the whole file once (quick check) and the tables MeteoStations, ShipCountry and
    // Fronts: "" when the database can be used, else the database's error text.
    std::string CheckDatabase();

    // The database's last error text ("" when connected without error).
    std::string LastError() const;

private:
    void LogError(const std::string& where) const;
    int Exec(const std::string& sql, const DbParams& params);
    // Prepared statements of the record stores, kept for reuse (a table import stores the same
    // INSERT thousands of times).
    sqlite3_stmt* CachedStatement(const std::string& sql);
    void ClearCache();

    sqlite3* mDb = nullptr;
    std::string mConnectError;
    std::vector<std::pair<std::string, sqlite3_stmt*>> mCache;
};
