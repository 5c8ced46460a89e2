/*
 * Each override hands its call to the main window it holds, and the host keeps no state of its
 * own.
 */
#pragma once
// The main window as the download commands see it.

#include "transfer/DownloadHost.h"

class MainWindow;

class MainDownloadHost : public DownloadHost {
public:
    // Binds the host to one main window for its whole life; it cannot be rebound.
    explicit MainDownloadHost(MainWindow& main) : mMain(main) {}

    void SetDownloadRunning(bool running) override;
    void ShowTransferState(const std::string& text) override;
    void RefreshStatusBar() override;
    void CheckForEnablingMenu() override;
    void HideFileProgress() override;
    std::string FileName() const override;
    void SetFileName(const std::string& path) override;
    void DecodeFile() override;
    bool DecodeAfterDownload() const override;
    void SetDecodeAfterDownload(bool decode) override;
    std::string Tag() const override;
    void SetTag(const std::string& tag) override;
    void ShowListingBrowser() override;
    std::string RevealAddress(const transferaddress::UsableAddress& address) const override;

private:
    // A reference, so the main window must outlive this host.
    MainWindow& mMain;
};
