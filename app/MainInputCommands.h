#pragma once
// The main window's input commands: a bulletin file opened from the disk, the decoding run
// of the file named in the main window (after the big-file question), and a typed message.

#include <QString>

#include <functional>
#include <string>

class MainWindow;

class MainInputCommands {
public:
    explicit MainInputCommands(MainWindow& main);

    // mnuOpen: the open-file dialog, then OpenMeteoFile.
    void mnuOpen_Click();
    // Decodes the chosen file (a missing one is refused).
    void OpenMeteoFile(const std::string& path);
    // The tail of an open or a download: the big-file question, then the decoding run of the
    // main window's mFileName in the progress window, which is unloaded when the run marked it.
    void DecodeMeteoFile();
    // mnuLineInput: the typed message is decoded as one line.
    void mnuLineInput_Click();

    // Test seam: the open-file dialog.
    std::function<QString()> ChooseFile;

private:
    MainWindow& mMain;
};
