#pragma once
// A download being written: a temporary file beside the target ("." + name + ".part-XXXXXX")
// that takes the target's name only when Commit is called. Dropping it uncommitted removes the
// temporary file, so a failed or stopped download leaves nothing under the target name.

#include <string>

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

private:
    int mFd = -1;
    std::string mTarget;
    std::string mTemporary;
    std::string mError;
};
