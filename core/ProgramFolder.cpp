#include "core/ProgramFolder.h"

#include <unistd.h>

#include <atomic>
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
        return (below.empty() || below.find('/') == below.size() - 1) && ExportFile(name);
    });
}

bool programfolder::Writable(const std::string& folder)
{
    std::string probe = folder.empty() ? std::string("./") : folder;
    if (probe.back() != '/')
        probe += '/';
    probe += ".nimbrix-write-XXXXXX";
    const int descriptor = ::mkstemp(probe.data());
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
