#include "decoder/MeteoDecode.h"

#include "decoder/ResultRows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/Hooks.h"
#include "core/Language.h"
#include "core/LogList.h"
#include "core/RegularFile.h"
#include "core/Runtime.h"
#include "decoder/FrontsDecoder.h"
#include "decoder/MetarDecoder.h"
#include "decoder/StationLookup.h"
#include "decoder/SynopDecoder.h"
#include "decoder/records/ResultTables.h"

namespace {

// Last path component: only "/" separates folders ("\\" is a character of a Linux name).
std::string FileNameOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The reject file's name without ".Wrong": the input's name, cut to leave room in a
// 255-byte name, and a hash of the input's folder, so that inputs of the same name in
// different folders keep their own rejects.
std::string RejectFileName(const std::string& path)
{
    std::string name = FileNameOf(path);
    constexpr size_t kMaxNameBytes = 200;
    if (name.size() > kMaxNameBytes) {
        size_t cut = kMaxNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;  // not inside a UTF-8 character
        name.resize(cut);
    }
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(path, error).lexically_normal().parent_path();
    uint64_t hash = 0xcbf29ce484222325;
    for (const char c : folder.string()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3;
    }
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<uint32_t>(hash ^ (hash >> 32)));
    return name + "-" + hex;
}

// Each byte as the reader wants it: upper case, control characters (SOH, NUL, ...) and tabs
// as blanks; CR and LF stay, the two line ends for the split into lines.
constexpr std::array<char, 256> kPreparedBytes = [] {
    std::array<char, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        char c = static_cast<char>(byte);
        if (byte >= 'a' && byte <= 'z')
            c = static_cast<char>(byte - 'a' + 'A');
        else if (byte < 0x20 && byte != '\r' && byte != '\n')
            c = ' ';
        table[static_cast<size_t>(byte)] = c;
    }
    return table;
}();

// True when all eight bytes lie in 0x20..0x60, which preparing leaves as they are (no lower
// case letter, control character or byte above ASCII).
bool IsPlainWord(uint64_t word)
{
    constexpr uint64_t kOnes = 0x0101010101010101;
    constexpr uint64_t kHighs = 0x8080808080808080;
    const uint64_t below = (word - kOnes * 0x20) & ~word & kHighs;
    const uint64_t above = ((word + kOnes * (0x7F - 0x60)) | word) & kHighs;
    return (below | above) == 0;
}

// Splits a text into its lines, which may end in CR LF, CR or a bare LF alike. The text may
// come in pieces that each end after a whole line end (see FileLines).
class LineSplitter {
public:
    bool AtEnd() const { return mRest.empty(); }
    // Bytes of the piece taken so far.
    size_t Offset() const { return mOffset; }
    // Goes on with the next piece; a lone CR that ended the last piece is still known, so that
    // a "CR CR LF" split between pieces reads as in one text. lineStarted: the piece starts in
    // the middle of a line, whose first bytes were passed over.
    void Continue(std::string_view piece, bool lineStarted)
    {
        mRest = piece;
        mOffset = 0;
        mLfKnown = false;
        mEndedByLoneCr = mEndedByLoneCr && !lineStarted;
    }
    // The raw text of the next line, its line end consumed. sameLine: it is the empty piece
    // between the CR and the CR LF of a "CR CR LF" line end.
    std::string_view Next(bool& sameLine)
    {
        sameLine = mEndedByLoneCr && mRest.starts_with("\r\n");
        // The next LF is searched once for all the lines before it that end in a lone CR.
        if (!mLfKnown || (mLf != std::string_view::npos && mLf < mOffset)) {
            const void* found = std::memchr(mRest.data(), '\n', mRest.size());
            mLf = found == nullptr ? std::string_view::npos
                                   : mOffset + static_cast<size_t>(static_cast<const char*>(found) - mRest.data());
            mLfKnown = true;
        }
        const size_t limit = mLf == std::string_view::npos ? mRest.size() : mLf - mOffset;
        const void* cr = std::memchr(mRest.data(), '\r', limit);
        const size_t end = cr != nullptr ? static_cast<size_t>(static_cast<const char*>(cr) - mRest.data()) : limit;
        std::string_view raw = mRest.substr(0, end);
        mEndedByLoneCr = false;
        size_t next = end;
        if (end < mRest.size()) {
            next = end + 1;
            if (mRest[end] == '\r' && next < mRest.size() && mRest[next] == '\n')
                ++next;
            else
                mEndedByLoneCr = mRest[end] == '\r';
        }
        mRest.remove_prefix(next);
        mOffset += next;
        return raw;
    }

private:
    std::string_view mRest;
    size_t mOffset = 0;                   // of mRest in the piece
    size_t mLf = std::string_view::npos;  // offset of the next LF in the piece
    bool mLfKnown = false;
    bool mEndedByLoneCr = false;
};

