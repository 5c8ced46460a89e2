// Each limit of a transfer at its edge and one past it: pages and listings of 16 MB and of
// 100,000 entries, downloads of MaxDownloadMB.
#include <gtest/gtest.h>

#include <fstream>

#include "transfer/InternetTransfer.h"
#include "transfer/support/TransferFixture.h"

namespace {

using namespace transfertest;
using testsupport::StoreSetting;

// kLines and kBytes are shorthands for the entry and byte limits that the cases sit at and one
// past.
constexpr size_t kLines = InternetTransfer::kMaxListingEntries;
constexpr size_t kBytes = InternetTransfer::kMaxListingBytes;

// Unlike the hostile tests, these drive InternetTransfer directly with a TransferRequest instead
// of going through FtpConnection.
class Limits : public TransferTest {
protected:
    // Runs one operation to its end: ConnectionError or ResponseCompleted.
    static TransferState Run(InternetTransfer& control, const TransferRequest& request)
    {
        // NoInfo marks "not ended yet". Only ConnectionError or ResponseCompleted replace it, so
        // the loop waits for the first ending state.
        TransferState last = TransferState::NoInfo;
        // The handler is connected before Execute, so a state emitted while Execute is still
        // running is not missed.
        const auto watch = QObject::connect(&control, &InternetTransfer::StateChanged, [&last](TransferState state) {
            if (state == TransferState::ConnectionError || state == TransferState::ResponseCompleted)
                last = state;
        });
        control.Execute(request);
        // If LoopUntil gives up, the expectation fails and NoInfo is returned, which fails every
        // later state check.
        EXPECT_TRUE(LoopUntil([&last] { return last != TransferState::NoInfo; }));
        // The lambda holds last by reference, so it is disconnected before last goes out of scope.
        QObject::disconnect(watch);
        return last;
    }
    static std::string Received(InternetTransfer& control)
    {
        // GetChunk is asked for up to 1 MiB at a time, and reading stops at the first empty chunk.
        std::string whole;
        for (std::string chunk = control.GetChunk(1 << 20); !chunk.empty(); chunk = control.GetChunk(1 << 20))
            whole += chunk;
        return whole;
    }
};

std::string Repeated(const std::string& line, size_t count)
{
    std::string text;
    // Reserving line.size() * count bytes avoids regrowth. For the 28-byte link line times 100,000
    // that is 2,800,000 bytes, far under the byte limit, so those cases can only hit the entry
    // limit.
    text.reserve(line.size() * count);
    for (size_t i = 0; i < count; ++i)
        text += line;
    return text;
}

// The text up to and with its `count`-th line feed.
std::string FirstLines(const std::string& text, size_t count)
{
    // For "a\nb\n" with count 1, find gives 1 and end becomes 2, returning "a\n". A count of 0
    // returns an empty string.
    size_t end = 0;
    for (size_t i = 0; i < count; ++i)
        end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

// A page past 16 MB keeps its whole lines within the limit; one of more than 100,000 entries
// keeps its first 100,000, however many lines hold them.
TEST_F(Limits, APageIsCutPastItsLimitsKeepingItsWholeLines)
{
    START_SERVER(http, "http_server.py");
    // Each copy of line holds one link entry. Each copy of wide is 1,024 bytes with no link, so
    // the wide pages count 0 entries and only the byte limit applies.
    const std::string line = "<a href=\"SN.txt\">SN.txt</a>\n";
    const std::string wide = std::string(1023, 'w') + "\n";
    struct Case {
        const char* what;
        std::string page;
        const char* reason;  // null: received whole
        size_t kept;         // lines left when cut at its size
        size_t entries;
    };
    // kBytes / wide.size() is how many whole wide lines fit in the limit. "a line across" adds two
    // more lines and keeps that many; the 5,000-byte line crosses the limit and is dropped with
    // the line before it, keeping one fewer. Cases with a kept count of 0 skip the kept-text
    // check.
    const Case cases[] = {
        {"100,000 entries", Repeated(line, kLines), nullptr, 0, kLines},
        {"100,001 entries", Repeated(line, kLines + 1), "100000 entries", 0, kLines},
        {"100,000 entries, the last line without its end", Repeated(line, kLines - 1) + "<a href=\"SN.txt\">", nullptr,
         0, kLines},
        {"100,001 entries, the last line without its end", Repeated(line, kLines) + "<a href=\"SN.txt\">",
         "100000 entries", 0, kLines},
        // Lines are no entries.
        {"200,002 lines of 100,001 entries", Repeated(line + "\n", kLines + 1), "100000 entries", 0, kLines},
        {"200,000 lines of 100,000 entries", Repeated(line + "\n", kLines), nullptr, 0, kLines},
        {"16 MB", Repeated(wide, kBytes / wide.size()), nullptr, 0, 0},
        {"16 MB and a byte", Repeated(wide, kBytes / wide.size()) + "x", "16 MB", kBytes / wide.size(), 0},
        {"a line across 16 MB", Repeated(wide, kBytes / wide.size() - 1) + wide + wide, "16 MB",
         kBytes / wide.size(), 0},
        {"a long line across 16 MB", Repeated(wide, kBytes / wide.size() - 1) + std::string(5000, 'w') + "\n",
         "16 MB", kBytes / wide.size() - 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testfiles::WriteWholeFile(Served() / "page.html", c.page);
        InternetTransfer control;
        control.SetURL(http->Address("http") + "page.html");
        // The protocol is set directly on the control after SetURL.
        control.Protocol = InternetTransfer::kHttp;
        const TransferState last = Run(control, TransferRequest::Page());
        EXPECT_EQ(control.Cut(), c.reason != nullptr);
        // Even a cut page reports exactly kLines entries, never the 100,001st.
        EXPECT_EQ(control.Links().entries.size(), c.entries);
        if (!c.reason) {
            EXPECT_EQ(last, TransferState::ResponseCompleted) << control.ErrorText();
            // The strings are compared with == inside EXPECT_TRUE, so a failure does not print
            // megabytes of text.
            EXPECT_TRUE(Received(control) == c.page);
            continue;
        }
        EXPECT_EQ(last, TransferState::ConnectionError);
        EXPECT_EQ(control.ErrorText(), std::string("Error 63: Listing longer than ") + c.reason + ": transfer stopped");
        if (c.kept == 0)
            continue;
        const std::string kept = Received(control);
        // The sizes are compared first, so a mismatch reports two readable numbers before the bare
        // content check.
        EXPECT_EQ(kept.size(), FirstLines(c.page, c.kept).size());
        EXPECT_TRUE(kept == FirstLines(c.page, c.kept));
    }
}

// A listing of more than 100,000 entries keeps its first 100,000; its "total" line and the "."
// and ".." folders are no entries.
TEST_F(Limits, AnFtpListingIsCutPastItsLimitToItsFirstEntries)
{
    // All four folders exist before the server starts. Their names carry the kind and the entry
    // count that each case asks to list.
    for (const char* folder : {"lines-100000", "lines-100001", "dotted-100000", "dotted-100001"})
        std::filesystem::create_directories(Served() / folder);
    START_SERVER(ftp, "ftp_server.py");
    for (const char* kind : {"lines-", "dotted-"})
    for (const size_t lines : {kLines, kLines + 1}) {
        const std::string folder = kind + std::to_string(lines);
        SCOPED_TRACE(folder);
        InternetTransfer control;
        control.SetURL(ftp->Address("ftp"));
        control.Protocol = InternetTransfer::kFtp;
        const TransferState last = Run(control, TransferRequest::Listing(folder + "/"));
        // Only the listing one past kLines ends as an error. The listing at kLines completes.
        EXPECT_EQ(last, lines > kLines ? TransferState::ConnectionError : TransferState::ResponseCompleted) << control.ErrorText();
        EXPECT_EQ(control.Cut(), lines > kLines);
        if (lines > kLines) {
            EXPECT_EQ(control.ErrorText(), "Error 63: Listing longer than 100000 entries: transfer stopped");
        }
        const std::string names = Received(control);
        // Both sizes yield exactly kLines names, each ended by "\r\n". For the dotted folders,
        // neither "." and ".." nor the total line is among them.
        EXPECT_EQ(std::count(names.begin(), names.end(), '\n'), static_cast<long>(kLines));
        EXPECT_TRUE(names.starts_with("f000000.txt\r\n"));
        EXPECT_TRUE(names.ends_with("f099999.txt\r\n"));
    }
}

TEST_F(Limits, ADownloadOfMaxDownloadMBPassesAndOneByteMoreIsRefused)
{
    // A limit of 1 MB puts the edge at 1,048,576 bytes, with the refused files one byte past it.
    StoreSetting(SettingKey::MaxDownloadMB, "1");
    for (const size_t size : {size_t{1} << 20, (size_t{1} << 20) + 1}) {
        // The temporary stream creates the file and closes at the end of the statement, before
        // resize_file sets its size.
        std::ofstream(Served() / ("file-" + std::to_string(size)), std::ios::binary);
        std::filesystem::resize_file(Served() / ("file-" + std::to_string(size)), size);
    }
    START_SERVER(http, "http_server.py");
    START_SERVER(ftp, "ftp_server.py");
    struct Case {
        const char* what;
        std::string base;  // the control's address
        std::string remote;
        bool refused;
    };
    // The names built from these give file-1048576 and file-1048577.
    const std::string edge = std::to_string(1 << 20);
    const std::string past = std::to_string((1 << 20) + 1);
    const Case cases[] = {
        {"HTTP, length announced", http->Address("http") + "file-" + edge, "file-" + edge, false},
        {"HTTP, length announced, a byte more", http->Address("http") + "file-" + past, "file-" + past, true},
        {"HTTP, no length", http->Address("http") + "bigunsized-" + edge + "b", "x", false},
        {"HTTP, no length, a byte more", http->Address("http") + "bigunsized-" + past + "b", "x", true},
        {"FTP", ftp->Address("ftp"), "file-" + edge, false},
        {"FTP, a byte more", ftp->Address("ftp"), "file-" + past, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InternetTransfer control;
        // The setting stored above shows up in each new control as 1 << 20 = 1,048,576 bytes.
        EXPECT_EQ(control.MaxDownloadBytes, int64_t{1} << 20);
        control.SetURL(c.base);
        // The protocol is chosen from the scheme at the start of the base address.
        control.Protocol = c.base.starts_with("ftp") ? InternetTransfer::kFtp : InternetTransfer::kHttp;
        const auto target = Downloads() / "got.bin";
        const TransferState last = Run(control, TransferRequest::Download(c.remote, target.string()));
        if (!c.refused) {
            EXPECT_EQ(last, TransferState::ResponseCompleted) << control.ErrorText();
            // The error_code overloads keep a missing file from throwing. file_size then returns
            // its error value and fails the check instead of aborting the test.
            std::error_code error;
            EXPECT_EQ(std::filesystem::file_size(target, error), size_t{1} << 20);
            std::filesystem::remove(target, error);
            continue;
        }
        EXPECT_EQ(last, TransferState::ConnectionError);
        EXPECT_EQ(control.ErrorText(), "Error 63: File larger than MaxDownloadMB (1 MB): transfer stopped");
        // A refused download must leave Downloads() empty, with no partial got.bin.
        EXPECT_EQ(OtherFiles(Downloads()), std::vector<std::string>{});
    }
}

}  // namespace
