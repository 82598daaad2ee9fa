#pragma once
// A stand-in for the lobby program: a window on the window bus that starts the table
// client with a launch line built from its fields, logs every message both ways, sends
// the lobby's messages to the table window on request, and restores or minimises itself
// when asked. The ticket and the proxy password never appear in its log.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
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
    // Non-empty: start the client in watching mode, looking on at this user id's table.
    QString watch;
    // Launch fields set from the command line: field number 1-15 and its text.
    std::vector<std::pair<int, QString>> fields;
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
    // While watching: fields 1 to 4, the prepared base folder and the watched user id,
    // with no final "$".
    QString launchLine(QString* why = nullptr) const;
    // The same line with the ticket and the password replaced by ***.
    QString maskedLaunchLine() const;
    void startClient();
    void postToTable(uint32_t msg);

  private:
    // The pieces of the line in order, the secrets masked when asked.
    QStringList linePieces(bool masked) const;
    // The watching line's base folder: a fresh temporary folder holding
    // site<port>/iteminfo.xml copied from the base's site1 with a price of 0 for site
    // <port>, as the client reads the watching line's room title as its base folder and
    // its port as its site number.
    // Empty (with why) when the port is above 32767 or the folder cannot be made.
    QString prepareWatchBase(QString* why);
    void log(const QString& line);
    QString hideSecrets(QString text) const;
    uint32_t onMessage(uint32_t msg, uint32_t wParam, uint32_t lParam);

    DevLobbyOptions opt_;
    std::vector<QLineEdit*> fields_;
    QLineEdit* tableCaption_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
    QProcess* client_ = nullptr;
    std::unique_ptr<QTemporaryDir> watchBase_;
    platform::WindowBus bus_;
};
