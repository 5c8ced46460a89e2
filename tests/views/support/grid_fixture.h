#pragma once
// A program folder with a filled station table and result tables decoded from bulletins, for
// the grid tests: the fixture bulletins of tests/fixtures/ (GridFixture), or the real ones of
// the corpus for the conformance runs (GridCorpus). Grid state lives for the whole program,
// so every test starts from a fresh state and closes the grids it opened.

#include <QApplication>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/Corpus.h"
#include "support/qt/WindowTest.h"
#include "core/DBUtility.h"
#include "core/StationImport.h"
#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/ResultRows.h"
#include "views/grids/GlobalView.h"
#include "views/grids/GridState.h"

namespace gridtest {

// The fixture bulletins of each table.
inline const std::vector<std::string> kMetarFixtures = {"metar_collectives.txt", "taf_bulletins.txt"};
inline const std::vector<std::string> kSynopFixtures = {"synop_land.txt", "synop_ships.txt"};

inline void ResetGridState(GridState& state)
{
    state.BuildColumnTable();
    state.RowFilterMask = 0;
    state.SelectedCountry.assign(1, '*');
    state.ShowUnits = 1;
    state.LastSortColumn = 0;
}

class GridTables : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        SetLanguage(1);
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase((Dir() / "ICAOData.db").string()));
        ASSERT_GT(BuildStationTable(db, paths::AppFolder(), {"WMOStations.txt", "ICAOStations.txt"}), 0);
        hooks::SetSheets(&sheets);
    }

    void TearDown() override
    {
        for (auto kind : {results::TableKind::Synop, results::TableKind::Metar})
            if (GlobalView* open = GlobalView::OpenWindow(kind))
                delete open;
        results::EmptyTable(results::TableKind::Synop);
        results::EmptyTable(results::TableKind::Metar);
        hooks::SetSheets(nullptr);
        SetLanguage(1);
        WindowTest::TearDown();
    }

    // Language and the units of the default settings; the grid states start afresh in it.
    static void SetLanguage(uint8_t language)
    {
        TextUtility& texts = TextUtility::Instance();
        texts.SetLanguage(language);
        texts.SetUnit(UnitKind::Height, " m");
        texts.SetUnit(UnitKind::Speed, " kmh");
        texts.SetUnit(UnitKind::Distance, " km");
        texts.SetUnit(UnitKind::Pressure, " hpa");
        texts.SetUnit(UnitKind::Temperature, " °C");
        ResetGridState(GridState::Of(results::TableKind::Synop));
        ResetGridState(GridState::Of(results::TableKind::Metar));
    }

    // Decodes the files, joined and `copies` times over, in one run into the result tables.
    void DecodeFiles(const std::vector<std::filesystem::path>& files, int copies, int maxMessages)
    {
        std::string once;
        for (const auto& file : files)
            once += testfiles::ReadWholeFile(file) + "\n";
        std::string text;
        for (int i = 0; i < copies; ++i)
            text += once;
        const std::filesystem::path file = Dir() / "bulletins.txt";
        testfiles::WriteWholeFile(file, text);
        MeteoDecode decoder((Dir() / "ICAOData.db").string());
        decoder.SetMaxMessages(maxMessages);
        decoder.DecodeFile(file.string());
    }

    // Table row of the first row of ICAO indicator `icao` (METAR) or station name `station`
    // (SYNOP) whose report holds `fragment`; -1 when none.
    static int MetarRowOf(const std::string& icao, const std::string& fragment = "")
    {
        for (int row = 0; row < results::MetarRowCount(); ++row)
            if (results::MetarRow(row).Station.IcaoName == icao &&
                results::MetarRow(row).MessageText.find(fragment) != std::string::npos)
                return row;
        return -1;
    }
    static int SynopRowOf(const std::string& station)
    {
        for (int row = 0; row < results::SynopRowCount(); ++row)
            if (results::SynopRow(row).Station.Station == station)
                return row;
        return -1;
    }

    // Sheets opened by a double click, in order.
    testsupport::RecordingSheets sheets;
};

class GridFixture : public GridTables {
protected:
    // Decodes fixture files (names in tests/fixtures/), `copies` times over.
    void Decode(const std::vector<std::string>& names, int copies = 1, int maxMessages = 5000)
    {
        std::vector<std::filesystem::path> files;
        for (const std::string& name : names)
            files.push_back(std::filesystem::path(NIMBRIX_FIXTURES_DIR) / name);
        DecodeFiles(files, copies, maxMessages);
    }
};

// Conformance runs over the real bulletins; skipped where the corpus is not present.
class GridCorpus : public GridTables {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_CORPUS();
        GridTables::SetUp();
    }

    // Decodes every file of the corpus folders, in name order, `copies` times over.
    void Decode(const std::vector<std::string>& folders, int copies = 1, int maxMessages = 5000)
    {
        std::vector<std::filesystem::path> files;
        for (const std::string& folder : folders)
            for (const auto& file : corpus::Files(folder))
                files.push_back(file);
        DecodeFiles(files, copies, maxMessages);
    }
};

}  // namespace gridtest
