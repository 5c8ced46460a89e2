#pragma once
// The scheduler's tables as the settings file holds them: eight time slots and four addresses
// with their user, password and switches.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

class SchedulerSettings {
public:
    static constexpr size_t kSlots = 8;
    static constexpr size_t kAddresses = 4;

    std::array<std::string, kSlots> mTimeSched;  // "HH.MM"
    std::array<bool, kSlots> mEnableSched{};
    std::array<std::string, kAddresses> mAddressSched;  // a local folder ends in "/"
    std::array<std::string, kAddresses> mUserAddress;
    std::array<bool, kAddresses> mEnableDecoding{};
    std::array<bool, kAddresses> mEnableAddress{};

    // Reads the tables, each family whole before the next. A switch that is no Boolean text
    // ends the load there: the families read so far keep their new values, the others their
    // old ones, and the answer is false.
    bool Load();

    // The slot times that are switched on, in slot order.
    std::vector<std::string> EnabledTimes() const;
};
