// Replacing a file whole: the old file stays as it was on any failure and nothing is left
// beside it; a user's file keeps its link and its permissions; what a writer ended by a signal
// left is swept.

#include "core/RegularFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/AppPaths.h"
#include "core/ProgramFolder.h"
#include "support/KilledWriter.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

class FileReplacementTest : public ::testing::Test {
protected:
    void SetUp() override { mFolder = testfiles::FreshTestFolder("nimbrix-replace"); }
    void TearDown() override
    {
        fs::permissions(mFolder, fs::perms::owner_all);
        fs::remove_all(mFolder);
    }

    int Entries() const { return static_cast<int>(std::distance(fs::directory_iterator(mFolder), fs::directory_iterator())); }
    static mode_t Mode(const fs::path& path)
    {
        struct stat status {};
        ::stat(path.c_str(), &status);
        return status.st_mode & 07777;
    }

    fs::path mFolder;
};

// A file-size limit stands in for a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &mSaved);
        mHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = mSaved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &mSaved);
        std::signal(SIGXFSZ, mHandler);
    }

private:
    struct rlimit mSaved {};
    void (*mHandler)(int) = nullptr;
};

TEST_F(FileReplacementTest, AFailureLeavesTheOldFileAsItWas)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path& target)> prepare;
        rlim_t limit;  // 0: none
        std::string cause;
    };
    const Case cases[] = {
        {"the disk fills at the last bytes", [](const fs::path&) {}, 16, std::strerror(EFBIG)},
        {"the disk fills at once", [](const fs::path&) {}, 1, std::strerror(EFBIG)},
        {"a folder holds the name", [](const fs::path& target) { fs::remove(target); fs::create_directory(target); }, 0,
         std::strerror(EISDIR)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = mFolder / "x.csv";
        fs::remove_all(target);
        testfiles::WriteWholeFile(target, "OLD");
        c.prepare(target);
        const bool folder = fs::is_directory(target);
        std::string error;
        bool replaced = true;
        {
            const FileSizeLimit limit(c.limit == 0 ? RLIM_INFINITY : c.limit);
            replaced = ReplaceFileContent(target.string(), "a new text of some length", FileReplacement::Kind::UserFile,
                                          error);
        }
        EXPECT_FALSE(replaced);
        EXPECT_EQ(error, c.cause);
        if (!folder) {
            EXPECT_EQ(testfiles::ReadWholeFile(target), "OLD");
        }
        EXPECT_EQ(Entries(), 1);
    }
    // A folder that cannot be written gets no file.
    const std::string missing = (mFolder / "none" / "x.csv").string();
    std::string error;
    EXPECT_FALSE(ReplaceFileContent(missing, "text", FileReplacement::Kind::Private, error));
    EXPECT_EQ(error, std::strerror(ENOENT));
}

