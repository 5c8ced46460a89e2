#pragma once
// A decoder on a throw-away program folder with a small station database, for the SYNOP
// tests: stations in all four quadrants, a United States station with its state, and ship
// call-sign ranges.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Hooks.h"
#include "support/ProgramFolder.h"

class MeteoDecode;
struct SynopRecord;

// Filters of a file run as the three filter windows would give them.
class SynopTestFilters : public MessageFilters {
public:
    uint8_t GetStationType() override { return stationType; }
    uint8_t GetQudrantFilter() override { return quadrants; }
    bool CheckCountryList(const std::string& country) override
    {
        return countries.empty() || countries.count(country) > 0;
    }

    uint8_t stationType = 7;  // 1 buoy, 2 ship, 4 land
    uint8_t quadrants = 15;   // 1, 2, 4, 8 for quadrants 1, 3, 5, 7
    std::set<std::string> countries;  // empty: every country passes
};

class SynopHarness {
public:
    // English texts and the reports' own units unless a test changes them. With
    // `shippedStations` the station table holds the shipped WMO station list instead of the
    // few test stations.
    explicit SynopHarness(bool shippedStations = false);
    ~SynopHarness();
    SynopHarness(const SynopHarness&) = delete;
    SynopHarness& operator=(const SynopHarness&) = delete;

    MeteoDecode& Decoder() { return *mDecoder; }
    SynopTestFilters& Filters() { return mFilters; }
    // The program folder, with a closing slash.
    const std::string& Folder() const { return mFolder; }

    // A typed message: false when it was stored.
    bool DecodeLine(const std::string& message);
    // A bulletin written to a file of the temporary folder, decoded as a file run.
    void DecodeText(const std::string& name, const std::string& bulletin);
    void DecodeFile(const std::string& path);

    int Count() const;
    const SynopRecord& Row(int index) const;
    const SynopRecord& LastRow() const;
    // The text of the reject file of the last file run.
    std::string RejectText() const;

    // Log lines written since the harness was made or the log last cleared, without their
    // time stamps.
    std::vector<std::string> Log() const;
    void ClearLog();

private:
    testsupport::ProgramFolder mProgram;
    std::string mFolder;
    std::unique_ptr<MeteoDecode> mDecoder;
    SynopTestFilters mFilters;
};
