#pragma once
// The main window's side of the download commands, recording what they asked of it.

#include <string>
#include <vector>

#include "support/TestFiles.h"
#include "transfer/DownloadHost.h"

namespace transfertest {

class RecordingDownloadHost : public DownloadHost {
public:
    void SetDownloadRunning(bool value) override { running = value; }
    void ShowTransferState(const std::string& text) override { panel.push_back(text); }
    void RefreshStatusBar() override { ++refreshes; }
    void CheckForEnablingMenu() override {}
    void HideFileProgress() override { progressHidden = true; }
    std::string FileName() const override { return fileName; }
    void SetFileName(const std::string& path) override { fileName = path; }
    void DecodeFile() override { decoded.push_back(testfiles::ReadWholeFile(fileName)); }
    bool DecodeAfterDownload() const override { return decodeAfter; }
    void SetDecodeAfterDownload(bool value) override { decodeAfter = value; }
    std::string Tag() const override { return tag; }
    void SetTag(const std::string& value) override { tag = value; }
    void ShowListingBrowser() override { ++browsers; }

    bool running = false;
    std::vector<std::string> panel;
    int refreshes = 0;
    bool progressHidden = false;
    std::string fileName;
    std::vector<std::string> decoded;
    bool decodeAfter = false;
    std::string tag;
    int browsers = 0;
};

}  // namespace transfertest
