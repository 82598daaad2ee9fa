// The jade tasks: the task file jadetask.xml in the program folder read into the task
// levels and tasks, and the set-up of the task panel and the jade animation's controls,
// at start-up and at every table reset.

#include <QFile>
#include <QFileInfo>
#include <limits>
#include <map>

#include "common/numbers.h"
#include "common/xml_sections.h"
#include "state/checked.h"
#include "tournament/tournament.h"

namespace tournament {

namespace {

using state::kMax16;
using state::kMin32;
using state::kMax32;
constexpr int64_t kMaxByte = 255;

// The tables as read; empty when the file departs from the format.
struct JadeTables {
    std::vector<Tournament::JadeRankRec> rank{1};
    std::vector<Tournament::JadeTaskRec> task{1};
};

// The count `n` of a rank or task element: required, a leading number in 0..32767.
std::optional<int64_t> entryCount(const QXmlStreamAttributes& attrs) {
    if (!attrs.hasAttribute(QStringLiteral("n"))) return std::nullopt;
    return common::leadingNumber(attrs.value(QStringLiteral("n")), 0, kMax16);
}

// The pairs kind ":" amount of a prize text, ";" between them; each part needs its ":".
bool readPrizes(QStringView text, Tournament::JadeTaskRec& task) {
    const QList<QStringView> parts = text.split(u';');
    if (parts.size() > kMax16) return false;
    for (const QStringView part : parts) {
        const QList<QStringView> pieces = part.split(u':');
        if (pieces.size() < 2) return false;
        const auto kind = common::leadingNumber(pieces[0], kMin32, kMax32);
        const auto amount = common::leadingNumber(pieces[1], kMin32, kMax32);
        if (!kind || !amount) return false;
        task.prizeKind.push_back(int32_t(*kind));
        task.prizeAmount.push_back(int32_t(*amount));
    }
    task.prizeCount = int16_t(parts.size());
    return true;
}

// The children named prefix + i (i written plainly) for i in 1..count, in the order of i:
// the entries the file holds, found without trying every index up to a count that may
// be 32767.
std::map<int, const QXmlStreamAttributes*> numberedChildren(const common::XmlSection& s, QStringView prefix,
                                                             int64_t count) {
    std::map<int, const QXmlStreamAttributes*> out;
    for (auto it = s.children.cbegin(); it != s.children.cend(); ++it) {
        if (!it.key().startsWith(prefix)) continue;
        bool ok = false;
        const int i = QStringView(it.key()).sliced(prefix.size()).toInt(&ok);
        if (ok && i >= 1 && i <= count && QStringView(it.key()).sliced(prefix.size()) == QString::number(i))
            out.emplace(i, &it.value());
    }
    return out;
}

bool readRanks(const common::XmlSection& rank, JadeTables& out) {
    const auto count = entryCount(rank.attrs);
    if (!count) return false;
    out.rank.assign(size_t(*count) + 1, {});
    for (const auto& [i, it] : numberedChildren(rank, u"lvl", *count)) {
        // The level's index is kept in a byte.
        if (i > kMaxByte) return false;
        if (!it->hasAttribute(QStringLiteral("color")) || !it->hasAttribute(QStringLiteral("mutiple"))) return false;
        const auto color = common::wholeNumber(it->value(QStringLiteral("color")), kMin32, kMax32);
        const auto mutiple = common::leadingNumber(it->value(QStringLiteral("mutiple")), 0, kMaxByte);
        if (!color || !mutiple) return false;
        out.rank[size_t(i)] = {uint8_t(i), int32_t(*color), uint8_t(*mutiple)};
    }
    return true;
}

bool readTasks(const common::XmlSection& task, JadeTables& out) {
    const auto count = entryCount(task.attrs);
    if (!count) return false;
    out.task.assign(size_t(*count) + 1, {});
    static const char* const kRequired[] = {"id", "des", "des2", "prize"};
    for (const auto& [i, it] : numberedChildren(task, u"task_", *count)) {
        for (const char* name : kRequired)
            if (!it->hasAttribute(QLatin1String(name))) return false;
        const auto id = common::wholeNumber(it->value(QStringLiteral("id")), kMin32, kMax32);
        if (!id) return false;
        Tournament::JadeTaskRec& rec = out.task[size_t(i)];
        rec.id = int32_t(*id);
        rec.des = it->value(QStringLiteral("des")).toString();
        rec.des2 = it->value(QStringLiteral("des2")).toString();
        if (!readPrizes(it->value(QStringLiteral("prize")), rec)) return false;
    }
    return true;
}

// The tables of the task file's bytes; empty when the document is not well-formed or
// departs from the format.
std::optional<JadeTables> readJadeTasks(const QByteArray& data) {
    common::XmlSection rank, task;
    if (!common::readXmlSections(data, {{u"rank", &rank}, {u"task", &task}})) return std::nullopt;
    JadeTables out;
    if (rank.present && !readRanks(rank, out)) return std::nullopt;
    if (task.present && !readTasks(task, out)) return std::nullopt;
    return out;
}

}  // namespace

void Tournament::LoadJadeTask() {
    JadeRank.assign(1, {});
    JadeTask.assign(1, {});
    const QString path = links_.appPath + QStringLiteral("/jadetask.xml");
    if (!QFileInfo(path).isFile()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    auto tables = readJadeTasks(file.readAll());
    if (!tables) return;
    JadeRank = std::move(tables->rank);
    JadeTask = std::move(tables->task);
}

void Tournament::InitJadeTask() {
    auto& t = links_.table;
    auto& f = links_.form;
    // The file is read before the controls are touched.
    JadeRank.assign(1, {});
    JadeTask.assign(1, {});
    JadeAniStart = 0;
    t.JadeAniOn = false;
    LoadJadeTask();

    const double sx = t.ScaleX, sy = t.ScaleY;
    f.Pic_Jadetask.move(680 * sx, 88 * sy, 200, 70);
    f.Pic_Jadetask.hide();

    auto& finish = f.APNG_Jadefinish;
    finish.LoadAnimation(803, 0, 0, 4, 4);
    finish.Pause();
    finish.hide();
    finish.setGeometry(qRound(340 * sx), qRound(171 * sy), qRound(350 * sy), qRound(350 * sy));
    finish.raise();
    finish.Start(-1, 100);

    auto& banner = f.APNG_JadeKuang;
    banner.LoadAnimation(805, 0, 0, 1, 1);
    banner.Pause();
    banner.hide();
    // ScaleX equals ScaleY, so the banner's and the digits' vertical offsets use ScaleX.
    banner.setGeometry(finish.x() - qRound(30 * sx), finish.y() + finish.height() - qRound(50 * sx), 418, 86);
    banner.lower();
    banner.Start(-1, 100);

    // The count's first digit; digits a former count loaded go.
    auto& digits = f.APNG_JadeNum;
    while (digits.ubound() > 0) digits.unload(digits.ubound());
    auto& first = digits[0];
    first.LoadAnimation(804, 0, 0, 1, 10);
    first.Pause();
    first.hide();
    first.setGeometry(banner.x() + qRound(134 * sx), banner.y() + qRound(30 * sx), 22, 29);
    first.raise();

    HideJadeTask();
    t.JadePending = false;
    t.PrizeAniOn = false;
}

void Tournament::HideJadeTask() { links_.form.Pic_Jadetask.hide(); }

}  // namespace tournament
