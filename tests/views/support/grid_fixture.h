#pragma once
// A program folder with a filled station table and the result tables decoded from real
// bulletins of the shared corpus, for the grid tests. Grid state lives for the whole program,
// so every test starts from a fresh state and closes the grids it opened.

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/qt/WindowTest.h"
#include "core/DBUtility.h"
#include "core/StationImport.h"
#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/ResultRows.h"
#include "views/grids/GlobalView.h"
#include "views/grids/GridState.h"

namespace gridtest {

// Every file of the corpus folders, in name order, joined.
inline std::string CorpusText(const std::vector<std::string>& folders)
{
    std::string text;
    for (const std::string& folder : folders) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(std::string(NIMBRIX_CORPUS_DIR) + "/" + folder))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
            text += testfiles::ReadWholeFile(file) + "\n";
    }
    return text;
}

inline void ResetGridState(GridState& state)
{
    state.BuildColumnTable();
    state.RowFilterMask = 0;
    state.SelectedCountry.assign(1, '*');
    state.ShowUnits = 1;
    state.LastSortColumn = 0;
}

class GridCorpus : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        if (!std::filesystem::is_directory(NIMBRIX_CORPUS_DIR))
            GTEST_SKIP() << "the shared corpus is not present: " << NIMBRIX_CORPUS_DIR;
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

    // Decodes the corpus folders, `copies` times over, into the result tables.
    void Decode(const std::vector<std::string>& folders, int copies = 1, int maxMessages = 5000)
    {
        const std::string once = CorpusText(folders);
        std::string text;
        for (int i = 0; i < copies; ++i)
            text += once;
        const std::filesystem::path file = Dir() / "corpus.txt";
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

}  // namespace gridtest
