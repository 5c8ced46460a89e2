// The decoder frame given hostile input: files that are not regular files, lines longer than
// any bulletin line, reject files of runs at once.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "core/Hooks.h"
#include "core/RegularFile.h"
#include "decoder/MeteoDecode.h"
#include "decoder/ResultRows.h"
#include "support/LogText.h"
#include "support/ProgramFolder.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ProgramFolder;

TEST(HostileFrame, OnlyRegularFilesAreRead)
{
    ProgramFolder folder;
    const fs::path fifo = folder.Folder() / "bulletin.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder.Folder() / "folder.txt");
    const std::string inputs[] = {fifo.string(), (folder.Folder() / "folder.txt").string(), "/dev/zero",
                                  (folder.Folder() / "missing.txt").string()};
    MeteoDecode decoder(folder.Database());
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input);
        DiagnosticList().Clear();
        // A FIFO without a writer would block an open that waits: the run must end at once.
        auto run = std::async(std::launch::async, [&decoder, &input] { return decoder.DecodeFile(input); });
        ASSERT_EQ(run.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        EXPECT_FALSE(run.get());
        EXPECT_TRUE(decoder.Stats().Unreadable);
        EXPECT_EQ(decoder.Stats().MessagesRead, 0);
        ASSERT_EQ(testlog::Texts().size(), 1u);
        EXPECT_TRUE(testlog::Texts()[0].starts_with("Cannot read file: " + input)) << testlog::Texts()[0];
    }
    EXPECT_FALSE(fs::exists(folder.Folder() / "WrongFiles" / "bulletin.fifo.Wrong"));
}