TEST_F(FileReplacementTest, KindsDecideLinksAndPermissions)
{
    const fs::path real = mFolder / "real.csv";
    const fs::path link = mFolder / "link.csv";
    struct Case {
        const char* name;
        FileReplacement::Kind kind;
        bool followed;  // the link still there and its file replaced
        mode_t mode;    // of the file written
    };
    const mode_t mask = ::umask(022);
    const Case cases[] = {
        {"a user's file", FileReplacement::Kind::UserFile, true, 0640},
        {"a file of the program's own", FileReplacement::Kind::Private, false, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(real);
        fs::remove(link);
        testfiles::WriteWholeFile(real, "OLD");
        fs::permissions(real, static_cast<fs::perms>(0640));
        fs::create_symlink("real.csv", link);
        std::string error;
        ASSERT_TRUE(ReplaceFileContent(link.string(), "NEW", c.kind, error)) << error;
        EXPECT_EQ(fs::is_symlink(link), c.followed);
        EXPECT_EQ(testfiles::ReadWholeFile(c.followed ? real : link), "NEW");
        EXPECT_EQ(testfiles::ReadWholeFile(real), c.followed ? "NEW" : "OLD");
        EXPECT_EQ(Mode(c.followed ? real : link), c.mode);
        EXPECT_EQ(Entries(), 2);
    }
    // A new user's file takes what the umask leaves.
    std::string error;
    ASSERT_TRUE(ReplaceFileContent((mFolder / "new.csv").string(), "NEW", FileReplacement::Kind::UserFile, error));
    EXPECT_EQ(Mode(mFolder / "new.csv"), 0644);
    ::umask(mask);
}

// What a writer ended by a signal left is removed by the sweep, and only that: a file a writer
// still holds, names like its own that the program did not make, links and folders stay.
TEST_F(FileReplacementTest, SweepRemovesOnlyWhatAnEndedWriterLeft)
{
    const fs::path target = mFolder / "x.csv";
    const fs::path sub = mFolder / "SchedAddress1";
    const testfiles::TestFolder outsideFolder("nimbrix-replace-elsewhere");
    const fs::path& elsewhere = outsideFolder.Path();
    fs::create_directories(sub);
    fs::create_directory_symlink(elsewhere, mFolder / "linked");
    testfiles::WriteWholeFile(target, "OLD");
    // Writers killed half-way, here and in the sub-folder, beside a link to another folder.
    std::vector<std::string> left;
    for (const fs::path& place : {target, sub / "y.csv", elsewhere / "z.csv"}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            FileReplacement file;
            if (file.Open(place.string(), FileReplacement::Kind::UserFile) &&
                file.Write("half a file"))
                ::raise(SIGKILL);
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        std::string prefix = ".";
        prefix += place.filename().string();
        prefix += ".new-";
        for (const auto& entry : fs::directory_iterator(place.parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix)) {
                EXPECT_TRUE(IsReplacementName(name)) << name;
                left.push_back(entry.path().string());
            }
        }
    }
    ASSERT_EQ(left.size(), 3u);
    // Kept: a writer at work, and names the program does not write under.
    FileReplacement atWork;
    ASSERT_TRUE(atWork.Open((mFolder / "w.csv").string(), FileReplacement::Kind::Private));
    ASSERT_TRUE(atWork.Write("being written"));
    const std::vector<std::string> kept = {"x.csv.new-abc123",   ".x.csv.new-abc12",
                                           ".x.csv.new-ABC123",  ".x.csv.new-abc1234",
                                           ".x.csv.part-abc123", ".new-abc123"};
    for (const std::string& name : kept)
        testfiles::WriteWholeFile(mFolder / name, "the user's");
    testfiles::WriteWholeFile(mFolder / "outside.txt", "the user's");
    fs::create_symlink(mFolder / "outside.txt", mFolder / ".l.csv.new-abc123");
    fs::create_directory(mFolder / ".d.csv.new-abc123");
    ASSERT_EQ(::mkfifo((mFolder / ".f.csv.new-abc123").c_str(), 0600), 0);

    const auto exports = [](std::string_view name) { return name.ends_with(".csv"); };
    std::vector<std::string> removed = SweepStaleReplacements(mFolder.string(), true, exports);
    std::sort(removed.begin(), removed.end());
    std::vector<std::string> expected = {left[0], left[1]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    for (const std::string& path : expected)
        EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_TRUE(fs::exists(left[2]));  // in a folder reached through a link
    for (const std::string& name : kept)
        EXPECT_EQ(testfiles::ReadWholeFile(mFolder / name), "the user's") << name;
    EXPECT_TRUE(fs::is_symlink(mFolder / ".l.csv.new-abc123"));
    EXPECT_EQ(testfiles::ReadWholeFile(mFolder / "outside.txt"), "the user's");
    EXPECT_TRUE(fs::is_directory(mFolder / ".d.csv.new-abc123"));
    EXPECT_TRUE(fs::exists(mFolder / ".f.csv.new-abc123"));
    EXPECT_EQ(testfiles::ReadWholeFile(target), "OLD");
    ASSERT_TRUE(atWork.Commit()) << atWork.Error();
    EXPECT_EQ(testfiles::ReadWholeFile(mFolder / "w.csv"), "being written");
    // Without sub-folders, only the folder itself.
    EXPECT_TRUE(SweepStaleReplacements(sub.string(), false, exports).empty());
}

// "device inode\n" of a file, as a record gives it.
std::string IdentityOf(const fs::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return {};
    return std::to_string(status.st_dev) + " " + std::to_string(status.st_ino) + "\n";
}

std::vector<std::string> Records(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(".nimbrix-writing-"))
            names.push_back(entry.path().filename().string());
    }
    return names;
}

