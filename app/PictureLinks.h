#pragma once
// The five picture links of the main window's data menu and the help page: their names and
// addresses from the settings, their menu items, and the commands that open and edit them.

#include <array>
#include <string>

class MainWindow;

class PictureLinks {
public:
    static constexpr int kCount = 5;

    explicit PictureLinks(MainWindow& main);

    // Names and addresses from the settings.
    void Load();
    // The items mnuPicture1-5 and mnuSeparator hidden; then shown where a name is set; the
    // items' captions "[n] name".
    void HideItems();
    void ShowNamedItems();
    void CaptionItems();

    // Picture n (1-5) in the browser, or "Undefined Url" when it has no address.
    void Open(int picture);
    // Input boxes for the name (then the address, unless the name is emptied) and the address;
    // Cancel keeps what is stored.
    void EditName(int picture);
    void EditUrl(int picture);
    // The help page of the language in the browser, modeless.
    static void OpenHelp();

    const std::string& Name(int picture) const { return mPictureName.at(static_cast<size_t>(picture - 1)); }
    const std::string& File(int picture) const { return mPictureFile.at(static_cast<size_t>(picture - 1)); }

private:
    MainWindow& mMain;
    std::array<std::string, kCount> mPictureName;
    std::array<std::string, kCount> mPictureFile;
};