// The lines of an open bulletin file, read a piece at a time: the file's text is never held
// whole, only the piece of whole lines being read and the start of the line after it. A line
// longer than a piece is passed over, its length counted.
class FileLines {
public:
    // A piece holds every line a run reads whole.
    static constexpr size_t kPieceBytes = MeteoDecode::kReadPieceBytes;
    static_assert(kPieceBytes > MeteoDecode::kMaxLineLength);

    // Reads at most `size` bytes (the file's size when it was opened); closes the descriptor.
    FileLines(int descriptor, int64_t size)
        : mDescriptor(descriptor), mUnread(size),
          mBuffer(std::make_unique_for_overwrite<char[]>(kPieceBytes))
    {}
    ~FileLines() { ::close(mDescriptor); }
    FileLines(const FileLines&) = delete;
    FileLines& operator=(const FileLines&) = delete;

    bool AtEnd() { return mSplitter.AtEnd() && !NextPiece(); }
    // The raw text of the next line (see LineSplitter::Next) and the length of the whole line,
    // which is more than the text for a line longer than a piece.
    std::string_view Next(bool& sameLine, size_t& length)
    {
        const std::string_view raw = mSplitter.Next(sameLine);
        length = raw.size() + std::exchange(mPassedOver, 0);
        return raw;
    }
    // Bytes of the file taken so far.
    int64_t Position() const { return mBufferStart + static_cast<int64_t>(mSplitter.Offset()); }
    // Why reading stopped before the file's end; empty otherwise.
    const std::string& Error() const { return mError; }

private:
    // Bytes at the start of the buffer up to and including the last line end whose kind is
    // known: an LF, or a CR followed by anything but an LF. 0 when there is none.
    static size_t WholeLines(const char* bytes, size_t size)
    {
        if (const void* lf = ::memrchr(bytes, '\n', size))
            return static_cast<size_t>(static_cast<const char*>(lf) - bytes) + 1;
        if (size < 2)
            return 0;
        const void* cr = ::memrchr(bytes, '\r', size - 1);
        return cr == nullptr ? 0 : static_cast<size_t>(static_cast<const char*>(cr) - bytes) + 1;
    }

