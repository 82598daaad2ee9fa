#include "dev_lobby.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cstdio>

#include "platform/sys_command.h"

namespace {

// Indexed by Field, so the order must match the enum; the first fifteen carry the 1-based number
// that --field and the error messages use.
const char* const kFieldLabels[DevLobby::FieldCount] = {
    "1 UserName",       "2 Ticket",        "3 ServerHost",  "4 ServerPort",   "5 RoomTitle",
    "6 ProxyType",      "7 ProxyHost",     "8 ProxyPort",   "9 ProxyUser",    "10 ProxyPassword",
    "11 UseOwnCaption", "12 LobbyCaption", "13 OwnCaption", "14 Prop_swicth", "15 PropParam",
    "SiteNo",           "LobbyBase"};

// Any code without a name is shown as &H with upper-case hex: 0x1A2 becomes &H1A2.
QString messageName(uint32_t msg) {
    switch (msg) {
        case 0x16:
            return QStringLiteral("&H16 reconnect");
        case 0x303:
            return QStringLiteral("&H303 seated");
        case 0x400:
            return QStringLiteral("&H400 idle");
        case 0x465:
            return QStringLiteral("&H465 in game");
        case 0x466:
            return QStringLiteral("&H466 logging in");
        case 0x467:
            return QStringLiteral("&H467 hand start");
        case platform::WM_SYSCOMMAND:
            return QStringLiteral("WM_SYSCOMMAND");
        default:
            return QStringLiteral("&H") + QString::number(msg, 16).toUpper();
    }
}

}  // namespace

DevLobby::DevLobby(const DevLobbyOptions& opt) : opt_(opt) {
    setWindowTitle(opt_.caption);
    auto* form = new QFormLayout;
    // One default per Field in enum order; host, port, caption and base come from the options.
    const QString defaults[FieldCount] = {QStringLiteral("demo"),
                                          QStringLiteral("demo-ticket"),
                                          opt_.host,
                                          QString::number(opt_.port),
                                          QStringLiteral("演示桌"),
                                          QStringLiteral("0"),
                                          QString(),
                                          QStringLiteral("0"),
                                          QString(),
                                          QString(),
                                          QStringLiteral("0"),
                                          opt_.caption,
                                          QStringLiteral("Dunmarra"),
                                          QStringLiteral("0"),
                                          QStringLiteral("0"),
                                          QStringLiteral("1"),
                                          opt_.base};
    for (int i = 0; i < FieldCount; i++) {
        auto* e = new QLineEdit(defaults[i]);
        if (i == Ticket || i == ProxyPassword) e->setEchoMode(QLineEdit::Password);
        form->addRow(QString::fromLatin1(kFieldLabels[i]), e);
        fields_.push_back(e);
    }
    // Applied after the defaults. Numbers are 1-based, so 4 sets ServerPort; main accepts only 1
    // to 15, which keeps the index inside fields_.
    for (const auto& [n, text] : opt_.fields) fields_[static_cast<size_t>(n - 1)]->setText(text);
    tableCaption_ = new QLineEdit(QStringLiteral("Dunmarra"));
    form->addRow(QStringLiteral("Table window"), tableCaption_);

    auto* buttons = new QHBoxLayout;
    auto* start = new QPushButton(QStringLiteral("Start client"));
    connect(start, &QPushButton::clicked, this, [this] { startClient(); });
    buttons->addWidget(start);
    // messageName also names codes that have no button here, for logging what arrives.
    for (uint32_t msg : {0x16u, 0x303u, 0x400u, 0x465u}) {
        auto* b = new QPushButton(messageName(msg));
        connect(b, &QPushButton::clicked, this, [this, msg] { postToTable(msg); });
        buttons->addWidget(b);
    }
    log_ = new QPlainTextEdit;
    log_->setReadOnly(true);
    log_->setMinimumHeight(240);

    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttons);
    top->addWidget(log_);

    // If registration fails the window can still start the client and post, but receives no
    // messages.
    if (bus_.registerWindow(opt_.caption, [this](uint32_t m, uint32_t w, uint32_t l) {
            return onMessage(m, w, l);
        }))
        log(QStringLiteral("registered on the window bus as \"%1\" (%2)")
                .arg(opt_.caption, bus_.endpointPath(opt_.caption)));
    else
        log(QStringLiteral("could not register \"%1\" on the window bus in %2 (folder not private, "
                           "or the caption is taken)")
                .arg(opt_.caption, bus_.folder()));
}

