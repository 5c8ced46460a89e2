#include "core/ProgramFolder.h"

#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>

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

}  // namespace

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