// A file the user named may be written into any folder, where no sweep by name looks: its
// writer's record in the program folder leads the next start's sweep to what a kill left there,
// and to nothing else.
TEST_F(FileReplacementTest, RecordsLeadTheSweepToWhatKilledWritersLeftAnywhere)
{
    const fs::path program = mFolder / "program";
    fs::create_directories(program);
    const testfiles::TestFolder outsideFolder("nimbrix-replace-exported");
    const fs::path& exported = outsideFolder.Path();
    testfiles::WriteWholeFile(exported / "old.csv", "OLD");
    const std::string killed[] = {testsupport::KilledWriter(program, exported / "old.csv"),
                                  testsupport::KilledWriter(program, exported / "new.csv")};
    for (const std::string& path : killed)
        ASSERT_FALSE(path.empty());
    ASSERT_EQ(Records(program).size(), 2u);

    // A third writer killed, whose unfinished file someone then replaced by a file of their own
    // under the same name: the record names another file now.
    const std::string replaced = testsupport::KilledWriter(program, exported / "third.csv");
    ASSERT_FALSE(replaced.empty());
    testfiles::WriteWholeFile(exported / "mine", "the user's");
    fs::rename(exported / "mine", replaced);
    // Records no writer of ours made: a file that is no unfinished file, a file without its
    // identity or of another, a relative path, nothing.
    struct stat user {};
    testfiles::WriteWholeFile(exported / "notes.txt", "the user's");
    ASSERT_EQ(::stat((exported / "notes.txt").c_str(), &user), 0);
    const std::string identity = std::to_string(user.st_dev) + " " + std::to_string(user.st_ino) + "\n";
    const fs::path backup = exported / ".notes.txt.new-backup";
    testfiles::WriteWholeFile(backup, "the user's");
    const fs::path lookalike = exported / ReplacementFileName("kept.csv", "zz99");
    testfiles::WriteWholeFile(lookalike, "the user's");
    const std::pair<const char*, std::string> forged[] = {
        {".nimbrix-writing-Aaaaa1", (exported / "notes.txt").string() + "\n" + identity},
        {".nimbrix-writing-Aaaaa2", (exported / ".notes.txt.new-backup").string() + "\n"},
        {".nimbrix-writing-Aaaaa3", (exported / ".notes.txt.new-backup").string() + "\n" + identity},
        {".nimbrix-writing-Aaaaa4", ".relative.csv.new-abc123\n"},
        {".nimbrix-writing-Aaaaa5", ""},
        // A file of the user's named like ours, by its own identity.
        {".nimbrix-writing-Aaaaa6", (exported / ".notes.txt.new-backup").string() + "\n" + IdentityOf(backup)},
        // A path cut by a NUL before a name of our form: the user's file by its identity.
        {".nimbrix-writing-Aaaaa7",
         (exported / "notes.txt").string() + std::string(1, '\0') + "/" + ReplacementFileName("x.csv", "ab12") + "\n" +
             identity},
        // Of our form and identity, but more than a record holds, or less.
        {".nimbrix-writing-Aaaaa8", lookalike.string() + "\n" + IdentityOf(lookalike) + "more\n"},
        {".nimbrix-writing-Aaaaa9", lookalike.string() + "\n" + IdentityOf(lookalike).substr(1)},
    };
    for (const auto& [name, text] : forged)
        testfiles::WriteWholeFile(program / name, text);

    // A writer at work keeps its record and its file; a file of the program's own needs none.
    RecordReplacementsIn(program.string());
    FileReplacement atWork;
    ASSERT_TRUE(atWork.Open((exported / "busy.csv").string(), FileReplacement::Kind::UserFile));
    ASSERT_TRUE(atWork.Write("being written"));
    FileReplacement own;
    ASSERT_TRUE(own.Open((program / "nimbrix.ini").string(), FileReplacement::Kind::Private));
    EXPECT_EQ(Records(program).size(), 3u + std::size(forged) + 1u);

    std::vector<std::string> removed = SweepRecordedReplacements(program.string());
    std::sort(removed.begin(), removed.end());
    std::vector<std::string> expected(std::begin(killed), std::end(killed));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    for (const std::string& path : killed)
        EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_EQ(testfiles::ReadWholeFile(exported / "old.csv"), "OLD");
    EXPECT_FALSE(fs::exists(exported / "new.csv"));
    EXPECT_EQ(testfiles::ReadWholeFile(replaced), "the user's");
    for (const fs::path& path : {exported / "notes.txt", backup, lookalike})
        EXPECT_EQ(testfiles::ReadWholeFile(path), "the user's") << path;
    EXPECT_EQ(Records(program).size(), 1u);  // the writer's at work

    ASSERT_TRUE(atWork.Commit()) << atWork.Error();
    ASSERT_TRUE(own.Commit()) << own.Error();
    EXPECT_EQ(testfiles::ReadWholeFile(exported / "busy.csv"), "being written");
    EXPECT_TRUE(Records(program).empty());
    // A writer that gives up removes its record with its file.
    FileReplacement cancelled;
    ASSERT_TRUE(cancelled.Open((exported / "given-up.csv").string(), FileReplacement::Kind::UserFile));
    EXPECT_EQ(Records(program).size(), 1u);
    cancelled.Cancel();
    EXPECT_TRUE(Records(program).empty());
    EXPECT_FALSE(fs::exists(exported / "given-up.csv"));
    RecordReplacementsIn("");

    // Without a record folder nothing is recorded.
    ASSERT_TRUE(atWork.Open((exported / "busy.csv").string(), FileReplacement::Kind::UserFile));
    EXPECT_TRUE(Records(program).empty());
}