DevLobby::~DevLobby() {
    bus_.unregisterWindow(opt_.caption);
    if (client_) client_->disconnect();
}

QStringList DevLobby::linePieces(bool masked) const {
    QStringList pieces;
    // A normal line has all seventeen fields; a watching line has UserName to ServerPort, then the
    // base folder (empty until prepareWatchBase has made it) and the watched id.
    const int fields = opt_.watch.isEmpty() ? FieldCount : ServerPort + 1;
    for (int i = 0; i < fields; i++) {
        const bool secret = masked && (i == Ticket || i == ProxyPassword);
        pieces << (secret ? QStringLiteral("***") : fields_[static_cast<size_t>(i)]->text());
    }
    if (!opt_.watch.isEmpty()) pieces << (watchBase_ ? watchBase_->path() : QString()) << opt_.watch;
    return pieces;
}

QString DevLobby::launchLine(QString* why) const {
    const QStringList pieces = linePieces(false);
    for (qsizetype i = 0; i < pieces.size(); i++) {
        // "$" separates the pieces, so the first piece holding one stops the build. In watching
        // mode indices 4 and 5 are the base and id, which the message reports apart from the
        // fields.
        if (!pieces[i].contains(QLatin1Char('$'))) continue;
        if (why)
            *why = i < FieldCount && (opt_.watch.isEmpty() || i <= ServerPort)
                       ? QStringLiteral("field %1 holds \"$\"").arg(QString::fromLatin1(kFieldLabels[i]))
                       : QStringLiteral("the watching line's base or id holds \"$\"");
        return {};
    }
    // A watching line ends with the id, which takes the whole rest of the line.
    return opt_.watch.isEmpty() ? pieces.join(QLatin1Char('$')) + QLatin1Char('$') : pieces.join(QLatin1Char('$'));
}

QString DevLobby::maskedLaunchLine() const {
    const QStringList pieces = linePieces(true);
    // Built without the "$" check, so it serves only the log.
    return opt_.watch.isEmpty() ? pieces.join(QLatin1Char('$')) + QLatin1Char('$') : pieces.join(QLatin1Char('$'));
}

QString DevLobby::prepareWatchBase(QString* why) {
    const QString portText = fields_[ServerPort]->text();
    bool ok = false;
    const int port = portText.toInt(&ok);
    // The client reads the port as its 16-bit site number too, and refuses a larger one.
    if (!ok || port < 0 || port > 32767) {
        *why = QStringLiteral("a watching line's port is also its site number, at most 32767 (port %1)")
                   .arg(portText);
        return {};
    }
    // Made once and reused by later starts, which overwrite the same site file; QTemporaryDir
    // removes the folder with the DevLobby.
    if (!watchBase_) watchBase_ = std::make_unique<QTemporaryDir>();
    const QString site = QStringLiteral("site%1").arg(port);
    const QString from = opt_.base + QStringLiteral("/site1/iteminfo.xml");
    QFile in(from);
    QFile out(watchBase_->filePath(site + QStringLiteral("/iteminfo.xml")));
    if (!watchBase_->isValid() || !QDir(watchBase_->path()).mkpath(site) || !in.open(QIODevice::ReadOnly) ||
        !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *why = QStringLiteral("cannot prepare the watching base folder with %1").arg(from);
        return {};
    }
    // The client reads each goods' price for its site, which a watching line names by the
    // port; a spectator buys nothing, so that price is 0.
    QString text = QString::fromUtf8(in.readAll());
    // Adds a price for this site after each price1 attribute: with port 8000, price1="5" becomes
    // price1="5" price8000="0". A file with no price1 attribute is copied unchanged.
    text.replace(QRegularExpression(QStringLiteral("(price1=\"[^\"]*\")")),
                 QStringLiteral("\\1 price%1=\"0\"").arg(port));
    out.write(text.toUtf8());
    return watchBase_->path();
}

