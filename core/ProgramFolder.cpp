#include "core/ProgramFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>

#include "core/AppPaths.h"
#include "core/RegularFile.h"

namespace {

struct State {
    std::mutex lock;
    std::map<std::string, std::string, std::less<>> unsaved;
    std::function<bool(const std::string&)> check;
};

State& Shared()
{
    static State state;
    return state;
}

std::atomic<bool> readOnlyFolder{false};

// The files the program writes whole in WrongFiles, and in MeteoFiles and its folders.
bool RejectFile(std::string_view name) { return name.ends_with(".Wrong"); }
bool ExportFile(std::string_view name) { return name.ends_with(".csv"); }

// The named file of the write check: the mark and six letters or digits, as mkostemp makes it.
constexpr std::string_view kWriteProbe = ".nimbrix-write-";

bool IsWriteProbe(std::string_view name)
{
    if (name.size() != kWriteProbe.size() + 6 || !name.starts_with(kWriteProbe))
        return false;
    const std::string_view drawn = name.substr(kWriteProbe.size());
    return std::all_of(drawn.begin(), drawn.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// Write checks that a kill ended between making and removing their file: regular files of this
// user, named as the check names them. A check at work loses nothing when its file goes.
std::vector<std::string> SweepWriteProbes(const std::string& folder)
{
    std::vector<std::string> found;
    std::error_code error;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code kindError;
        if (IsWriteProbe(entry.path().filename().string()) &&
            entry.symlink_status(kindError).type() == std::filesystem::file_type::regular)
            found.push_back(entry.path().string());
    }
    std::vector<std::string> removed;
    for (std::string& path : found) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
            ::unlink(path.c_str()) == 0)
            removed.push_back(std::move(path));
    }
    return removed;
}

}  // namespace

void programfolder::RecordReplacements(bool record)
{
    if (!record) {
        RecordReplacementsIn({});
        return;
    }
    // Reject files and exports in the folders above are found by their names at the start.
    RecordReplacementsIn(paths::AppFolder(), [](std::string_view target) {
        const size_t slash = target.rfind('/');
        const std::string_view folder = target.substr(0, slash + 1);
        const std::string_view name = target.substr(slash + 1);
        if (folder == paths::WrongFilesFolder())
            return RejectFile(name);
        // MeteoFiles itself, or one folder in it ("SchedAddress0/").
        const std::string meteoFiles = paths::MeteoFilesFolder();
        if (!folder.starts_with(meteoFiles))
            return false;
        const std::string_view below = folder.substr(meteoFiles.size());
        if (!ExportFile(name))
            return false;
        if (below.empty())
            return true;
        // The sweep goes into the folders of MeteoFiles, not through a link to one elsewhere.
        struct stat place {};
        return below.find('/') == below.size() - 1 &&
               ::lstat((meteoFiles + std::string(below.substr(0, below.size() - 1))).c_str(), &place) == 0 &&
               S_ISDIR(place.st_mode);
    });
}

bool programfolder::Writable(const std::string& folder)
{
    std::string probe = folder.empty() ? std::string("./") : folder;
    if (probe.back() != '/')
        probe += '/';
    // A file without a name first: a kill leaves nothing behind.
    int descriptor = ::open(probe.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor >= 0) {
        ::close(descriptor);
        return true;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return false;
    // Where the file system makes none, a named one, which the start's sweep removes when a
    // kill left it.
    probe += kWriteProbe;
    probe += "XXXXXX";
    descriptor = ::mkostemp(probe.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    ::unlink(probe.c_str());
    return true;
}

std::vector<std::string> programfolder::SweepLeftovers()
{
    // The names the program writes whole (through FileReplacement) in each folder.
    const auto ownFile = [](std::string_view name) {
        return name == "nimbrix.ini" || name == "LineInputMsg.Dat" || name == "ICAOData.db-checked" ||
               (name.starts_with("frm") && name.ends_with(".eng"));
    };
    std::vector<std::string> removed = SweepStaleReplacements(paths::AppFolder(), false, ownFile);
    for (std::string& path : SweepStaleReplacements(paths::WrongFilesFolder(), false, RejectFile))
        removed.push_back(std::move(path));
    for (std::string& path : SweepStaleReplacements(paths::MeteoFilesFolder(), true, ExportFile))
        removed.push_back(std::move(path));
    // Files the user named, wherever they lie, as their writers' records name them.
    for (std::string& path : SweepRecordedReplacements(paths::AppFolder()))
        removed.push_back(std::move(path));
    for (std::string& path : SweepWriteProbes(paths::AppFolder()))
        removed.push_back(std::move(path));
    return removed;
}

void programfolder::SetWritableCheck(std::function<bool(const std::string&)> check)
{
    State& state = Shared();
    std::lock_guard<std::mutex> hold(state.lock);
    state.check = std::move(check);
}

bool programfolder::CheckWritable(const std::string& folder)
{
    std::function<bool(const std::string&)> check;
    {
        State& state = Shared();
        std::lock_guard<std::mutex> hold(state.lock);
        check = state.check;
    }
    return check ? check(folder) : Writable(folder);
}

void programfolder::SetReadOnly(bool readOnly)
{
    State& state = Shared();
    std::lock_guard<std::mutex> hold(state.lock);
    readOnlyFolder = readOnly;
    state.unsaved.clear();
}

bool programfolder::ReadOnly() { return readOnlyFolder.load(); }

bool programfolder::UnsavedSetting(std::string_view key, std::string& value)
{
    if (!readOnlyFolder.load())
        return false;
    State& state = Shared();
    std::lock_guard<std::mutex> hold(state.lock);
    const auto found = state.unsaved.find(key);
    if (found == state.unsaved.end())
        return false;
    value = found->second;
    return true;
}

void programfolder::StoreUnsavedSetting(const std::string& key, const std::string& value)
{
    State& state = Shared();
    std::lock_guard<std::mutex> hold(state.lock);
    state.unsaved[key] = value;
}