// The input size limit at its edge, on sparse files (no block of them is written): a file of
// exactly the limit is opened for reading, one byte more is refused before a byte is read.
TEST(HostileFrame, TheInputSizeLimitHoldsAtItsEdge)
{
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    const struct {
        int64_t size;
        bool taken;
    } cases[] = {{MeteoDecode::kMaxFileBytes, true}, {MeteoDecode::kMaxFileBytes + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string path = folder.Write("sparse.txt", "");
        fs::resize_file(path, static_cast<uintmax_t>(c.size));
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        ASSERT_LT(status.st_blocks * 512, 1 << 20) << "not a sparse file";
        int64_t size = 0;
        std::string error;
        const int descriptor = OpenRegularFile(path, MeteoDecode::kMaxFileBytes, size, error);
        EXPECT_EQ(descriptor >= 0, c.taken) << error;
        if (descriptor >= 0) {
            EXPECT_EQ(size, c.size);
            ::close(descriptor);
            continue;
        }
        const std::string refused = "file too large (" + std::to_string(c.size) + " bytes, at most " +
                                    std::to_string(MeteoDecode::kMaxFileBytes) + ")";
        EXPECT_EQ(error, refused);
        EXPECT_FALSE(decoder.DecodeFile(path));
        EXPECT_EQ(decoder.ReadError(), refused);
        EXPECT_EQ(decoder.Stats().MessagesRead, 0);
    }
}

TEST(HostileFrame, LinesLongerThanAnyBulletinLineAreRefused)
{
    ProgramFolder folder;
    const std::string report = "METAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015=";
    struct Case {
        const char* name;
        std::string text;
        int64_t stored;
        int64_t longLines;
    };
    const Case cases[] = {
        {"a long line between reports",
         report + "\r\n" + std::string(MeteoDecode::kMaxLineLength + 1, 'A') + "\r\n" + report + "\r\n", 2, 1},
        {"a long line without a line end", report + "\r\n" + std::string(3 * MeteoDecode::kMaxLineLength, '7'), 1, 1},
        {"the longest line still read", report + "\r\n" + std::string(MeteoDecode::kMaxLineLength, ' ') + "\n" + report, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiagnosticList().Clear();
        MeteoDecode decoder(folder.Database());
        EXPECT_TRUE(decoder.DecodeFile(folder.Write("long.txt", c.text)));
        EXPECT_EQ(decoder.Stats().Stored, c.stored);
        EXPECT_EQ(decoder.Stats().LongLines, c.longLines);
        bool logged = false;
        for (const std::string& line : testlog::Texts())
            logged = logged || line.starts_with("Line too long (");
        EXPECT_EQ(logged, c.longLines > 0);
    }
    // A typed message of that length is refused the same way.
    MeteoDecode decoder(folder.Database());
    EXPECT_TRUE(decoder.DecodeLine("METAR LIRF 121150Z " + std::string(MeteoDecode::kMaxLineLength, '9') + "="));
    EXPECT_EQ(decoder.Stats().LongLines, 1);
    EXPECT_EQ(decoder.Stats().Rejected, 1);
    EXPECT_EQ(decoder.Stats().Count(RejectReason::LineTooLong), 1);
}

// A message that never ends ("=" missing on every line) is refused once it passes what a
// real one holds, its remaining lines are passed over, and reading goes on with the next. Each
// cap holds a message exactly at it and refuses one a line or a byte past it.
TEST(HostileFrame, MessagesLongerThanAnyRealOneAreRefused)
{
    ProgramFolder folder;
    const std::string report = "METAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015=\r\n";
    const std::string bulletin = "SAIT31 LIIB 121150\r\n" + report;
    auto repeat = [](const std::string& line, size_t count) {
        std::string text;
        for (size_t i = 0; i < count; ++i)
            text += line;
        return text;
    };
    // A report of `lines` lines, its first one the report's start.
    const std::string start = "METAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015 RMK";
    auto reportOfLines = [&](size_t lines) {
        return start + "\r\n" + repeat("ABCD\r\n", lines - 2) + "ABCD=\r\n";
    };
    // Lines of at most 1000 bytes whose text, joined with blanks to `first`, is `bytes` long.
    auto linesOfBytes = [](const std::string& first, size_t bytes, const std::string& last) {
        std::string text = first + "\r\n";
        size_t size = first.size();
        while (size + 1 + 1000 < bytes) {
            text += std::string(999, 'A') + "\r\n";
            size += 1000;
        }
        return text + std::string(bytes - size - 1 - last.size(), 'A') + last + "\r\n";
    };
    auto frontsOfBytes = [&](size_t bytes) {
        return linesOfBytes("ASUS01 KWBC 281943", bytes, " COLD 4530 4630") + "NNNN\r\n";
    };
    const std::string longLine = std::string(20000, '9') + "\r\n";
    struct Case {
        const char* name;
        std::string text;
        int64_t stored;
        int64_t refused;
        int64_t rejected;
        size_t firstText = 0;  // the first row's text, when checked
    };
    const Case cases[] = {
        {"a heading and reports without \"=\"",
         "SAIT31 LIIB 121150\r\nMETAR LIML 121150Z 24010KT\r\n" +
             repeat("9999 FEW030 15/10 Q1015\r\n", 30000) + bulletin,
         1, 1, 1},
        {"long lines without a heading, ended by \"=\"",
         "METAR LIML 121150Z\r\n" + repeat(longLine, 5) + "Q1015=\r\n" + report, 1, 1, 1},
        {"a fronts bulletin without its end",
         "ASUS01 KWBC 281943\r\n" + repeat("COLD 4530 4630 4730\r\n", 3000) + bulletin, 1, 1, 1},
        {"a fronts bulletin of endless lines",
         "ASUS01 KWBC 281943\r\n" + repeat("COLD" + repeat(" 4530", 10000) + "\r\n", 6) + bulletin,
         1, 1, 1},
        // The bulletin's heading stays for its next reports: a new bulletin finds nothing left.
        {"a long report inside a bulletin, then the next bulletin",
         "SAIT31 LIIB 121200\r\nMETAR LIRF 121150Z 24010KT\r\n" +
             repeat(std::string(100, 'X') + "\r\n", 700) +
             "\r\nSAUS70 KWBC 121200\r\nMETAR KJFK 121151Z 31012KT 10SM FEW250 08/M03 A3012=\r\n",
         1, 1, 1},
        {"a report of as many lines as the cap",
         reportOfLines(BulletinReader::kMaxMessageLines) + report, 2, 0, 0},
        {"a report of a line more", reportOfLines(BulletinReader::kMaxMessageLines + 1) + report, 1,
         1, 1},
        {"a report of as many bytes as the cap",
         linesOfBytes(start, BulletinReader::kMaxMessageBytes, "=") + report, 2, 0, 0,
         BulletinReader::kMaxMessageBytes},
        {"a report of a byte more",
         linesOfBytes(start, BulletinReader::kMaxMessageBytes + 1, "=") + report, 1, 1, 1},
        {"a fronts bulletin of as many bytes as its cap",
         frontsOfBytes(BulletinReader::kMaxFrontsBytes) + bulletin, 2, 0, 0},
        {"a fronts bulletin of a byte more",
         frontsOfBytes(BulletinReader::kMaxFrontsBytes + 1) + bulletin, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiagnosticList().Clear();
        MeteoDecode decoder(folder.Database());
        EXPECT_TRUE(decoder.DecodeFile(folder.Write("flood.txt", c.text)));
        EXPECT_EQ(decoder.Stats().Stored, c.stored);
        EXPECT_EQ(decoder.Stats().Count(RejectReason::MessageTooLong), c.refused);
        EXPECT_EQ(decoder.Stats().Rejected, c.rejected);
        EXPECT_EQ(decoder.Stats().MessagesRead, c.stored + c.rejected);
        int64_t logged = 0;
        for (const std::string& line : testlog::Texts())
            logged += line.starts_with("Message too long (") ? 1 : 0;
        EXPECT_EQ(logged, c.refused);
        // The refused text is kept whole within its cap, one entry for each reject.
        const std::string rejects = folder.Reject("flood.txt");
        EXPECT_LE(rejects.size(),
                  BulletinReader::kMaxFrontsBytes + static_cast<size_t>(2 * c.rejected));
        size_t entries = 0;
        for (size_t end = rejects.find("\r\n"); end != std::string::npos;
             end = rejects.find("\r\n", end + 2))
            ++entries;
        EXPECT_EQ(entries, static_cast<size_t>(c.rejected));
        if (c.firstText > 0) {
            ASSERT_GT(results::MetarRowCount(), 0);
            EXPECT_EQ(results::MetarRow(0).MessageText.size(), c.firstText);
        }
    }
}

// Runs at once over files of one name each write a reject file of their own.
TEST(HostileFrame, ARejectFileInUseIsNotShared)
{
    ProgramFolder folder;
    fs::create_directories(folder.Folder() / "WrongFiles");
    const std::string base = (folder.Folder() / "WrongFiles" / "same.txt").string();
    MeteoDecode first(folder.Database());
    MeteoDecode second(folder.Database());
    MeteoDecode third(folder.Database());
    EXPECT_EQ(first.Context().OpenRejectFile(base), base + ".Wrong");
    EXPECT_EQ(second.Context().OpenRejectFile(base), base + "-2.Wrong");
    EXPECT_EQ(third.Context().OpenRejectFile(base), base + "-3.Wrong");
    first.Context().WriteReject(RejectReason::NilReport, "FIRST=");
    second.Context().WriteReject(RejectReason::NilReport, "SECOND=");
    first.Context().CloseRejectFile();
    second.Context().CloseRejectFile();
    EXPECT_EQ(testfiles::ReadWholeFile(base + ".Wrong"), "FIRST=\r\n");
    EXPECT_EQ(testfiles::ReadWholeFile(base + "-2.Wrong"), "SECOND=\r\n");
    // Free again: the next run takes the plain name and replaces the old text.
    EXPECT_EQ(first.Context().OpenRejectFile(base), base + ".Wrong");
    first.Context().CloseRejectFile();
    EXPECT_EQ(folder.Reject("same.txt"), "");
    // A link in the reject folder is never written through.
    third.Context().CloseRejectFile();
    fs::remove(base + ".Wrong");
    fs::create_symlink(folder.Folder() / "nimbrix.ini", base + ".Wrong");
    const std::string settings = testfiles::ReadWholeFile(folder.Folder() / "nimbrix.ini");
    EXPECT_EQ(first.Context().OpenRejectFile(base), base + "-2.Wrong");
    first.Context().CloseRejectFile();
    EXPECT_EQ(testfiles::ReadWholeFile(folder.Folder() / "nimbrix.ini"), settings);
}

// The reject file of the last complete run stays until the next run's own is complete: a run
// killed, stopped or failed on the way leaves it whole, and one stopped or failed leaves no
// file of its own behind.
TEST(HostileFrame, OnlyACompleteRunReplacesTheRejectFile)
{
    ProgramFolder folder;
    const fs::path rejects = folder.Folder() / "WrongFiles";
    fs::create_directories(rejects);
    const std::string base = (rejects / "killed.txt").string();
    const std::string old = "SAIT31 LIIB 151200 OLD TEXT=\r\n";
    auto filesInFolder = [&rejects] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(rejects))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    // Killed while it writes far more than any buffer holds.
    testfiles::WriteWholeFile(base + ".Wrong", old);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        MeteoDecode killed(folder.Database());
        if (killed.Context().OpenRejectFile(base) != base + ".Wrong")
            ::_exit(2);
        for (int i = 0; i < 20000; ++i)
            killed.Context().WriteReject(RejectReason::HeaderNotFound, "METAR LIRF GARBAGE" +
                                                                           std::to_string(i) +
                                                                           " TEXT TO BE CUT=");
        ::kill(::getpid(), SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    const std::string left = testfiles::ReadWholeFile(base + ".Wrong");
    EXPECT_TRUE(left == old) << left.size() << " bytes, ending \""
                             << left.substr(left.size() - std::min<size_t>(left.size(), 40))
                             << "\"";
    for (const fs::path& leftover : fs::directory_iterator(rejects))
        if (leftover.filename() != "killed.txt.Wrong")
            fs::remove(leftover);  // the killed run's own unfinished file

    // Abandoned, also when no file stood at the name before: nothing is left.
    MeteoDecode decoder(folder.Database());
    ASSERT_EQ(decoder.Context().OpenRejectFile(base), base + ".Wrong");
    decoder.Context().WriteReject(RejectReason::HeaderNotFound, "NEW TEXT=");
    decoder.Context().AbandonRejectFile();
    EXPECT_EQ(testfiles::ReadWholeFile(base + ".Wrong"), old);
    ASSERT_EQ(decoder.Context().OpenRejectFile((rejects / "new.txt").string()),
              (rejects / "new.txt").string() + ".Wrong");
    decoder.Context().WriteReject(RejectReason::HeaderNotFound, "NEW TEXT=");
    decoder.Context().AbandonRejectFile();
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"killed.txt.Wrong"});

    // A complete run replaces it, lines as they always were.
    ASSERT_EQ(decoder.Context().OpenRejectFile(base), base + ".Wrong");
    decoder.Context().WriteReject(RejectReason::HeaderNotFound, "NEW TEXT=");
    decoder.Context().WriteReject(RejectReason::NilReport, "METAR LIRF NIL=");
    decoder.Context().CloseRejectFile();
    EXPECT_EQ(testfiles::ReadWholeFile(base + ".Wrong"), "NEW TEXT=\r\nMETAR LIRF NIL=\r\n");
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"killed.txt.Wrong"});
}