QString DevLobby::hideSecrets(QString text) const {
    for (int i : {Ticket, ProxyPassword}) {
        const QString s = fields_[static_cast<size_t>(i)]->text();
        // Plain literal replacement of each non-empty secret, so it covers client output as well
        // as the lobby's own lines.
        if (!s.isEmpty()) text.replace(s, QStringLiteral("***"));
    }
    return text;
}

void DevLobby::log(const QString& line) {
    const QString stamped = QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz")) +
                            QLatin1Char(' ') + hideSecrets(line);
    log_->appendPlainText(stamped);
    // Mirrored to stdout and flushed at once, so the lines appear in order with other output on
    // the same terminal.
    const QByteArray out = "dev-lobby: " + stamped.toUtf8() + "\n";
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    std::fflush(stdout);
}

void DevLobby::startClient() {
    // An ended client can be started again on the same QProcess.
    if (client_ && client_->state() != QProcess::NotRunning) {
        log(QStringLiteral("the client is already running"));
        return;
    }
    if (opt_.client.isEmpty()) {
        log(QStringLiteral("no client given (--client PATH)"));
        return;
    }
    QString why;
    // Prepared before the line is built, since the watching line carries the folder's path.
    if (!opt_.watch.isEmpty() && prepareWatchBase(&why).isEmpty()) {
        log(QStringLiteral("not started: ") + why);
        return;
    }
    const QString line = launchLine(&why);
    if (line.isEmpty()) {
        log(QStringLiteral("not started: ") + why);
        return;
    }
    // Signals are connected only when the QProcess is first made, so restarts do not log each line
    // twice.
    if (!client_) {
        client_ = new QProcess(this);
        connect(client_, &QProcess::readyReadStandardOutput, this, [this] {
            // Each read is split at newlines, so a line arriving over two reads is logged as two
            // entries.
            for (const QByteArray& l : client_->readAllStandardOutput().split('\n'))
                if (!l.isEmpty()) log(QStringLiteral("client: ") + QString::fromUtf8(l));
        });
        connect(client_, &QProcess::readyReadStandardError, this, [this] {
            for (const QByteArray& l : client_->readAllStandardError().split('\n'))
                if (!l.isEmpty()) log(QStringLiteral("client: ") + QString::fromUtf8(l));
        });
        connect(client_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus st) {
            log(st == QProcess::NormalExit ? QStringLiteral("client ended with status %1").arg(code)
                                           : QStringLiteral("client crashed"));
        });
        connect(client_, &QProcess::started, this, [this] {
            log(QStringLiteral("client started, pid %1").arg(client_->processId()));
        });
        connect(client_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
            // Only a failure to start is logged here; crashes are reported by finished.
            if (e == QProcess::FailedToStart)
                log(QStringLiteral("client failed to start: ") + client_->errorString());
        });
    }
    log(QStringLiteral("starting %1 with %2").arg(opt_.client, maskedLaunchLine()));
    // One argument, no shell: the line reaches the client exactly as built.
    client_->start(opt_.client, {line});
}

void DevLobby::postToTable(uint32_t msg) {
    const QString caption = tableCaption_->text();
    // Looked up by caption on every post, so the table window may come and go between clicks.
    auto w = bus_.find(caption);
    if (!w) {
        log(QStringLiteral("-> \"%1\" %2: no such window").arg(caption, messageName(msg)));
        return;
    }
    const bool ok = bus_.post(*w, msg);
    log(QStringLiteral("-> \"%1\" %2 post (0, 0)%3")
            .arg(caption, messageName(msg), ok ? QString() : QStringLiteral(" failed")));
}

uint32_t DevLobby::onMessage(uint32_t msg, uint32_t wParam, uint32_t lParam) {
    QString what = messageName(msg);
    if (msg == platform::WM_SYSCOMMAND) {
        // The low four bits are masked off before comparing: wParam 0x1237 compares as 0x1230.
        const uint32_t cmd = wParam & 0xFFF0;
        what += cmd == platform::SC_RESTORE    ? QStringLiteral(" restore")
                : cmd == platform::SC_MINIMIZE ? QStringLiteral(" minimise")
                                               : QString();
    }
    log(QStringLiteral("<- %1 (%2, %3)").arg(what).arg(wParam).arg(lParam));
    // Every message is passed on with its wParam, and the sender always gets 0 back.
    platform::applySysCommand(*this, msg, wParam);
    return 0;
}
