/*
 * Gives the sheet tests one program folder, laid out with the data files and the shipped stations,
 * and one decoder opened on that folder's database. Bulletins reach the decoder three ways: as a
 * path, as a fixture name, or as text written to a file in the folder. The static table methods
 * work apart from any harness. They replace the SYNOP or METAR result table and then notify that
 * table's listeners, so a sheet can be tested without decoding.
 */
#include "support/SheetHarness.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <unistd.h>

#include "support/TestFiles.h"
#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/StationImport.h"
#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/ResultRows.h"
#include "decoder/records/ResultTables.h"

namespace fs = std::filesystem;

namespace sheettest {

SheetHarness::SheetHarness()
    : mProgram({.dataFiles = true, .shippedStations = true, .maxMessages = {}})
{
    mDecoder = std::make_unique<MeteoDecode>(mProgram.Database());
    mDecoder->SetMaxMessages(1000);
}

SheetHarness::~SheetHarness()
{
    // The decoder opens the folder's database, so it is destroyed before the folder.
    mDecoder.reset();
}

void SheetHarness::DecodeFile(const fs::path& path)
{
    mDecoder->DecodeFile(path.string());
}

void SheetHarness::DecodeFixture(const std::string& name)
{
    DecodeFile(fs::path(NIMBRIX_FIXTURES_DIR) / name);
}

void SheetHarness::DecodeText(const std::string& bulletin)
{
    // Every call overwrites the same bulletin.txt, so a file holds one bulletin at a time.
    const fs::path path = Folder() / "bulletin.txt";
    testfiles::WriteWholeFile(path, bulletin);
    DecodeFile(path);
}

bool SheetHarness::DecodeLine(const std::string& message)
{
    return mDecoder->DecodeLine(message);
}

void SheetHarness::EmptyTables()
{
    // Each table is sized for 100 rows, the same floor StoreRows uses, and listeners are told only
    // after both tables are reset.
    ResetSynopTable(100);
    ResetMetarTable(100);
    results::NotifyChanged(results::TableKind::Synop);
    results::NotifyChanged(results::TableKind::Metar);
}

void SheetHarness::StoreRows(const std::vector<SynopRecord>& rows)
{
    // The table is sized for at least 100 rows, growing to fit more. Row indices and the count are
    // int16_t, so at most 32767 rows fit.
    ResetSynopTable(static_cast<int32_t>(std::max<size_t>(rows.size(), 100)));
    for (size_t i = 0; i < rows.size(); ++i)
        SynopTableRow(static_cast<int16_t>(i)) = rows[i];
    // The count is set only after every row is copied, and listeners are told last, so they see
    // the finished table.
    SynopCount = static_cast<int16_t>(rows.size());
    results::NotifyChanged(results::TableKind::Synop);
}

void SheetHarness::StoreRows(const std::vector<MetarRecord>& rows)
{
    ResetMetarTable(static_cast<int32_t>(std::max<size_t>(rows.size(), 100)));
    for (size_t i = 0; i < rows.size(); ++i)
        MetarTableRow(static_cast<int16_t>(i)) = rows[i];
    MetarCount = static_cast<int16_t>(rows.size());
    results::NotifyChanged(results::TableKind::Metar);
}

}  // namespace sheettest
