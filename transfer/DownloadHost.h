#pragma once
// What the download commands need of the main window.

#include <string>

#include "transfer/TransferAddress.h"

class DownloadHost {
public:
    virtual ~DownloadHost() = default;
    // True: the stop item enabled and the configuration, help, input and data menus disabled;
    // false gives them back.
    virtual void SetDownloadRunning(bool running) = 0;
    // Status-bar panel 2.
    virtual void ShowTransferState(const std::string& text) = 0;
    virtual void RefreshStatusBar() = 0;
    virtual void CheckForEnablingMenu() = 0;
    // Puts the file progress bar back behind the other controls.
    virtual void HideFileProgress() = 0;
    // The main window's file being downloaded or decoded.
    virtual std::string FileName() const = 0;
    virtual void SetFileName(const std::string& path) = 0;
    // The big-file question and the decoding run of FileName().
    virtual void DecodeFile() = 0;
    virtual bool DecodeAfterDownload() const = 0;
    virtual void SetDecodeAfterDownload(bool decode) = 0;
    // The main window's command slot ("CLOSECONN" while a cycle download runs).
    virtual std::string Tag() const = 0;
    virtual void SetTag(const std::string& tag) = 0;
    // Shows the listing browser modally.
    virtual void ShowListingBrowser() = 0;
    // A usable address as the transfer uses it: a password kept in the keyring put back.
    virtual std::string RevealAddress(const transferaddress::UsableAddress& address) const
    {
        return address.Text();
    }
};
