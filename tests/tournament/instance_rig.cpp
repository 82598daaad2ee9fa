/*
 * Builds the fixture's state and the byte frames that name one match instance. SetUp lays out the
 * panels, then lists one configured match and one current record, both with id kId, the record
 * started at kInstanceStart. instanceFrame writes the command, then the id at offset 16 and the
 * start at 20 (four bytes each), then any later fields; rankingFrame and numberedRanking build on
 * it. The button and zoom helpers press the ranking button and step the fake clock until the timer
 * named ZoomTimer stops.
 */
#include "instance_rig.h"

#include "tournament/time_text.h"

namespace instance_rig {

using testsupport::gbkAt;
using testsupport::numberAt;

void InstanceTest::SetUp() {
    MatchTest::SetUp();
    initPanels();
    auto& t = tournament();
    t.MatchCfgOk = true;
    tournament::MatchInfo info;
    info.MId = kId;
    info.MName = QStringLiteral("快赛");
    info.MRule = QStringLiteral("打满八局");
    t.AllMatch.push_back(info);
    t.AllMatchNum = 1;
    tournament::MatchRecord r;
    r.CId = kId;
    r.AllIndex = 1;
    r.CPstate = 1;
    r.SignNum = 48;
    r.Duration = 1800;
    // One call fills both the start text and its seconds, so frames naming kInstanceStart find
    // this record.
    tournament::setStartTime(r.StratTime, r.StratSecs, kInstanceStart);
    t.CurMatch.push_back(r);
    t.CurMatchNum = 1;
    client->shared().Detail[0].username = QStringLiteral("alice");
}

std::string InstanceTest::instanceFrame(int cmd, int32_t id, int32_t start, const std::string& rest) {
    return "cmd=" + std::to_string(cmd) + numberAt(16, static_cast<uint32_t>(id), 4) +
           numberAt(20, static_cast<uint32_t>(start), 4) + rest;
}

std::string InstanceTest::rankingFrame(int first, int count, const std::vector<std::pair<QString, int32_t>>& rows) {
    std::string rest = numberAt(24, static_cast<uint64_t>(first), 2) + numberAt(26, static_cast<uint64_t>(count), 2);
    for (size_t k = 0; k < rows.size(); ++k) {
        // Rows are 36 bytes apart from offset 28. Row 0 has its name at 28 and its score at 60;
        // row 1 has its name at 64 and its score at 96.
        const int at = 28 + 36 * static_cast<int>(k);
        rest += gbkAt(at, rows[k].first) + numberAt(at + 32, static_cast<uint32_t>(rows[k].second), 4);
    }
    return instanceFrame(79, kId, kInstanceStart, rest);
}

std::string InstanceTest::numberedRanking(int first, int n) {
    std::vector<std::pair<QString, int32_t>> rows;
    for (int k = 0; k < n; ++k) rows.emplace_back(QStringLiteral("p%1").arg(first + k), 1000 - first - k);
    return rankingFrame(first, n, rows);
}

void InstanceTest::pressSortButton(bool finish) {
    platform::ui::MouseArgs args{platform::ui::kLeftButton, 0, 1, 1};
    form().ImgShowSort.MouseDown(args);
    if (finish) finishZoom();
}

bool InstanceTest::zooming() {
    for (auto* t : fakes.clock->timers())
        if (t->name() == QLatin1String("ZoomTimer")) return t->enabled();
    return false;
}

void InstanceTest::finishZoom() {
    // At most 50 steps of 20 ms, so 1000 ms of clock; a zoom still running after that fails the
    // assertion.
    for (int step = 0; step < 50 && zooming(); ++step) fakes.clock->advance(20);
    ASSERT_FALSE(zooming());
}

}  // namespace instance_rig
