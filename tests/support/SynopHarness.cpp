/*
 * Sets up a decoder for the SYNOP tests on a throw-away program folder. The station SQL loads
 * either a few test stations or, through an import, the shipped WMO list; the ship call-sign
 * ranges are always the three test ones. The harness's filters are handed to the hooks before the
 * decoder is created. Tests then decode typed lines or bulletin files. They read results back from
 * the global SYNOP table, the decoder's reject file and the diagnostic log; ClearLog limits later
 * reads of the log.
 */
#include "support/SynopHarness.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/TextList.h"
#include "core/LogList.h"
#include "core/StationImport.h"
#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/records/ResultTables.h"
#include "support/LogText.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Packs the first three bytes of a prefix into one number in base 256, so keys sort like the
// prefixes. For example, "DAA" gives 68·65536 + 65·256 + 65 = 4473153. The prefix needs at least
// three characters.
int ShipKey(const char* prefix)
{
    return static_cast<unsigned char>(prefix[0]) * 65536 + static_cast<unsigned char>(prefix[1]) * 256
           + static_cast<unsigned char>(prefix[2]);
}

// Stations of the tests: Romania and Cuba (north-east, north-west), Argentina (south-west),
// Australia (south-east), New York.
const char* const kStations = R"(
INSERT INTO MeteoStations (Station, State, Country, IcaoName, WMOIndex, StationLat, StationLong, StationHT)
VALUES ('Ceahlau Toaca', NULL, 'Romania', '', 15108, '46.59N', '025.57E', 1897),
       ('Iasi', NULL, 'Romania', 'LRIA', 15090, '47.10N', '027.38E', 102),
       ('Cabo de San Antonio', NULL, 'Cuba', '', 78310, '21.52N', '084.57W', 2),
       ('Ezeiza Aero', NULL, 'Argentina', 'SAEZ', 87576, '34.49S', '058.32W', 20),
       ('Sydney Airport', NULL, 'Australia', 'YSSY', 94767, '33.57S', '151.11E', 6),
       ('New York/La Guardia', 'NY', 'United States', 'KLGA', 72503, '40.46N', '073.54W', 3);
)";

}  // namespace

namespace {

// The test stations with the call-sign ranges of the tests in place of the shipped ones.
std::string StationSql(bool shippedStations)
{
    // With the shipped stations, no test stations are inserted here. The ShipCountry table is
    // emptied and refilled with three start keys either way.
    return std::string(shippedStations ? "" : kStations) +
           "DELETE FROM ShipCountry; INSERT INTO ShipCountry (StartIndex, Country) VALUES (" +
           std::to_string(ShipKey("DAA")) + ", 'Germany'), (" + std::to_string(ShipKey("DSA")) + ", 'Korea'), (" +
           std::to_string(ShipKey("EAA")) + ", 'Spain');";
}

}  // namespace

SynopHarness::SynopHarness(bool shippedStations)
    : mProgram({.stationSql = StationSql(shippedStations)}), mFolder(mProgram.Folder().string() + "/")
{
    hooks::SetFilters(&mFilters);
    if (shippedStations) {
        DBUtility db;
        StationImport import(db);
        // The steps run in order and stop at the first failure: connect, begin, import, commit. A
        // negative import count counts as a failure, and any failure throws, so no test runs on a
        // partly filled station table.
        if (!db.ConnectDatabase(mProgram.Database()) || !import.Begin() ||
            import.ImportFile(std::string(NIMBRIX_SOURCE_DIR) + "/data/WMOStations.txt") < 0 || !import.Commit())
            throw std::runtime_error("cannot import the shipped station list");
    }
    mDecoder = std::make_unique<MeteoDecode>(mProgram.Database());
    mDecoder->SetMaxMessages(100);
}

SynopHarness::~SynopHarness()
{
    mDecoder.reset();
}

bool SynopHarness::DecodeLine(const std::string& message)
{
    return mDecoder->DecodeLine(message);
}

void SynopHarness::DecodeText(const std::string& name, const std::string& bulletin)
{
    const std::string path = mFolder + name;
    // Binary mode writes the bulletin's bytes unchanged, line ends included. A second call with
    // the same name overwrites the file.
    std::ofstream(path, std::ios::binary) << bulletin;
    DecodeFile(path);
}

void SynopHarness::DecodeFile(const std::string& path)
{
    mDecoder->DecodeFile(path);
}

int SynopHarness::Count() const
{
    return SynopCount;
}

const SynopRecord& SynopHarness::Row(int index) const
{
    // Row checks the index against the table's size, not SynopCount. A negative index becomes a
    // huge size_t, so at() throws.
    return SynopTable.at(static_cast<size_t>(index));
}

const SynopRecord& SynopHarness::LastRow() const
{
    if (SynopCount < 1)
        throw std::runtime_error("no SYNOP row stored");
    // With N stored rows, the last one has index N-1.
    return Row(SynopCount - 1);
}

std::string SynopHarness::RejectText() const
{
    return testfiles::ReadWholeFile(mDecoder->RejectFilePath());
}

std::vector<std::string> SynopHarness::Log() const
{
    return testlog::Texts();
}

void SynopHarness::ClearLog()
{
    // Log reads this same diagnostic list, so after clearing it returns only lines written later.
    DiagnosticList().Clear();
}
