/*
 * Opens a meteo file chosen in a dialog, refuses a missing one, stores its path in the main window
 * and runs the decoding. A typed line goes straight to the decoder. DecodeMeteoFile decodes
 * whatever path the main window holds, which lets the download host reuse it.
 */
#include "app/MainInputCommands.h"

#include <QMainWindow>

#include <cstdint>
#include <filesystem>

#include "app/MainWindow.h"
#include "app/StandardDialogs.h"
#include "app/frmCountryFilter.h"
#include "app/frmDecode.h"
#include "app/frmLineInputMsg.h"
#include "core/Hooks.h"
#include "core/Language.h"
#include "core/Runtime.h"
#include "core/Settings.h"
#include "decoder/MeteoDecode.h"

namespace {

// Files above this size make the open command offer the country filter first.
constexpr std::uintmax_t kBigFileBytes = 250000;


}  // namespace

MainInputCommands::MainInputCommands(MainWindow& main) : mMain(main)
{
    // The default chooser is the standard meteo file dialog over the main window.
    ChooseFile = [&main] { return StandardDialogs::ChooseMeteoFile(&main.Window()); };
}

void MainInputCommands::mnuOpen_Click()
{
    // An empty ChooseFile or a cancelled dialog yields an empty path, and nothing happens.
    const QString chosen = ChooseFile ? ChooseFile() : QString();
    if (chosen.isEmpty())
        return;
    OpenMeteoFile(chosen.toStdString());
}

void MainInputCommands::OpenMeteoFile(const std::string& path)
{
    std::error_code error;
    // The error_code overload does not throw: a missing path, a directory or an error all give
    // false and the message.
    if (!std::filesystem::is_regular_file(path, error)) {
        hooks::Messages().Show((Italian() ? "File non trovato: " : "File not found: ") + path,
                               MsgBoxStyle::Exclamation);
        return;
    }
    mMain.SetFileName(path);
    DecodeMeteoFile();
    mMain.CheckForEnablingMenu();
    mMain.RefreshStatusBar();
}

void MainInputCommands::DecodeMeteoFile()
{
    const std::string& fileName = mMain.FileName();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(fileName, error);
    // The question is asked only when the size is known, exceeds the threshold (e.g. 300000 bytes)
    // and no country filter is set; the decoding runs whether the answer is Yes or No.
    if (!error && size > kBigFileBytes &&
        runtime::Trim(Settings::Text(SettingKey::CountryFilter)).empty()) {
        const std::string question =
            Italian() ? "Il file\n" + fileName + "\ne' maggiore di 250000 bytes.\n"
                                                 "Utilizzare il Filtro delle Nazioni?"
                      : "The file\n" + fileName + "\nis larger than 250000 bytes.\n"
                                                  "Do you want to use the Country Filter?";
        if (hooks::Messages().Show(question, MsgBoxStyle::Question, MsgBoxButtons::YesNo) ==
            MsgBoxResult::Yes)
            frmCountryFilter::Instance().exec();
    }
    frmDecode& decode = frmDecode::Instance();
    decode.Show();
    // The decoding window is unloaded only when Show returns with its Tag set to UNLOADME, and the
    // tag is cleared first.
    if (decode.Tag == "UNLOADME") {
        decode.Tag.clear();
        decode.Unload();
    }
}

void MainInputCommands::mnuLineInput_Click()
{
    {
        frmLineInputMsg dialog(&mMain.Window());
        dialog.exec();
    }
    if (!mMain.LineInputMsg().empty())
        mMain.Decoder()->DecodeLine(mMain.LineInputMsg());
    mMain.RefreshStatusBar();
    mMain.CheckForEnablingMenu();
    // Cleared after use so the next command starts with no message.
    mMain.SetLineInputMsg("");
}
