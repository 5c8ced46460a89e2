#pragma once
// The download commands of the main window's menus and the handler of the transfer
// connection's states: the METAR and TAF cycle files, the listing-browser items, Stop, and
// what each state does to the status bar, the menus, the connection and the decoding.
//
// Local names of the cycle files: MeteoFiles/ + hour + "Z.txt" for METAR and
// hour + "Z_TAF.txt" for TAF, so one kind's download never removes the other's file.

#include <QObject>

#include <memory>
#include <string>

#include "core/SettingKey.h"
#include "transfer/TransferState.h"

class DownloadHost;
class FtpConnection;
class LogList;

class DownloadCommands : public QObject {
    Q_OBJECT

public:
    explicit DownloadCommands(DownloadHost& host, QObject* parent = nullptr);
    ~DownloadCommands() override;

    void mnuMetar_Click(int index);  // hour 0 to 23
    void mnuTaf_Click(int index);    // 0 to 3: 00, 06, 12, 18
    void mnuStopDownload_Click();
    // Writes the name of the key that holds the listing address into UrlType (URL for the
    // chosen stored address) and shows the listing browser.
    void OpenListingBrowser(SettingKey address);

    // The connection of the running download or scheduler job (null before the first).
    FtpConnection* Connection() const { return mFtpConn.get(); }
    // A new connection in place of the old one, its states routed to mFtpConn_ChangeState.
    FtpConnection& NewConnection();
    void mFtpConn_ChangeState(TransferState state);

    static std::string MetarFileName(int hour);
    static std::string TafFileName(int hour);

private:
    void CycleDownload(const std::string& hour, SettingKey pathKey, const std::string& localName);
    void EndSteps();
    void ReleaseConnection();

    DownloadHost& mHost;
    std::unique_ptr<FtpConnection> mFtpConn;
    std::unique_ptr<LogList> mLog;
};
