#pragma once
// What the windows below the main window need of it: its file progress bar and status bar,
// its pointer, the hold on its Input menu, its data menus and the maps chosen last. The main
// window registers itself once; without one (a window tested alone) Get returns a link that
// does nothing: no progress bar, no scheduler job.

class QProgressBar;

class MainWindowLink {
public:
    static MainWindowLink& Get();
    // The main window registers itself when built; null unregisters it.
    static void Register(MainWindowLink* link);

    virtual QProgressBar* FileProgress() = 0;
    virtual void RepaintStatusBar() = 0;
    // Pointer shape over the main window: 11 the hourglass, 0 the default.
    virtual void SetMousePointer(int pointer) = 0;
    // A window that needs the result tables to stay as they are holds the Input menu
    // disabled; the menu comes back when the last holder lets go.
    virtual void HoldInputMenu(const void* holder) = 0;
    virtual void ReleaseInputMenu(const void* holder) = 0;
    // The data menus follow the row counts.
    virtual void CheckForEnablingMenu() = 0;
    // A scheduler job runs: windows open minimized and work unattended.
    virtual bool SchedulingStarted() const = 0;
    // The map number last shown: 1 Italy, 2 Europe, 3 World, 4 USA, 5 UK.
    virtual void ChooseSynopMap(int mapNumber) = 0;
    virtual void ChooseMetarMap(int mapNumber) = 0;

protected:
    MainWindowLink() = default;
    ~MainWindowLink() = default;
    MainWindowLink(const MainWindowLink&) = delete;
    MainWindowLink& operator=(const MainWindowLink&) = delete;
};