    // Fills the buffer after the bytes it keeps; false at the end of the file.
    bool Fill()
    {
        while (mFilled < kPieceBytes && mUnread > 0) {
            const size_t want = static_cast<size_t>(
                std::min<int64_t>(mUnread, static_cast<int64_t>(kPieceBytes - mFilled)));
            const ssize_t got = ::read(mDescriptor, mBuffer.get() + mFilled, want);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                if (got < 0)
                    mError = std::strerror(errno);
                mUnread = 0;  // an error, or the file was cut while it was read
                break;
            }
            mFilled += static_cast<size_t>(got);
            mUnread -= got;
        }
        return mUnread > 0;
    }

    // Hands the splitter the next piece of whole lines; false at the end of the file.
    [[gnu::noinline]] bool NextPiece()
    {
        // The start of the line after the last piece moves to the front.
        const size_t kept = mFilled - mPiece;
        std::memmove(mBuffer.get(), mBuffer.get() + mPiece, kept);
        mBufferStart += static_cast<int64_t>(mPiece);
        mFilled = kept;
        mPiece = 0;
        mSplitter.Continue({}, false);
        bool lineStarted = false;
        for (;;) {
            const bool more = Fill();
            if (mFilled == 0)
                return false;
            mPiece = more ? WholeLines(mBuffer.get(), mFilled) : mFilled;
            if (mPiece > 0)
                break;
            // A full buffer of one line: its bytes are counted and dropped, but for the last,
            // which may be a CR that its LF follows.
            const size_t dropped = mFilled - 1;
            mPassedOver += dropped;
            mBufferStart += static_cast<int64_t>(dropped);
            mBuffer[0] = mBuffer[dropped];
            mFilled = 1;
            lineStarted = true;
        }
        mSplitter.Continue(std::string_view(mBuffer.get(), mPiece), lineStarted);
        return true;
    }

    const int mDescriptor;
    int64_t mUnread;
    std::unique_ptr<char[]> mBuffer;
    size_t mFilled = 0;        // bytes in the buffer
    size_t mPiece = 0;         // bytes of the buffer the splitter reads
    int64_t mBufferStart = 0;  // the buffer's offset in the file
    size_t mPassedOver = 0;    // bytes of the next line that were dropped
    std::string mError;
    LineSplitter mSplitter;
};

// A raw line of a file (no CR or LF in it) as the reader wants it: upper case, control
// characters as blanks, bytes that are not UTF-8 read as Latin-1.
void TakeLine(std::string_view raw, std::string& line)
{
    line.resize(raw.size());
    char* out = line.data();
    const char* in = raw.data();
    size_t i = 0;
    bool high = false;
    for (; i + 8 <= raw.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, in + i, 8);
        if (IsPlainWord(word)) {
            std::memcpy(out + i, &word, 8);
            continue;
        }
        for (size_t k = i; k < i + 8; ++k) {
            const auto byte = static_cast<unsigned char>(in[k]);
            high |= byte >= 0x80;
            out[k] = kPreparedBytes[byte];
        }
    }
    for (; i < raw.size(); ++i) {
        const auto byte = static_cast<unsigned char>(in[i]);
        high |= byte >= 0x80;
        out[i] = kPreparedBytes[byte];
    }
    if (high)
        line = runtime::ToValidUtf8(line);
}

// An input line as the reader wants it: upper case, control characters as blanks, bytes
// that are not UTF-8 read as Latin-1.
void PrepareLine(std::string_view raw, std::string& line)
{
    TakeLine(raw, line);
    // A CR or LF inside a typed message is a control character like the others.
    for (char& c : line) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
}

// The first blank in [from, end); end when there is none. Eight bytes are tested at a time,
// which is cheaper than a library search over a short group.
const char* FindBlank(const char* from, const char* end)
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kOnes = 0x0101010101010101;
        constexpr uint64_t kHighs = 0x8080808080808080;
        while (end - from >= 8) {
            uint64_t word = 0;
            std::memcpy(&word, from, 8);
            word ^= kOnes * ' ';
            // The lowest flagged byte is the first blank.
            const uint64_t blanks = (word - kOnes) & ~word & kHighs;
            if (blanks != 0)
                return from + std::countr_zero(blanks) / 8;
            from += 8;
        }
    }
    while (from != end && *from != ' ')
        ++from;
    return from;
}

// Tells the table readers that the run filled (and first emptied) its table.
void NotifyRunKind(uint8_t runKind)
{
    if (runKind == 1)
        results::NotifyChanged(results::TableKind::Synop);
    else if (runKind == 2)
        results::NotifyChanged(results::TableKind::Metar);
}

}  // namespace

MeteoDecode::MeteoDecode()
{
    Create(DBUtility::DefaultDatabasePath());
}

MeteoDecode::MeteoDecode(const std::string& databasePath)
{
    Create(databasePath);
}

MeteoDecode::~MeteoDecode() = default;

