#include "app/StationTableBuild.h"

#include <QTimer>

#include <algorithm>
#include <climits>
#include <vector>

#include "app/MainWindow.h"
#include "app/frmCountryFilter.h"
#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/DatabaseCheck.h"
#include "core/Hooks.h"
#include "core/Language.h"
#include "core/LogList.h"
#include "core/ProgramFolder.h"
#include "core/Settings.h"
#include "core/StationImport.h"

namespace {

bool English()
{
    return !Italian();
}

const char* const kBuildMenus[] = {"mnuConfig", "mnuExit", "mnuHelp", "mnuInput", "mnuShowData"};

}  // namespace

StationTableBuild::StationTableBuild(MainWindow& main)
    : mMain(main), mDb(std::make_unique<DBUtility>()), mLog(std::make_unique<LogList>())
{
    mDb->ConnectDatabase(DBUtility::DefaultDatabasePath());
}

StationTableBuild::~StationTableBuild() = default;

void StationTableBuild::EnableMenus(bool enabled)
{
    for (const char* name : kBuildMenus)
        mMain.EnableMenu(name, enabled);
}

void StationTableBuild::Log(const std::string& text)
{
    mLog->Log(text);
}

void StationTableBuild::TimerLoadWMO_Timer()
{
    mMain.StationTableTimer()->stop();
    mMain.RaiseFileProgress();
    const std::vector<std::string> names = {Settings::Text(SettingKey::IndexKeyWMOStation),
                                            Settings::Text(SettingKey::IcaoIdKeyWMOStation)};
    const std::string listsState = StationListsState(paths::AppFolder(), names);
    // A failed connection was shown by the database layer. A table built from lists read in
    // part is built again once they changed.
    if (!mDb->IsConnected() || !DatabaseUsable() ||
        (StationTableHasRows(*mDb) && (programfolder::ReadOnly() || !StationTableWantsRebuild(*mDb, listsState)))) {
        mMain.HideFileProgress();
        return;
    }
    if (programfolder::ReadOnly()) {
        // Warned about at start: the table cannot be built in a folder that cannot be written.
        Log(English() ? "WMO Station Database Empty: the program folder cannot be written."
                      : "Database Stazioni WMO vuoto: la cartella del programma non e' scrivibile.");
        mMain.HideFileProgress();
        return;
    }
    EnableMenus(false);
    // The check and the build are one write transaction: a second program starting at the
    // same time waits here and then finds the table built.
    StationImport import(*mDb);
    const StationImport::Claim claim = import.BeginBuild(listsState);
    if (claim != StationImport::Claim::Empty && claim != StationImport::Claim::Rebuild) {
        if (claim == StationImport::Claim::Failed)
            Log((English() ? "Station table not available: " : "Tabella stazioni non disponibile: ") + mDb->LastError());
        EnableMenus(true);
        mMain.HideFileProgress();
        return;
    }

    const bool english = English();
    const std::string processing = english ? "Processing file ... " : "Processamento file ... ";
    if (claim == StationImport::Claim::Rebuild)
        Log(english ? "Station lists changed since a build that left part of them out: rebuilding the station table"
                    : "Liste stazioni cambiate dopo una creazione che ne ha escluso una parte: tabella stazioni ricreata");
    else
        Log(english ? "WMO Station Database Empty. Build Requested!" : "Database Stazioni WMO non creato.");
    Log(english ? "Building WMO Database ...  " : "Creazione DB WMO ... ");

    // The lists land in one transaction: a build that fails or is cut short leaves the table
    // empty, and the next start builds it again. A list that is refused or can't be read is
    // left out (logged) and the table is built from the other.
    int64_t stored = 0;
    bool failed = false;
    for (size_t list = 0; list < names.size() && !failed; ++list) {
        Log(processing + names[list]);
        if (list == 0)
            mMain.SetPanelText(2, english ? "Building WMO Database ... " : "Creazione DB WMO ... ");
        mMain.RepaintStatusBar();
        mLog->Refresh();
        if (!IsPlainStationListName(names[list])) {
            Log((english ? "Station list name refused: " : "Nome lista stazioni rifiutato: ") + names[list]);
            import.NoteDamaged();
            continue;
        }
        const int64_t rows = ImportInto(import, paths::AppFolder() + names[list]);
        failed = rows < 0 && rows != StationImport::kNotRead;
        stored += std::max<int64_t>(rows, 0);
    }
    const bool kept = !failed && stored > 0 && import.RecordLists(listsState) && import.Commit();
    if (!kept)
        import.Rollback();

    EnableMenus(true);
    // The panels show the row counts again.
    mMain.RefreshStatusBar();
    if (kept) {
        frmCountryFilter::Instance().LoadCountryList();
        Log(english ? "Building completed succesfully. Ready!" : "Creazione completata con successo.");
    } else {
        Log(english ? "Building failed: the station table stays empty." : "Creazione fallita: la tabella stazioni resta vuota.");
    }
    mMain.HideFileProgress();
}

bool StationTableBuild::DatabaseUsable()
{
    const std::string error = CheckDatabaseWhenChanged(*mDb, DBUtility::DefaultDatabasePath());
    if (error.empty())
        return true;
    // Every look-up of the decoders would fail: the user hears it once, here.
    const std::string text =
        (English() ? "The station database cannot be used: " : "Il database delle stazioni non e' utilizzabile: ") +
        DBUtility::DefaultDatabasePath() + " (" + error + ")" +
        (programfolder::ReadOnly() ? ""
         : English()               ? ". Deleting the file repairs it: it is made anew at the next start."
                                   : ". Cancellando il file lo si ripara: viene ricreato al prossimo avvio.");
    Log(text);
    hooks::Messages().Show(text, MsgBoxStyle::Critical);
    return false;
}

void StationTableBuild::ImportStationFile(const std::string& path)
{
    StationImport import(*mDb);
    if (ImportInto(import, path) < 0 || !import.Commit())
        import.Rollback();
}

int64_t StationTableBuild::ImportInto(StationImport& import, const std::string& path)
{
    hooks::SetBusy(true);
    // What the import reports while logging is off (a failure, the lines that are no
    // station), logged once it is on again.
    std::vector<std::string> held;
    StationImportEvents events;
    events.started = [this](int64_t length) {
        mMain.SetFileProgressMaximum(static_cast<int>(std::min<int64_t>(length, INT_MAX)));
        mLog->Enabled = false;
    };
    events.progress = [this](int64_t bytes) {
        mMain.StepFileProgress(static_cast<int>(std::min<int64_t>(bytes, INT_MAX)));
    };
    events.stored = [] { hooks::ProcessPendingEvents(); };
    events.log = [this, &held](const std::string& text) {
        if (mLog->Enabled)
            mLog->Log(text);
        else
            held.push_back(text);
    };
    const int64_t rows = import.ImportFile(path, events);
    mLog->Enabled = true;
    for (const std::string& text : held)
        mLog->Log(text);
    hooks::SetBusy(false);
    return rows;
}
