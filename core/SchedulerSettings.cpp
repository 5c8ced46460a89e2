/*
 * Fills the scheduler's tables from the settings file through Settings. Slot times are rewritten
 * into one form and folder addresses get a closing separator. The Boolean switches are read family
 * by family through LoadFlags, and the first unreadable switch makes Load answer false.
 * EnabledTimes then gives the times of the slots that are switched on.
 */
#include "core/SchedulerSettings.h"

#include <optional>

#include "core/GenericUtility.h"
#include "core/Settings.h"

namespace {

// Reads switches 0 to N-1 of a family in order and stores each as it goes. A switch with no
// Boolean value stops the loop with false, and the switches before it are already stored.
template <size_t N>
bool LoadFlags(std::array<bool, N>& flags, SettingKey key)
{
    for (size_t i = 0; i < N; ++i) {
        const std::optional<bool> flag = Settings::Flag(key, static_cast<int>(i));
        if (!flag)
            return false;
        flags[i] = *flag;
    }
    return true;
}

}  // namespace

bool SchedulerSettings::Load()
{
    auto read = [](SettingKey key, size_t index) { return Settings::Text(key, static_cast<int>(index)); };
    for (size_t i = 0; i < kSlots; ++i) {
        // "0830" and "08.30" both give "08.30".
        const std::string first = read(SettingKey::TimeSched, i);
        const std::string second = read(SettingKey::TimeSched, i);
        mTimeSched[i] = first.substr(0, 2) + "." + second.substr(second.size() < 2 ? 0 : second.size() - 2);
    }
    if (!LoadFlags(mEnableSched, SettingKey::EnableSched))
        return false;
    for (size_t a = 0; a < kAddresses; ++a) {
        // An address is closed by the form it starts with: "/data/in" becomes "/data/in/" and
        // "C:\in" becomes "C:\in\". An empty address stays empty.
        std::string address = read(SettingKey::AddressSched, a);
        // A local folder always ends in "/", one in drive form in "\".
        if (!address.empty() && address.front() == '/' && address.back() != '/')
            address += '/';
        else if (address.size() >= 2 && address[1] == ':' && address.back() != '\\')
            address += '\\';
        mAddressSched[a] = address;
    }
    if (!LoadFlags(mEnableDecoding, SettingKey::EnableDecoding) ||
        !LoadFlags(mEnableAddress, SettingKey::EnableAddress))
        return false;
    for (size_t a = 0; a < kAddresses; ++a)
        mUserAddress[a] = read(SettingKey::UserAddress, a);
    return true;
}

std::vector<std::string> SchedulerSettings::EnabledTimes() const
{
    std::vector<std::string> times;
    for (size_t i = 0; i < kSlots; ++i)
        if (mEnableSched[i])
            times.push_back(mTimeSched[i]);
    return times;
}