// A sweep at work beside a writer (another run starting while this one saves) takes nothing
// from it: the file is locked from its making until it has the target's name.
TEST_F(FileReplacementTest, ASweepBesideAWriterTakesNothingFromIt)
{
    const fs::path target = mFolder / "nimbrix.ini";
    std::atomic<bool> done = false;
    std::atomic<int> sweeps = 0;
    std::thread sweeper([&] {
        const auto ours = [](std::string_view name) { return name == "nimbrix.ini"; };
        while (!done) {
            SweepStaleReplacements(mFolder.string(), false, ours);
            ++sweeps;
        }
    });
    int failed = 0;
    std::string firstError;
    for (int save = 0; save < 1000; ++save) {
        std::string error;
        if (!ReplaceFileContent(target.string(), "Save = " + std::to_string(save) + "\r\n",
                                FileReplacement::Kind::Private, error)) {
            if (failed++ == 0)
                firstError = error;
        }
    }
    done = true;
    sweeper.join();
    EXPECT_EQ(failed, 0) << firstError;
    EXPECT_GT(sweeps.load(), 0);
    EXPECT_EQ(testfiles::ReadWholeFile(target), "Save = 999\r\n");
    EXPECT_EQ(Entries(), 1);
}

// The start's sweep of the program folder, WrongFiles and MeteoFiles removes only what a writer
// of the program left beside a file it writes there; a user's files of like names stay.
TEST_F(FileReplacementTest, TheProgramsSweepTakesOnlyItsOwnLeftovers)
{
    paths::SetAppFolder(mFolder.string());
    const fs::path wrong = mFolder / "WrongFiles";
    const fs::path meteo = mFolder / "MeteoFiles";
    fs::create_directories(wrong);
    fs::create_directories(meteo / "SchedAddress0");
    const fs::path ours[] = {
        mFolder / ReplacementFileName("nimbrix.ini", "0a1b"),      mFolder / ReplacementFileName("LineInputMsg.Dat", "0000"),
        mFolder / ReplacementFileName("ICAOData.db-checked", "zzzz"), mFolder / ReplacementFileName("frmMain.eng", "abc1"),
        wrong / ReplacementFileName("bulletin.txt.Wrong", "zz00"), wrong / ReplacementFileName("b-2.Wrong", "1234"),
        meteo / ReplacementFileName("06Z.txt.csv", "abcd"),        meteo / "SchedAddress0" / ReplacementFileName("06Z.txt.csv", "1234")};
    const std::vector<fs::path> users = {
        mFolder / ".notes.new-backup",  mFolder / ".x.new-151226",        mFolder / ".nimbrix.def.new-151226",
        mFolder / ".frmMain.ita.new-backup", wrong / ".notes.new-backup", wrong / ".x.new-151226",
        wrong / ".x.csv.new-151226",    meteo / ".notes.new-backup",      meteo / ".x.new-151226",
        meteo / ".x.Wrong.new-151226",  meteo / "SchedAddress0" / ".x.new-151226",
        mFolder / ".x.csv.new-151226"};
    for (const fs::path& path : ours)
        testfiles::WriteWholeFile(path, "half a file");
    for (const fs::path& path : users)
        testfiles::WriteWholeFile(path, "the user's");
    std::vector<std::string> removed = programfolder::SweepLeftovers();
    std::sort(removed.begin(), removed.end());
    std::vector<std::string> expected;
    for (const fs::path& path : ours)
        expected.push_back(path.string());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    for (const fs::path& path : users)
        EXPECT_EQ(testfiles::ReadWholeFile(path), "the user's") << path;
}

