#pragma once
// Bulletin files as they are sent, made at random from a fixed seed around a set of valid
// reports: abbreviated headings with and without BBB, ZCZC/NNNN and SOH/ETX framing, channel
// numbers and length prefixes, every line end, several bulletins of both kinds in a file,
// section and kind lines alone or repeated, reports over several lines or one group a line,
// "=" attached, apart, alone or missing, blank lines, lower case, tabs, double and trailing
// blanks, a byte-order mark, files without headings. Each file lists the reports it sends.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace testsupport {

enum class SentKind : uint8_t { Land, Ship, Metar, Speci, Taf };

// A report of the set: its groups (without "="), as a typed message would give them.
struct ValidReport {
    SentKind kind;
    // Words the report carries before its station ("TAF AMD", "COR"); its groups from the
    // station (or the ship's call sign) on. A land report's section date is "17121".
    std::string ownWords;
    std::vector<std::string> groups;
    // The report typed alone: "AAXX 17121 15015 ...=", "SPECI KDEN ...=".
    std::string Typed() const;
    // The station and the next group, as a reject file holds them: "LIRF 171150Z".
    std::string Mark() const;
    // Decoded alone it is rejected (a nil report).
    bool Nil() const { return groups.size() == 2 && groups[1] == "NIL"; }
};

const std::vector<ValidReport>& ValidReports();

// SYNOP for land and ship reports, METAR for the others: the table a report goes to.
bool IsSynop(SentKind kind);

struct SentReport {
    size_t report;  // index in ValidReports()
    // Its bulletin's TTAAii CCCC and the line of its heading; empty and 0 without one.
    std::string bulletin;
    int32_t bulletinLine = 0;
};

struct GeneratedFile {
    std::string text;
    std::vector<SentReport> sent;
};

class BulletinGenerator {
public:
    explicit BulletinGenerator(uint32_t seed) : mRandom(seed) {}
    GeneratedFile Next();

private:
    struct Writer;
    bool Chance(int percent);
    size_t Pick(size_t count);
    void Bulletin(Writer& out, SentKind family, bool first, GeneratedFile& file);
    void Report(Writer& out, const ValidReport& report, const std::string& prefix, bool lastInBulletin,
                bool sectionBefore);

    std::mt19937 mRandom;
};

}  // namespace testsupport