void MeteoDecode::Create(const std::string& databasePath)
{
    mLog = std::make_unique<LogList>();
    mDb = std::make_unique<DBUtility>();
    // A failing connection is shown by the database layer; the look-ups then find nothing.
    mDb->ConnectDatabase(databasePath);
    mLookup = std::make_unique<StationLookup>(*mDb, *mLog);
    mContext = std::make_unique<DecodeContext>(*mLog, *mLookup);
    mContext->MaxMessages = ReadMaxMessages();
    mContext->Items.assign(1, std::string_view());
    mSynop = std::make_unique<SynopDecoder>(*mContext);
    mMetar = std::make_unique<MetarDecoder>(*mContext);
    mFronts = std::make_unique<FrontsDecoder>(*mContext, *mDb);
    MessageDispatch& dispatch = *this;
    mReader = std::make_unique<BulletinReader>(*mContext, dispatch);
}

void MeteoDecode::SetMaxMessages(int32_t maxMessages)
{
    mContext->MaxMessages = ClampMaxMessages(maxMessages);
}

int32_t MeteoDecode::MessageCount() const
{
    return mReader->MessageCount;
}

void MeteoDecode::ResetFrontsTable()
{
    mFronts->ResetFrontsTable();
}

std::string MeteoDecode::GetCountryByStation(const std::string& station)
{
    return mLookup->GetCountryByStation(station);
}

std::string MeteoDecode::GetStationByWMOIndex(int32_t wmoIndex, StationValue& latPosition,
                                              StationValue& longPosition, StationValue& quadrant)
{
    return mLookup->GetStationByWMOIndex(wmoIndex, latPosition, longPosition, quadrant);
}

std::string MeteoDecode::GetIcaoNameByStation(const std::string& station)
{
    return mLookup->GetIcaoNameByStation(station);
}

std::string MeteoDecode::GetStationByIcaoName(const std::string& icaoName)
{
    return mLookup->GetStationByIcaoName(icaoName);
}

int32_t MeteoDecode::GetICAOIdByStation(const std::string& station)
{
    return mLookup->GetICAOIdByStation(station);
}

void MeteoDecode::GetWMOList(const std::string& country, std::vector<std::string>& list)
{
    mLookup->GetWMOList(country, list);
}

std::string MeteoDecode::ComposeWeatherField(int32_t field)
{
    return mMetar->ComposeWeatherField(field);
}

void MeteoDecode::CloseFile()
{
    mContext->StopFlag = true;
}

void MeteoDecode::ResetRun()
{
    DecodeContext& c = *mContext;
    c.MessageBody.clear();
    c.MessageType.clear();
    c.Heading.clear();
    c.MessageStart = 0;
    c.RecordIndex = 0;
    c.LineNumber = 0;
    c.FirstMessage = true;
    c.RunKind = 0;
    c.Stats = DecodeStats();
    c.Items.clear();
    mNamedBulletin = 0;
    mNamedSkips = false;
    mLookup->ClearComposedTexts();
    mReader->Reset();
}

namespace {

// Ends the look-ups' reads when a decoding entry returns, however it returns.
struct LookupReadsEnd {
    StationLookup& lookup;
    ~LookupReadsEnd() { lookup.EndReads(); }
};

}  // namespace

