// One mouse move over the bare table (Pic1_MouseMove, as the pointer delivers it): on an
// idle table, where it should cost a few property reads, and with every control that it
// resets showing its hover picture (the nine bar buttons, the tournament, jade and
// prize-list buttons, the panels' page buttons, the koupai and warehouse buttons, the
// player tip), at 1024 x 768 and at 800 x 600. The figures are reported, not checked.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "app/client.h"
#include "common/picture_loaders.h"
#include "laid_out_client.h"
#include "qt_main.h"

namespace {

void moveOverTable(table_window::MainForm& form) {
    const QPointF p(500, 400);
    QMouseEvent move(QEvent::MouseMove, p, form.Pic1.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&form.Pic1, &move);
}

void label(benchmark::State& st, const table_window::MainForm& form) {
    st.SetLabel(QStringLiteral("%1x%2").arg(form.Pic1.width()).arg(form.Pic1.height()).toStdString());
}

void BM_HoverResetIdle(benchmark::State& st) {
    QTemporaryDir dir;
    auto client = benchsupport::laidOut(st, dir.path());
    auto& form = client->mainForm();
    moveOverTable(form);  // the first move marks every control as normal
    for (auto _ : st) moveOverTable(form);
    label(st, form);
}
BENCHMARK(BM_HoverResetIdle)->Arg(1024)->Arg(800)->Unit(benchmark::kMicrosecond);

void BM_HoverResetAllHovered(benchmark::State& st) {
    QTemporaryDir dir;
    auto client = benchsupport::laidOut(st, dir.path());
    auto& form = client->mainForm();
    auto& window = client->tableWindow();
    auto& table = client->tableState();
    form.Pic_matchDetail.show();
    form.Pic_sortDetail.show();
    ::platform::ui::Image* marked[] = {&form.ImgOpenMatchBtn, &form.ImgJadeExch,   &form.ImgCloseList[0],
                                       &form.ImgCloseList[1], &form.ImgUppage[0],  &form.ImgDownpage[0],
                                       &form.ImgUppage[1],    &form.ImgDownpage[1], &form.ImgRefresh,
                                       &form.ImgJadeTask,     &form.bt_prizesort};
    for (auto* b : marked) {
        b->setVisible(true);
        b->setEnabled(true);
    }
    form.imgKoupai[0].setVisible(true);
    for (auto _ : st) {
        st.PauseTiming();
        for (auto* b : marked) b->tag = QStringLiteral("1");
        table.AnNiuHover.fill(true);
        window.KoupaiHover = {true, true};
        window.BankHover = true;
        window.information().show();
        st.ResumeTiming();
        moveOverTable(form);
    }
    label(st, form);
}
BENCHMARK(BM_HoverResetAllHovered)->Arg(1024)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace

DUNMARRA_QT_BENCHMARK_MAIN()
