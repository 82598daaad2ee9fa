#pragma once
// A stand-in for the lobby program: a window on the window bus that starts the table
// client with a launch line built from its fields, logs every message both ways, sends
// the lobby's messages to the table window on request, and restores or minimises itself
// when asked. The ticket and the proxy password never appear in its log.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/window_bus.h"

struct DevLobbyOptions {
    QString caption = QStringLiteral("Pelko山庄");
    QString client;  // path of the table client
    QString host = QStringLiteral("127.0.0.1");
    int port = 0;
    QString base;  // LobbyBase
    bool start = false;
};

class DevLobby : public QWidget {
  public:
    // Launch fields in order: fifteen fields, then SiteNo and LobbyBase.
    enum Field {
        UserName,
        Ticket,
        ServerHost,
        ServerPort,
        RoomTitle,
        ProxyType,
        ProxyHost,
        ProxyPort,
        ProxyUser,
        ProxyPassword,
        UseOwnCaption,
        LobbyCaption,
        OwnCaption,
        PropSwitch,
        PropParam,
        SiteNo,
        LobbyBase,
        FieldCount
    };

    explicit DevLobby(const DevLobbyOptions& opt);
    ~DevLobby() override;

    // The launch line, every field ended by "$"; empty (with why) when a field holds "$".
    QString launchLine(QString* why = nullptr) const;
    // The same line with the ticket and the password replaced by ***.
    QString maskedLaunchLine() const;
    void startClient();
    void postToTable(uint32_t msg);

  private:
    void log(const QString& line);
    QString hideSecrets(QString text) const;
    uint32_t onMessage(uint32_t msg, uint32_t wParam, uint32_t lParam);

    DevLobbyOptions opt_;
    std::vector<QLineEdit*> fields_;
    QLineEdit* tableCaption_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
    QProcess* client_ = nullptr;
    platform::WindowBus bus_;
};