bool MeteoDecode::DecodeFile(const std::string& fileName)
{
    DecodeContext& c = *mContext;
    const LookupReadsEnd readsEnd{*mLookup};
    ResetRun();
    mRejectPath.clear();
    mReadError.clear();

    MessageFilters* filters = hooks::Filters();
    c.StationTypeMask = filters != nullptr ? filters->GetStationType() : 7;
    c.QuadrantMask = filters != nullptr ? filters->GetQudrantFilter() : 15;

    auto unreadable = [&c, &fileName, this] {
        c.Stats.Unreadable = true;
        c.Log(c.Say("Impossibile leggere il file: ", "Cannot read file: ") + fileName + " (" +
              mReadError + ")");
    };
    // The user's file is only read, a piece at a time.
    int64_t fileSize = 0;
    const int descriptor = OpenRegularFile(fileName, kMaxFileBytes, fileSize, mReadError);
    if (descriptor < 0) {
        unreadable();
        return false;
    }
    FileLines lines(descriptor, fileSize);
    if (fileSize == 0) {
        c.Log(c.Say("File vuoto: ", "Empty file: ") + fileName);
        return true;
    }

    hooks::SetBusy(true);
    // A run stopped on the way or failed leaves the reject file of the last complete one.
    bool complete = false;
    try {
        std::error_code error;
        std::filesystem::create_directories(paths::WrongFilesFolder(), error);
        const std::string rejectBase = paths::WrongFilesFolder() + RejectFileName(fileName);
        mRejectPath = c.OpenRejectFile(rejectBase);
        if (mRejectPath.empty())
            c.Log(c.Say("Impossibile creare il file: ", "Cannot create file: ") + rejectBase + ".Wrong");

        const int64_t maximum = fileSize;
        if (c.Progress != nullptr)
            c.Progress->SetMaximum(maximum);
        c.Log(c.Say("Decodifica ... ", "Decoding ... ") + fileName + " (" + std::to_string(maximum) +
              "Bytes)");

        const auto start = std::chrono::steady_clock::now();
        std::string line;
        int64_t lineCounter = 0;
        bool processed = false;
        while (!lines.AtEnd()) {
            ++lineCounter;
            // The empty piece between the CR and the CR LF of a "CR CR LF" line end is read
            // like a line but is not one of the file's lines: logs count physical lines.
            bool sameLine = false;
            size_t length = 0;
            std::string_view raw = lines.Next(sameLine, length);
            // A byte-order mark that an editor put before the text is no part of it.
            if (lineCounter == 1 && raw.starts_with("\xEF\xBB\xBF")) {
                raw.remove_prefix(3);
                length -= 3;
            }
            if (sameLine)
                --c.LineNumber;
            if (length > kMaxLineLength) {
                RefuseLongLine(length);
            } else {
                TakeLine(raw, line);
                // SOH and ETX alone on their lines frame a bulletin as ZCZC and NNNN do.
                if (raw.size() <= 2 && raw.find_first_of("\x01\x03") != std::string_view::npos &&
                    runtime::Trim(line).empty())
                    line = raw.find('\x03') != std::string_view::npos ? "NNNN" : "ZCZC";
                mReader->ProcessLine(line, processed);
            }

            if (c.Progress != nullptr)
                c.Progress->SetPosition(lines.Position());
            if (lineCounter % 10 == 0)
                hooks::ProcessPendingEvents();
            while (mBreak) {
                hooks::ProcessPendingEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (c.StopFlag)
                break;
        }
        if (!c.StopFlag)
            mReader->Finish();
        if (!lines.Error().empty()) {
            // What was read is decoded; the run says that reading stopped.
            mReadError = lines.Error();
            unreadable();
        }

        const int64_t position = lines.Position();
        const auto elapsed = std::chrono::steady_clock::now() - start;
        int64_t milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
        if (milliseconds == 0)
            milliseconds = 1;
        c.Stats.Lines = lineCounter;
        c.Stats.Bytes = position;
        if (c.Stats.CapacityReached)
            c.Stats.NotDecodedBytes = maximum - position;
        c.Stats.Seconds = std::chrono::duration<double>(elapsed).count();
        if (c.StopFlag) {
            c.Log(c.Say("Decodifica interrotta alla riga ", "Decoding stopped at line ") +
                  std::to_string(c.LineNumber) + " (" + std::to_string(position) + "/" +
                  std::to_string(maximum) + " Bytes)");
        }
        const DecodeStats& counts = c.Stats;
        c.Log(c.Say("Messaggi letti: ", "Messages read: ") + std::to_string(counts.MessagesRead) +
              c.Say(", memorizzati: ", ", stored: ") + std::to_string(counts.Stored) +
              c.Say(", scartati: ", ", rejected: ") + std::to_string(counts.Rejected) +
              c.Say(", filtrati: ", ", filtered: ") + std::to_string(counts.Filtered) +
              c.Say(", saltati: ", ", skipped: ") + std::to_string(counts.Skipped) +
              c.Say(", non riusciti: ", ", failed: ") + std::to_string(counts.Failed) +
              (counts.LookupFailed > 0 ? c.Say(" (database stazioni non leggibile: ", " (station database unreadable: ") +
                                             std::to_string(counts.LookupFailed) + ")"
                                       : std::string()));
        c.Log(c.Say("Velocita di Decodifica: ", "Decoding Speed: ") +
              runtime::FormatNumber(static_cast<double>(position) / static_cast<double>(milliseconds) * 1000,
                                    "0.00 Bytes/sec"));

        // The capacity ends a run as its settings ask: what was read is complete.
        complete = (!c.StopFlag || c.Stats.CapacityReached) && lines.Error().empty();
        if (c.StopFlag) {
            c.StopFlag = false;
        } else if (c.Progress != nullptr) {
            c.Progress->SetPosition(maximum);
        }
    } catch (const std::exception& error) {
        c.Log(error.what());
        hooks::Messages().Show(error.what(), MsgBoxStyle::Critical);
        c.StopFlag = false;
    }
    if (complete)
        c.CloseRejectFile();
    else
        c.AbandonRejectFile();
    c.Log(IsItalian(c.Language()) ? "Chiusura File: " + fileName : "File " + fileName + " Closed");
    hooks::SetBusy(false);
    NotifyRunKind(c.RunKind);
    c.RunKind = 0;
    return mReadError.empty();
}

void MeteoDecode::RefuseLongLine(size_t length)
{
    DecodeContext& c = *mContext;
    ++c.LineNumber;  // a line of the input all the same
    ++c.Stats.LongLines;
    c.Log(c.Say("Linea troppo lunga (", "Line too long (") + std::to_string(length) +
          c.Say(" byte), non decodificata; Line: ", " bytes), not decoded; Line: ") + std::to_string(c.LineNumber));
}

bool MeteoDecode::DecodeLine(const std::string& textLine)
{
    DecodeContext& c = *mContext;
    const LookupReadsEnd readsEnd{*mLookup};
    bool result = true;
    ResetRun();
    c.LineMode = true;
    // A typed message passes every filter.
    c.StationTypeMask = 7;
    c.QuadrantMask = 15;
    hooks::SetBusy(true);

    if (textLine.size() > kMaxLineLength) {
        c.WriteReject(RejectReason::LineTooLong, {});
        RefuseLongLine(textLine.size());
        c.Log(c.Say("Messaggio errato.", "Wrong Message."));
    } else if (!textLine.empty()) {
        try {
            // The dialog's text is one message, also when it was typed over several lines.
            std::string line;
            PrepareLine(textLine, line);
            bool processed = false;
            result = mReader->ProcessLine(line, processed);
            NotifyRunKind(c.RunKind);
            SheetOpener* sheets = hooks::Sheets();
            if (!result && processed) {
                if (c.RunKind == 1 && sheets != nullptr)
                    sheets->ShowSynopDataRecord(static_cast<int16_t>(SynopCount - 1));
                else if (c.RunKind == 2 && sheets != nullptr)
                    sheets->ShowMetarDataRecord(static_cast<int16_t>(MetarCount - 1));
            } else {
                if (!processed && !runtime::Trim(c.MessageBody).empty()) {
                    // Without its final "=" the message is not decoded.
                    c.WriteReject(RejectReason::MissingEndSign, {});
                }
                c.Log(c.Say("Messaggio errato.", "Wrong Message."));
            }
        } catch (const std::exception& error) {
            c.Log(error.what());
            hooks::Messages().Show(error.what(), MsgBoxStyle::Critical);
        }
    }
    c.MessageBody.clear();
    c.StopFlag = false;
    c.LineMode = false;
    c.RunKind = 0;
    hooks::SetBusy(false);
    return result;
}

void MeteoDecode::SplitItems()
{
    DecodeContext& c = *mContext;
    mItemsText = c.MessageBody;
    // The final "="; a fronts bulletin ends without one unless it was typed.
    if (!mItemsText.empty() && (c.MessageType != std::string_view("FRONTS") || mItemsText.back() == '='))
        mItemsText.pop_back();

    std::vector<std::string_view>& items = c.Items;
    items.clear();
    const std::string_view text = runtime::Trim(mItemsText);
    const char* rest = text.data();
    const char* const end = rest + text.size();
    const int64_t startPosition = c.MessageStart;
    int64_t position = 0;
    bool marked = false;
    size_t startItem = 0;
    // The running position counts the blank of each cut in the trimmed rest, so it follows
    // the message text where groups are separated by single blanks.
    while (true) {
        const char* blank = FindBlank(rest, end);
        if (!marked) {
            if (blank != end)
                position += blank - rest + 1;
            if (position > startPosition) {
                startItem = items.size();
                marked = true;
            }
        }
        if (blank == end) {
            items.emplace_back(rest, static_cast<size_t>(end - rest));
            break;
        }
        // A group starts with neither a blank nor a tab; it may end in tabs.
        const char* groupEnd = blank;
        while (groupEnd != rest && groupEnd[-1] == '\t')
            --groupEnd;
        items.emplace_back(rest, static_cast<size_t>(groupEnd - rest));
        // The rest's end is trimmed already.
        rest = blank + 1;
        while (rest != end && (*rest == ' ' || *rest == '\t'))
            ++rest;
    }
    if (marked)
        c.MessageStart = static_cast<int32_t>(startItem);
}

void MeteoDecode::NameSkippedBulletin()
{
    DecodeContext& c = *mContext;
    c.NoteSkipped(RejectReason::OtherRunKind);
    // One line for each bulletin, so that the user knows to open the file again.
    const int32_t line = mReader->BulletinLine();
    if (mNamedBulletin == line && mNamedSkips)
        return;
    mNamedBulletin = line;
    mNamedSkips = true;
    const std::string_view type = c.MessageType;
    const std::string kind = type == "AAXX" || type == "BBXX" ? "SYNOP" : std::string(type);
    const std::string name(mReader->BulletinName());
    const int32_t at = line > 0 ? line : c.LineNumber;
    c.Log(c.Say("Bollettino ", "") + kind + c.Say("", " bulletin") + (name.empty() ? "" : " " + name) +
          c.Say(" alla riga ", " at line ") + std::to_string(at) +
          c.Say(" non letto: questa decodifica contiene messaggi ", " not read: this run holds ") +
          (c.RunKind == 1 ? "SYNOP" : "METAR") + c.Say("", " reports"));
}

bool MeteoDecode::DecodeMessage()
{
    DecodeContext& c = *mContext;
    bool result = true;
    c.BeginMessage();
    try {
        SplitItems();
        const std::string_view type = c.MessageType;
        if (type == "AAXX" || type == "BBXX") {
            if (c.RunKind == 0 || c.RunKind == 1) {
                if (c.FirstMessage) {
                    c.FirstMessage = false;
                    c.RunKind = 1;
                    ResetSynopTable(c.MaxMessages);
                }
                SynopTableRow(c.RecordIndex);  // the row the report goes to
                result = mSynop->DecodeSynopMessage();
            } else {
                NameSkippedBulletin();
            }
        } else if (type == "METAR" || type == "TAF" || type == "SPECI") {
            if (c.RunKind == 0 || c.RunKind == 2) {
                if (c.FirstMessage) {
                    c.FirstMessage = false;
                    c.RunKind = 2;
                    ResetMetarTable(c.MaxMessages);
                }
                MetarTableRow(c.RecordIndex);
                result = mMetar->DecodeMetarMessage();
            } else {
                NameSkippedBulletin();
            }
        } else if (type == "FRONTS") {
            result = mFronts->DecodeFrontsMessage();
        } else {
            c.Log(c.Say("Tipo di messaggio non riconosciuto alla linea ", "Message Type on line ") +
                  std::to_string(c.LineNumber));
            c.NoteSkipped(RejectReason::NoDecoder);
        }
    } catch (const std::exception& error) {
        c.LogFailure(error.what());
    }
    // A row opened for a report that was not stored, or left half written by a failure.
    ReleaseUnusedRows();
    c.EndMessage(result);
    return result;
}
