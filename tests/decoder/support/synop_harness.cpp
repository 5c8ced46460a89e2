/*
 * Sets up one isolated SYNOP decoding environment per harness. A fresh temporary folder becomes
 * the application folder, a station database is built there from the shipped SQL script plus test
 * stations and ship-country rows, and a MeteoDecode is opened on it. The wrappers pass typed
 * lines, texts and files to the decoder, then read back the SynopTable rows, the reject file and
 * the diagnostic log. The message and filter hooks point at the harness's own members until the
 * destructor, which destroys the decoder before unhooking and deleting the folder.
 */
#include "decoder/support/synop_harness.h"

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
#include "common/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Packs the first three characters of the prefix into one integer, first character highest. For
// example, "DAA" gives 68*65536 + 65*256 + 65 = 4473153. The prefix must have at least three
// characters.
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

SynopHarness::SynopHarness(bool shippedStations)
{
    // The name joins the process id and this object's address, so harnesses in separate processes,
    // or alive at the same time in one process, get different folders.
    const fs::path folder = fs::temp_directory_path()
                            / ("nimbrix_synop_" + std::to_string(::getpid()) + "_"
                               + std::to_string(reinterpret_cast<uintptr_t>(this)));
    // Anything already at the path is removed first, so the database below starts from an empty
    // folder.
    fs::remove_all(folder);
    fs::create_directories(folder);
    mFolder = folder.string() + "/";
    paths::SetAppFolder(mFolder);
    hooks::SetMessages(&mMessages);
    hooks::SetFilters(&mFilters);

    const std::string database = mFolder + "ICAOData.db";
    std::ofstream(database, std::ios::binary).close();
    {
        DBUtility db;
        if (!db.ConnectDatabase(database))
            throw std::runtime_error("cannot open the test station database");
        std::string script = testfiles::ReadWholeFile(std::string(NIMBRIX_SOURCE_DIR) + "/data/ICAOData.sql");
        // kStations is appended only when the shipped list is not imported. The quadrant and
        // station tests rely on its Romanian, Cuban, Argentine and Australian entries.
        if (!shippedStations)
            script += kStations;
        // The ship-country rows the script made are replaced with three start keys. The ship tests
        // expect DBBH under Germany and ELWX under Spain from these.
        script += "DELETE FROM ShipCountry; INSERT INTO ShipCountry (StartIndex, Country) VALUES ("
                  + std::to_string(ShipKey("DAA")) + ", 'Germany'), ("
                  + std::to_string(ShipKey("DSA")) + ", 'Korea'), ("
                  + std::to_string(ShipKey("EAA")) + ", 'Spain');";
        // The whole script runs in one transaction. A failure at begin, query or commit throws
        // with the database's last error, so the harness is not constructed.
        if (!db.BeginTrans() || db.Query(script) != 0 || !db.CommitTrans())
            throw std::runtime_error("cannot fill the test station database: " + db.LastError());
        // The import runs on the same connection after the script has committed. A negative
        // ImportFile result counts as a failure.
        if (shippedStations) {
            StationImport import(db);
            if (!import.Begin()
                || import.ImportFile(std::string(NIMBRIX_SOURCE_DIR) + "/data/WMOStations.txt") < 0
                || !import.Commit())
                throw std::runtime_error("cannot import the shipped station list");
        }
    }

    // The language and unit settings go to the process-wide TextUtility, so they last beyond this
    // harness. A test may still change the language after construction.
    TextUtility& texts = TextUtility::Instance();
    texts.SetLanguage(1);
    for (UnitKind unit : kUnitKinds)
        texts.SetUnit(unit, "");

    // The decoder is created only after the filling connection has gone out of scope. Each run is
    // capped at 100 messages unless a test raises the cap.
    mDecoder = std::make_unique<MeteoDecode>(database);
    mDecoder->SetMaxMessages(100);
    // Entries written during setup are dropped, so Log returns only what the test itself caused.
    ClearLog();
}

SynopHarness::~SynopHarness()
{
    // The decoder is gone before the hooks it may reach are cleared and before its database files
    // are deleted.
    mDecoder.reset();
    hooks::SetFilters(nullptr);
    hooks::SetMessages(nullptr);
    // The error_code overload keeps the destructor from throwing; a folder that cannot be removed
    // is left in place.
    std::error_code ignored;
    fs::remove_all(mFolder, ignored);
}

bool SynopHarness::DecodeLine(const std::string& message)
{
    return mDecoder->DecodeLine(message);
}

void SynopHarness::DecodeText(const std::string& name, const std::string& bulletin)
{
    const std::string path = mFolder + name;
    // The temporary stream is flushed and closed when this statement ends, so DecodeFile reads the
    // whole bulletin.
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
    // at throws std::out_of_range past the table. A negative index becomes a huge size_t and
    // throws as well.
    return SynopTable.at(static_cast<size_t>(index));
}

const SynopRecord& SynopHarness::LastRow() const
{
    // With no row stored, this throws instead of asking for row -1.
    if (SynopCount < 1)
        throw std::runtime_error("no SYNOP row stored");
    return Row(SynopCount - 1);
}

std::string SynopHarness::RejectText() const
{
    return testfiles::ReadWholeFile(mDecoder->RejectFilePath());
}

std::vector<std::string> SynopHarness::Log() const
{
    std::vector<std::string> lines;
    const TextList& list = DiagnosticList();
    // The list drops its oldest entries beyond 1000.
    for (int i = std::min(mLogStart, list.Count()); i < list.Count(); ++i) {
        const std::string& entry = list.Item(i);
        // Each entry is cut after its first " - ", and an entry without the separator is kept
        // whole. For example, "X - Wrong item found. - Line: 1" becomes "Wrong item found. - Line:
        // 1".
        const size_t dash = entry.find(" - ");
        lines.push_back(dash == std::string::npos ? entry : entry.substr(dash + 3));
    }
    return lines;
}

void SynopHarness::ClearLog()
{
    // This empties the process-wide diagnostic list itself, not just the harness's view of it.
    DiagnosticList().Clear();
    mLogStart = 0;
}