// A file run stopped by the user leaves the rejects of the last complete run over that file.
TEST(HostileFrame, AStoppedRunKeepsTheRejectFileOfTheLastCompleteOne)
{
    class StopAfter : public PendingEvents {
    public:
        explicit StopAfter(MeteoDecode& decoder) : mDecoder(decoder) {}
        void Process() override { mDecoder.CloseFile(); }

    private:
        MeteoDecode& mDecoder;
    };
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    std::string text = "SAIT31 LIIB 151200\r\n";
    for (int i = 0; i < 40; ++i)
        text += "METAR LIRF GARBAGE" + std::to_string(i) + " TEXT=\r\n";
    const std::string bulletin = folder.Write("stopped.txt", text);
    decoder.DecodeFile(bulletin);
    const std::string complete = folder.Reject("stopped.txt");
    ASSERT_EQ(std::count(complete.begin(), complete.end(), '\n'), 40);

    StopAfter stop(decoder);
    hooks::SetPendingEvents(&stop);
    decoder.DecodeFile(bulletin);
    hooks::SetPendingEvents(nullptr);
    EXPECT_EQ(decoder.Stats().Lines, 10);
    EXPECT_EQ(folder.Reject("stopped.txt"), complete);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Folder() / "WrongFiles"),
                            fs::directory_iterator()),
              1);
}

}  // namespace
