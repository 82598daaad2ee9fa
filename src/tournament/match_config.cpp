// The match configuration: its address and digest, the file's name, and the decision to
// load the file from the program folder or to download it.

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include "common/md5.h"
#include "state/checked.h"
#include "tournament/frame_read.h"
#include "tournament/tournament.h"

namespace tournament {

namespace {

constexpr int kDigestFirst = 16, kDigestLast = 47;
constexpr int kUrlFirst = 48, kUrlLast = 255;
// The room base follows the address's zero byte z at z+4..z+7; z lies at 256 at the latest.
constexpr int kRoomBaseAfterZero = 4;
constexpr int kLastZero = 256;
constexpr double kDefaultRoomBase = 200;

// The zero byte that ends the address, when it ends at one: the reading of the address
// text, character by character, with the byte right after its field.
std::optional<int> addressEnd(const state::WireFrame& msg) {
    int p = kUrlFirst;
    while (p <= kUrlLast) {
        const uint8_t b = state::frameByte(msg, p);
        if (b == 0) return p;
        // A lead byte takes the next one; a zero there ends the text too.
        if (b >= 0x80) {
            if (state::frameByte(msg, p + 1) == 0) return p + 1;
            p += 2;
        } else {
            ++p;
        }
    }
    if (p <= kLastZero && state::frameByte(msg, p) == 0) return p;
    return std::nullopt;
}

// A name of the program folder that a configuration may take: a plain .xml name, none
// of the program's own files.
bool isConfigName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,63}\\.xml$"));
    if (!plain.match(name).hasMatch()) return false;
    for (const char* own : {"jadetask.xml", "tmp.xml", "iteminfo.xml"})
        if (name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0) return false;
    return true;
}

}  // namespace

platform::HttpGet& Tournament::Inet1() {
    if (!inet1_) {
        inet1_ = links_.makeHttpGet ? links_.makeHttpGet() : std::make_unique<platform::HttpGet>();
        inet1_->StateChanged = [this](int state) { Inet1_StateChanged(state); };
    }
    return *inet1_;
}

void Tournament::CmdMatchConfig(const state::WireFrame& msg) {
    // A download still running is dropped: this frame decides anew.
    if (inet1_) inet1_->Cancel();
    MatchCfgDownloading = false;
    MatchMineReceived = false;
    CurMatchNum = 0;
    MatchUrl.clear();
    MatchUrl = frame_read::text(msg, kUrlFirst, kUrlLast);
    if (const auto z = addressEnd(msg)) {
        const uint32_t base = uint32_t(frame_read::s32(msg, *z + kRoomBaseAfterZero));
        links_.shared.hand.RoomBase = base == 0 ? kDefaultRoomBase : double(base);
    }
    MatchUrl = MatchUrl.trimmed();
    Md5_Server = frame_read::text(msg, kDigestFirst, kDigestLast).trimmed();
    if (MatchUrl.isEmpty() || Md5_Server.isEmpty()) {
        // The buttons go as in the switch-off; of the flags only MatchCfgOk.
        const bool shown = MatchListShown;
        switchOffTournament();
        MatchListShown = shown;
        return;
    }
    if (!GetMatchFileName()) return;
    if (checkMd5()) {
        initMatchUI();
        if (GetAllMatch()) {
            MatchCfgOk = true;
            MatchCfgLoaded = true;
        } else {
            MatchCfgOk = false;
            MatchListShown = false;
        }
        return;
    }
    MatchCfgDownloading = true;
    auto& http = Inet1();
    http.setBodyLimit(MatchCfgBodyMost);
    http.setTimeLimit(MatchCfgTimeMostMs);
    if (!http.Execute(MatchUrl)) switchOffTournament();
}

bool Tournament::GetMatchFileName() {
    MatchFileName.clear();
    if (Md5_Server.isEmpty() || MatchUrl.isEmpty()) {
        MatchCfgOk = false;
        MatchListShown = false;
        return false;
    }
    // Only a web address is fetched; anything else switches the tournament off.
    const QUrl url(MatchUrl);
    if (!platform::HttpGet::IsWebAddress(url)) {
        switchOffTournament();
        return false;
    }
    // The last segment of the path, without query or fragment, decoded.
    const QString path = url.path(QUrl::FullyDecoded);
    const QString name = path.mid(path.lastIndexOf(u'/') + 1).trimmed();
    if (name.isEmpty()) {
        MatchListShown = false;
        return false;
    }
    // The file must be a plain name of its own in the program folder.
    const QFileInfo target(links_.appPath + u'/' + name);
    if (!isConfigName(name) || target.absolutePath() != QFileInfo(links_.appPath).absoluteFilePath()) {
        switchOffTournament();
        return false;
    }
    MatchFileName = name;
    return true;
}

bool Tournament::checkMd5() {
    if (Md5_Server.isEmpty() || MatchFileName.isEmpty()) {
        MatchListShown = false;
        return false;
    }
    const QString path = links_.appPath + u'/' + MatchFileName;
    if (!QFileInfo(path).isFile()) {
        MatchListShown = false;
        return false;
    }
    // An unreadable file gives "", which no digest matches.
    const QString digest = common::Md5OfFile(path);
    return !digest.isEmpty() && digest.compare(Md5_Server, Qt::CaseInsensitive) == 0;
}

}  // namespace tournament
