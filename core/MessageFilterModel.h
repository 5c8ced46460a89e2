#pragma once
// The three message filters without a window: station kinds, quadrants and countries.
// The masks are read from the settings when the model is made and stored the moment they
// change; the filter dialogs show and edit this model, the decoders ask it through
// hooks::Filters().

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Hooks.h"

class DBUtility;

class MessageFilterModel : public MessageFilters {
public:
    // Reads StationType and QuadrantFilter; every country passes until a country list is set.
    MessageFilterModel();
    ~MessageFilterModel() override;
    MessageFilterModel(const MessageFilterModel&) = delete;
    MessageFilterModel& operator=(const MessageFilterModel&) = delete;

    // The process-wide model; start-up installs it with hooks::SetFilters(&Instance()).
    static MessageFilterModel& Instance();

    // Station kinds: 1 buoy, 2 ship, 4 land station.
    uint8_t GetStationType() override;
    void SetStationType(uint8_t mask);  // stored as StationType
    // Quadrants: 1 north-east, 2 south-east, 4 south-west, 8 north-west.
    uint8_t GetQudrantFilter() override;
    void SetQuadrantFilter(uint8_t mask);  // stored as QuadrantFilter

    // The masks read again from the settings, which may have been edited since.
    void LoadStoredStationType();
    void LoadStoredQuadrantFilter();

    // Does a country pass: never the empty text; any other when the list holds a blank entry,
    // when the country is blanks only, or when an entry equals it (both trimmed, case kept).
    bool CheckCountryList(const std::string& country) override;

    // CountryList = one empty entry: every country passes.
    void EraseCountryList();
    void SetCountryList(const std::vector<std::string>& list);
    void GetCountryList(std::vector<std::string>& list) const;
    const std::vector<std::string>& CountryList() const { return mCountryList; }

    // The chosen countries (list order) become the filter, stored as CountryFilter joined by
    // ", " and logged; none chosen stores and applies "all countries".
    void UpdateCountryList(const std::vector<std::string>& selected);
    // Stores the empty filter, lets every country pass and logs it.
    void ResetCountryList();
    // Applies the stored CountryFilter (split at ", ").
    void LoadStoredCountryFilter();

    // Every country of the station table, trimmed, empty names left out; one empty entry
    // when there is none. Gives pending events a turn after every row.
    void GetAllCountryList(std::vector<std::string>& list);

private:
    uint8_t mStationTypeMask = 0;
    uint8_t mQuadrantMask = 0;
    std::vector<std::string> mCountryList{std::string()};
    std::unique_ptr<DBUtility> mDb;  // connected on first use
    std::string mDbPath;
};
