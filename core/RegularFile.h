#pragma once
// Files that may be anything at their path (a FIFO, a device, a folder, a link): every file the
// program reads, appends to or replaces goes through here. A name that holds anything but a
// regular file is refused at once: opening never waits for a FIFO's other end and nothing is
// read from or written into a device.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

// Opens a regular file of at most `maxBytes` for reading: its descriptor (to be closed by the
// caller) and `size`, or -1 with the cause in `error`.
int OpenRegularFile(const std::string& path, int64_t maxBytes, int64_t& size, std::string& error);

// Reads a regular file whole (opened as above). On failure `error` gives the cause.
bool ReadRegularFile(const std::string& path, std::string& text, std::string& error,
                     int64_t maxBytes = std::numeric_limits<int64_t>::max());

// Opens a regular file for writing in place, made with `mode` when missing. Never through a
// link: a link, or anything but a regular file, at the name is refused (`refused` true); any
// other failure leaves `refused` false. The descriptor, or -1 with the cause in `error`.
int OpenRegularFileForWriting(const std::string& path, mode_t mode, std::string& error, bool& refused);

// A file written whole under a name of its own beside the target, which takes the target's
// name only once every byte is on the disk: a failure at any point leaves the old file as it
// was and no new file behind. The name is hidden, "." + name + ".new-" + six small letters or
// digits (see ReplacementFileName), and the file is locked from its making until it has the target's name: one that a
// writer ended by a signal or a power cut left behind is found and removed by
// SweepStaleReplacements, which never takes a file a writer holds. A file the user named may
// lie in any folder: its writer keeps a record of it (RecordReplacementsIn) that
// SweepRecordedReplacements follows.
class FileReplacement {
public:
    enum class Kind {
        // A file of the program's own: readable by its owner only; a link at the name is
        // replaced, never written through.
        Private,
        // A file the user named: written where a link at the name points, with the permissions
        // of the file it replaces (a new one gets those the umask leaves).
        UserFile,
    };

    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool Open(const std::string& target, Kind kind);
    // Each false leaves the cause in Error(); after one failure nothing more is written.
    bool Write(std::string_view bytes);
    bool Commit();
    // Removes the unfinished file; the target stays as it was.
    void Cancel();
    const std::string& Error() const { return mError; }
    // The file as it stood at its name right after a successful Commit.
    const struct stat& Committed() const { return mCommitted; }

private:
    bool Fail(std::string cause);

    bool OpenRecord();
    void DropRecord();

    int mDescriptor = -1;
    int mRecord = -1;  // the record of the unfinished file, locked while it is written
    std::string mRecordPath;
    std::string mTarget;
    std::string mTemporary;
    std::string mError;
    struct stat mCommitted {};
};

// `content` as the whole new text of `path`, as FileReplacement writes it; `committed`, when
// given, receives the new file's status.
bool ReplaceFileContent(const std::string& path, std::string_view content, FileReplacement::Kind kind,
                        std::string& error, struct stat* committed = nullptr);

// The name of the file that a FileReplacement named `name` (no folder) is written for: "x.csv"
// for ".x.csv.new-a1b2c3"; empty when FileReplacement writes under no such name.
std::string_view ReplacedName(std::string_view name);
bool IsReplacementName(std::string_view name);
// The name FileReplacement gives the unfinished file of `name` (no folder) when it draws the
// four characters `drawn` (small letters or digits): "." + name + ".new-" + `drawn` + two
// digits that check the rest, which ReplacedName asks for.
std::string ReplacementFileName(std::string_view name, std::string_view drawn);
// Removes from `folder` (and, with `subfolders`, from each folder in it, not through links)
// the files that writers which ended before they were done left there: regular files of this
// user named as FileReplacement names them, for a file name that `ours` takes (a name the
// program writes in that folder), that no writer holds. The paths removed.
std::vector<std::string> SweepStaleReplacements(const std::string& folder, bool subfolders,
                                                const std::function<bool(std::string_view name)>& ours);

// From now on, a FileReplacement of a file the user named keeps a record in `folder` (the
// program folder) while its unfinished file exists: a hidden file ".nimbrix-writing-" + six
// characters, made and locked by its writer before the unfinished file, that names that file
// and its identity (device and inode) once it is made, and is removed after the file has the
// target's name or is removed. Empty: no records (the default). A target for which
// `sweptByName` holds (one whose leftovers a name sweep already finds) gets no record; it is
// asked with the target's folder and the name the unfinished file is made for (shortened for a
// long name).
void RecordReplacementsIn(const std::string& folder,
                          std::function<bool(std::string_view target)> sweptByName = {});
// Follows the records in `folder` of writers that ended before they were done: removes the
// unfinished file a record names when it is still that file (the file system object the
// record identifies, a regular file of this user named as FileReplacement names them, held
// by no writer), then the record. Records of writers at work stay. The paths removed.
std::vector<std::string> SweepRecordedReplacements(const std::string& folder);

// Names of the regular files of a folder that are not hidden (no leading "."), in the folder's
// order; none when the folder cannot be read. Taken before anything is changed in the folder,
// so that deleting or adding files cannot skip entries.
std::vector<std::string> VisibleFileNames(const std::filesystem::path& folder);
