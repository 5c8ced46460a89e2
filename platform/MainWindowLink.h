#pragma once
// What the windows below the main window need of it: its file progress bar and status bar,
// its pointer, the hold on its Input menu, its data menus and the maps chosen last. The main
// window registers itself once; without one (a window tested alone) Get returns a link that
// does nothing: no progress bar, no scheduler job.

// Pointer shapes over the main window, by their old numbers.
enum class PointerShape { Default = 0, Hourglass = 11 };

// The maps by their numbers; None: no map shown since the rows came.
enum class MapArea { None = 0, Italy = 1, Europe = 2, World = 3, USA = 4, UK = 5 };

class MainWindowLink {
public:
    static MainWindowLink& Get();
    // The main window registers itself when built; null unregisters it.
    static void Register(MainWindowLink* link);

    // The file progress bar: raised over the other controls with its maximum, stepped, and put
    // back behind them.
    virtual void ShowFileProgress(int maximum) = 0;
    virtual void StepFileProgress(int value) = 0;
    virtual void HideFileProgress() = 0;
    virtual void RepaintStatusBar() = 0;
    virtual void SetMousePointer(PointerShape pointer) = 0;
    // A window that needs the result tables to stay as they are holds the Input menu
    // disabled; the menu comes back when the last holder lets go.
    virtual void HoldInputMenu(const void* holder) = 0;
    virtual void ReleaseInputMenu(const void* holder) = 0;
    // The data menus follow the row counts.
    virtual void CheckForEnablingMenu() = 0;
    // A scheduler job runs: windows open minimized and work unattended.
    virtual bool SchedulingStarted() const = 0;
    // The map last shown.
    virtual void ChooseSynopMap(MapArea map) = 0;
    virtual void ChooseMetarMap(MapArea map) = 0;

protected:
    MainWindowLink() = default;
    ~MainWindowLink() = default;
    MainWindowLink(const MainWindowLink&) = delete;
    MainWindowLink& operator=(const MainWindowLink&) = delete;
};
