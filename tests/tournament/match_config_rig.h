#pragma once
// The match configuration's tests: a laid-out client with the local HTTP server, a lower
// size limit, sample configurations, and the program folder's files.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "match_rig.h"
#include "platform/gbk.h"
#include "support/http_server.h"

namespace match_config_rig {

// Two matches: 7 新赛 and 8 夜赛.
inline const QByteArray kConfig =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<cfg><matchinfo n=\"2\">"
    "<m1 id=\"7\" na=\"新赛\" rm=\"1\" mtype=\"1\" ex=\"g:500\" ut=\"64\" utl=\"4\" des=\"d\" rl=\"r\" pz=\"1;g:100\"/>"
    "<m2 id=\"8\" na=\"夜赛\" rm=\"1\" mtype=\"1\" ex=\"g:50\" ut=\"16\" utl=\"4\" des=\"d\" rl=\"r\" pz=\"1;g:10\"/>"
    "</matchinfo></cfg>\n";
// One match, 3 旧赛.
inline const QByteArray kOtherConfig =
    "<cfg><matchinfo n=\"1\">"
    "<m1 id=\"3\" na=\"旧赛\" rm=\"1\" mtype=\"1\" ex=\"\" ut=\"8\" utl=\"4\" des=\"\" rl=\"\" pz=\"\"/>"
    "</matchinfo></cfg>";
inline const QByteArray kThirdConfig = "<cfg><matchinfo n=\"0\"/></cfg>";

class ConfigTest : public match_rig::MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        tournament().MatchCfgBodyMost = 4096;
    }
    // A download's time limit, short for an answer that stalls: every other download keeps
    // the client's own limit, which a busy machine never reaches.
    void stallLimit() { tournament().MatchCfgTimeMostMs = kStallLimitMs; }
    static constexpr int kStallLimitMs = 300;

    static QString md5(const QByteArray& bytes) {
        return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    }
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(appDir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray read(const QString& name) {
        QFile f(appDir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Every file and folder of the program folder, hidden ones included, sorted.
    QStringList folder() const {
        QStringList names = QDir(appDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }
    // The match configuration frame: the digest at 16, the address (GBK) at 48 and the
    // bytes after it.
    void announce(const QString& digest, const QString& url, const QByteArray& after = {}) {
        std::string text = "cmd=80";
        if (!digest.isEmpty()) text += " b16=" + digest.toLatin1().toHex().toStdString();
        const QByteArray address = platform::gbk::encode(url) + after;
        if (!address.isEmpty()) text += " b48=" + address.toHex().toStdString();
        feed(text);
    }
    // The tournament on, its buttons shown.
    void switchOn() {
        auto& t = tournament();
        t.MatchCfgOk = t.MatchListShown = true;
        auto& f = form();
        f.ImgShowMatch.show();
        f.ImgShowMatch.setEnabledFlag(true);
        f.ImgOpenMatchBtn.setVisible(true);
        f.ImgOpenMatchBtn.setEnabled(true);
    }

    testsupport::HttpServer server;
};

}  // namespace match_config_rig
