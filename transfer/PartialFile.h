#pragma once
// A download being written: a temporary file beside the target ("." + name + ".part-XXXXXX")
// that takes the target's name only when Commit is called. Dropping it uncommitted removes the
// temporary file, so a failed or stopped download leaves nothing under the target name. The
// temporary files still open when the process ends by exit or quick_exit are removed then;
// those of a process that ended otherwise are swept at the next start (SweepStale).

#include <string>
#include <string_view>
#include <vector>

class PartialFile {
public:
    PartialFile() = default;
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    // False when the temporary file cannot be made (the reason in Error()).
    bool Open(const std::string& target);
    bool Write(const char* data, size_t size);
    // Closes and renames over the target (replacing an older file); false on failure, after
    // which nothing is left but an older target.
    bool Commit();
    // Closes and removes the temporary file.
    void Discard();
    const std::string& Error() const { return mError; }

    // Removes the temporary files of every download still being written.
    static void RemoveAll();
    // Removes the temporary files left in `folder` and its sub-folders (one level down) by
    // downloads of a process that ended during them; the paths removed. Only for a folder no
    // running download writes into.
    static std::vector<std::string> SweepStale(const std::string& folder);
    // "." + name + ".part-" + six letters or digits.
    static bool IsTemporaryName(std::string_view name);

private:
    int mFd = -1;
    std::string mTarget;
    std::string mTemporary;
    std::string mError;
};