// Exports killed where the sweep by name does not find them (a linked folder of MeteoFiles, a
// name shortened in the unfinished file's) are found through their records at the next start.
TEST_F(FileReplacementTest, TheStartFindsKilledExportsTheNameSweepMisses)
{
    paths::SetAppFolder(mFolder.string());
    const fs::path meteo = mFolder / "MeteoFiles";
    const testfiles::TestFolder outside("nimbrix-replace-linked");
    fs::create_directories(meteo);
    fs::create_directory_symlink(outside.Path(), meteo / "Linked");
    const fs::path targets[] = {meteo / "Linked" / "06Z.txt.csv", meteo / (std::string(244, 'b') + ".csv"),
                                meteo / (std::string(251, 'c') + ".csv")};
    std::vector<std::string> expected;
    for (const fs::path& target : targets) {
        expected.push_back(testsupport::KilledWriterAfter([] { programfolder::RecordReplacements(true); }, target));
        ASSERT_FALSE(expected.back().empty()) << target;
    }
    // A write check killed before it removed its file, where the file system names it.
    testfiles::WriteWholeFile(mFolder / ".nimbrix-write-Ab12Cd", "");
    expected.push_back((mFolder / ".nimbrix-write-Ab12Cd").string());
    for (const char* name : {".nimbrix-write-Ab12C", ".nimbrix-write-Ab12Cd7", ".nimbrix-write-Ab.2Cd"})
        testfiles::WriteWholeFile(mFolder / name, "the user's");
    std::vector<std::string> removed = programfolder::SweepLeftovers();
    std::sort(removed.begin(), removed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    EXPECT_TRUE(fs::is_empty(outside.Path()));
    EXPECT_TRUE(Records(mFolder).empty());
    for (const char* name : {".nimbrix-write-Ab12C", ".nimbrix-write-Ab12Cd7", ".nimbrix-write-Ab.2Cd"})
        EXPECT_TRUE(fs::exists(mFolder / name)) << name;
}

// The write check leaves nothing in the folder.
TEST_F(FileReplacementTest, TheWriteCheckLeavesNothing)
{
    EXPECT_TRUE(programfolder::Writable(mFolder.string()));
    EXPECT_EQ(Entries(), 0);
    fs::permissions(mFolder, fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() != 0) {
        EXPECT_FALSE(programfolder::Writable(mFolder.string()));
    }
    fs::permissions(mFolder, fs::perms::owner_all);
    EXPECT_EQ(Entries(), 0);
}

// The program records the files the user named, save those its sweep finds by their names:
// reject files in WrongFiles, exports in MeteoFiles and the folders right below it.
TEST_F(FileReplacementTest, TheProgramRecordsOnlyWhatItsSweepCannotFindByName)
{
    paths::SetAppFolder(mFolder.string());
    const fs::path meteo = mFolder / "MeteoFiles";
    const fs::path elsewhere = mFolder / "exports";
    for (const fs::path& folder : {mFolder / "WrongFiles", meteo / "SchedAddress0" / "deeper", elsewhere})
        fs::create_directories(folder);
    const std::pair<fs::path, bool> cases[] = {
        {mFolder / "WrongFiles" / "06Z.txt.Wrong", false},
        {meteo / "06Z.txt.csv", false},
        {meteo / "SchedAddress0" / "06Z.txt.csv", false},
        {meteo / "SchedAddress0" / "deeper" / "06Z.txt.csv", true},
        {meteo / "06Z.txt.Wrong", true},
        {mFolder / "WrongFiles" / "06Z.txt.csv", true},
        {elsewhere / "06Z.txt.csv", true},
        // The sweep does not go through a link, nor find a name shortened in the unfinished file.
        {meteo / "Linked" / "06Z.txt.csv", true},
        {meteo / (std::string(239, 'a') + ".csv"), false},
        {meteo / (std::string(240, 'a') + ".csv"), true},
        {meteo / "SchedAddress0" / (std::string(240, 'a') + ".csv"), true},
    };
    fs::create_directory_symlink(elsewhere, meteo / "Linked");
    programfolder::RecordReplacements(true);
    for (const auto& [target, recorded] : cases) {
        SCOPED_TRACE(target.string());
        FileReplacement file;
        ASSERT_TRUE(file.Open(target.string(), FileReplacement::Kind::UserFile)) << file.Error();
        EXPECT_EQ(Records(mFolder).size(), recorded ? 1u : 0u);
        file.Cancel();
    }
    programfolder::RecordReplacements(false);
    FileReplacement file;
    ASSERT_TRUE(file.Open((elsewhere / "06Z.txt.csv").string(), FileReplacement::Kind::UserFile));
    EXPECT_TRUE(Records(mFolder).empty());
}

}  // namespace
