// The tournament controls in their design state, the match and ranking panels after their
// set-up on both layouts, and their resets.

#include <gtest/gtest.h>

#include <QPainter>

#include "platform/control_tree.h"
#include "support/client_fixture.h"
#include "support/grab.h"
#include "support/mouse_events.h"
#include "tournament/tournament.h"

namespace {

namespace ui = platform::ui;

using testsupport::placeOf;

class MatchPanelsTest : public testsupport::ClientFixture {
  protected:
    void SetUp() override {
        ClientFixture::SetUp();
        startLaidOut();
    }
    table_window::MainForm& form() { return client->mainForm(); }
    tournament::Tournament& tour() { return client->tournament(); }
    // Both panels laid out and reset on the layout of this vertical scale.
    void setUpPanels(double scaleY = 1) {
        client->tableState().ScaleY = scaleY;
        tour().initMatchDetailUI();
        tour().initSortDetailUI();
        tour().resetMatchDetailUI();
        tour().resetSortDetailUI();
    }
    // What the screen reading tells of every control of the table window.
    QStringList screen() {
        QStringList out;
        for (const auto& c : ui::controlsInPaintOrder(form())) {
            const ui::ControlProperties p = ui::propertiesOf(c);
            out << QStringLiteral("%1 z%2 %3,%4 %5x%6 v%7 e%8 %9 [%10]")
                       .arg(c.control->name())
                       .arg(c.z)
                       .arg(p.left)
                       .arg(p.top)
                       .arg(p.width)
                       .arg(p.height)
                       .arg(p.visible)
                       .arg(p.enabled)
                       .arg(p.picture.value_or(QString()), p.text.value_or(QString()));
        }
        return out;
    }
};

TEST(TournamentFonts, DesignFaceNamesMapToInstalledFamilies) {
    const std::pair<const char*, const char*> cases[] = {
        {"宋体", "Noto Serif CJK SC"},
        {"MS Sans Serif", "Noto Sans CJK SC"},
        {"Noto Sans CJK SC", "Noto Sans CJK SC"},
    };
    for (auto [design, family] : cases) EXPECT_EQ(ui::fontFamily(QString::fromUtf8(design)), family) << design;
    // A label without a font of its own draws in the interface face.
    ui::Surface box(nullptr, QStringLiteral("box"));
    ui::Label plain(&box, QStringLiteral("plain"));
    EXPECT_EQ(ui::fontFamily(plain.fontName()), ui::fontFamily(QStringLiteral("MS Sans Serif")));
}

TEST_F(MatchPanelsTest, TheControlsStartInTheirDesignState) {
    auto& f = form();
    // The panels and the strip: hidden, at their design places, each with its picture.
    const std::tuple<ui::Surface*, QRectF, QSize> boxes[] = {
        {&f.Pic_matchDetail, {832, 520, 94, 57}, {620, 400}},
        {&f.Pic_sortDetail, {704, 536, 94, 33}, {620, 400}},
        {&f.pic_matchinfo, {112, 600, 526, 34}, {526, 34}},
        {&f.LMatchShow, {16, 112, 324, 166}, {324, 166}},
    };
    for (auto [box, place, picture] : boxes) {
        SCOPED_TRACE(box->name().toStdString());
        EXPECT_EQ(placeOf(*box), place);
        EXPECT_TRUE(box->isHidden());
        EXPECT_EQ(box->picture().image().size(), picture);
        EXPECT_EQ(box->pictureSource(), ui::designSource("MainForm", box->name()));
    }
    EXPECT_EQ(f.Pic_matchDetail.backColor(), 0xC0C000u);
    EXPECT_EQ(f.LMatchShow.parentWidget(), &f.Pic_matchDetail);

    // Member 1 of the paging, page and close arrays stands on the ranking panel.
    const std::tuple<ui::Element*, QRectF> onRanking[] = {
        {&f.ImgUppage[1], {312, 168, 17, 25}},
        {&f.ImgDownpage[1], {312, 256, 17, 25}},
        {&f.ImgCloseList[1], {584, 8, 17, 17}},
        {&f.LblShowPage[1], {312, 200, 19, 44}},
    };
    for (auto [e, place] : onRanking) {
        SCOPED_TRACE(e->name().toStdString());
        EXPECT_EQ(e->container(), &f.Pic_sortDetail);
        EXPECT_EQ(placeOf(*e), place);
        EXPECT_TRUE(e->visible());
    }
    EXPECT_EQ(f.ImgUppage[0].container(), &f.Pic_matchDetail);

    // The strip's labels stand on the strip; the countdown label is hidden and says its
    // notice in its tooltip too.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(f.lbl_matchinfo[k].container(), &f.pic_matchinfo);
    EXPECT_EQ(f.lbl_matchinfo[1].rect().topLeft(), QPointF(285, 10));
    EXPECT_FALSE(f.lbl_matchtime.visible());
    EXPECT_EQ(f.lbl_matchtime.toolTipText(), QStringLiteral("个人金币数封顶"));
    EXPECT_EQ(f.lbl_score[0].caption(), QString());
    EXPECT_TRUE(f.lbl_sort[0].backTransparent());

    EXPECT_FALSE(f.ListSort.isVisible());
    EXPECT_EQ(f.LblMathName[0].fontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(f.LblSortInfo[4].caption(), QStringLiteral("比赛规则："));

    // The screen reading lists the controls by their design names.
    QStringList names;
    for (const auto& c : ui::controlsInPaintOrder(f)) names << c.control->name();
    for (const char* name : {"LblInfoLMatch(0)", "LblShowPage(1)", "ListSort", "lbl_matchinfo(2)", "LblSortInfo(4)"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
}

class MatchPanelLayoutTest : public MatchPanelsTest, public ::testing::WithParamInterface<double> {};

TEST_P(MatchPanelLayoutTest, RowsDetailsAndCardStandAtTheirPlaces) {
    const double scaleY = GetParam();
    const double lower = scaleY < 1 ? 2 : 0;
    setUpPanels(scaleY);
    auto& f = form();

    // Five rows 65 px apart; on the small layout the second line of each sits 2 px lower.
    EXPECT_EQ(f.ImgMatch.count(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.ImgMatch[i].top(), 55 + 65 * i);
        EXPECT_EQ(f.ImgMatch[i].left(), 15);
        EXPECT_EQ(placeOf(f.LblMathName[i]), QRectF(25, 60 + 65 * i, 175, 25));
        EXPECT_EQ(f.LblMathName[i].alignment(), ui::Label::Center);
        EXPECT_EQ(f.LblMathLeft[i].top(), 85 + 65 * i + lower);
        EXPECT_EQ(f.LblMathLeft[i].width(), 175);
        EXPECT_EQ(f.LblMathNum[i].top(), f.LblMathLeft[i].top());
        EXPECT_EQ(f.LblMathStart[i].left(), 202);
        EXPECT_EQ(f.LblMathNum[i].left(), 202);
    }
    // The start text is centred on the name's line.
    const auto& start = f.LblMathStart[0];
    EXPECT_EQ(start.top(), 60 + (25 - start.height()) / 2);

    // The detail lines.
    const char* const titles[4] = {"开赛时间：", "人数限制：", "比赛时长：", "报名费用："};
    EXPECT_EQ(f.LblShowTip.count(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& tip = f.LblShowTip[i];
        EXPECT_EQ(tip.caption(), QString::fromUtf8(titles[i]));
        EXPECT_EQ(tip.rect().topLeft(), QPointF(377, 53 + 18 * i));
        EXPECT_EQ(tip.foreColor(), 0xB2CEF8u);
        EXPECT_EQ(f.LblShowInfo[i].foreColor(), 0xB2CEF8u);
        EXPECT_EQ(f.LblShowInfo[i].top(), tip.top());
        EXPECT_GT(f.LblShowInfo[i].left(), tip.left());
    }
    const auto& lastTip = f.LblShowTip[3];
    const double noteTop = scaleY < 1 ? 110 : lastTip.top() + lastTip.height() + 20;
    EXPECT_EQ(placeOf(f.LblNote), QRectF(380, noteTop, 196, 78));
    EXPECT_EQ(f.LblPrizeInfo[0].rect().topLeft(), QPointF(377, noteTop + 87 + lower));

    const std::tuple<ui::Element*, QPointF> buttons[] = {
        {&f.ImgSign, {496, 360}},       {&f.ImgShowSign, {464, 16}},   {&f.ImgUppage[0], {177, 372}},
        {&f.LblShowPage[0], {228, 376}}, {&f.ImgDownpage[0], {280, 372}}, {&f.ImgCloseList[0], {592, 8}},
    };
    for (auto [e, at] : buttons) EXPECT_EQ(e->rect().topLeft(), at) << e->name().toStdString();

    // The card repeats a row's three texts where they stand on the row background.
    EXPECT_EQ(f.LblInfoLMatch.count(), 7u);
    const auto& title = f.LblInfoLMatch[0];
    EXPECT_EQ(placeOf(title), QRectF(10, 5, 175, 25));
    EXPECT_EQ(title.alignment(), ui::Label::Center);
    EXPECT_EQ(title.fontSize(), 13.5);
    EXPECT_EQ(title.foreColor(), 0x00FFFFu);
    EXPECT_EQ(f.LblInfoLMatch[2].top(), 30 + lower);
    for (int i = 3; i <= 6; ++i) EXPECT_EQ(f.LblInfoLMatch[i].rect().topLeft(), QPointF(96, 60 + 27 * (i - 3)));
}

INSTANTIATE_TEST_SUITE_P(Layouts, MatchPanelLayoutTest, ::testing::Values(1.0, 0.78125));

TEST_F(MatchPanelsTest, ResetsEmptyThePanelsAndPutTheirButtonsToRest) {
    setUpPanels();
    auto& f = form();
    // Everything filled, lit and shown, as the list and ranking handlers leave it.
    f.Pic_matchDetail.show();
    f.Pic_sortDetail.show();
    f.Pic_matchDetail.tag = QStringLiteral("2");
    f.LMatchShow.show();
    for (int i = 0; i <= 6; ++i) {
        f.LblInfoLMatch[i].setCaption(QStringLiteral("x"));
        f.LblInfoLMatch[i].setVisible(true);
    }
    f.LblPrizeInfo.load(3).setCaption(QStringLiteral("第1名"));
    f.LblPrizeInfo[3].setVisible(true);
    for (int i = 0; i < 5; ++i) {
        f.LblMathName[i].setCaption(QStringLiteral("<b>x</b>"));
        f.LblMathName[i].tag = QStringLiteral("7");
        f.LblMathNum[i].setCaption(QStringLiteral("12人已报名"));
    }
    f.LblShowInfo[1].setCaption(QStringLiteral("4-100"));
    f.LblShowTip[1].setVisible(true);
    f.ImgSign.setVisible(true);
    for (auto* img : {&f.ImgUppage[0], &f.ImgDownpage[0], &f.ImgUppage[1], &f.ImgDownpage[1], &f.ImgRefresh}) {
        img->setEnabled(true);
        img->setVisible(true);
        img->tag = QStringLiteral("1");
    }
    f.ListSort.AddItem(QStringLiteral("1 alice"));
    f.ListSort.tag = QStringLiteral("12");
    f.ListSort.show();
    f.LblSortInfo[0].tag = QStringLiteral("3");
    f.LblSortInfo[4].setCaption(QStringLiteral("规则"));

    tour().resetMatchDetailUI();
    tour().resetSortDetailUI();

    // A reset while a panel is shown keeps it shown.
    EXPECT_FALSE(f.Pic_matchDetail.isHidden());
    EXPECT_FALSE(f.Pic_sortDetail.isHidden());
    EXPECT_TRUE(f.LMatchShow.isHidden());
    for (int i = 0; i <= 6; ++i) EXPECT_FALSE(f.LblInfoLMatch[i].visible());
    EXPECT_FALSE(f.LblPrizeInfo[3].visible());
    EXPECT_EQ(f.LblPrizeInfo[3].caption(), QString());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f.LblMathName[i].caption(), QString());
        EXPECT_EQ(f.LblMathName[i].tag, QString());
        EXPECT_EQ(f.LblMathNum[i].caption(), QString());
        EXPECT_EQ(f.ImgMatch[i].pictureSource(), ui::resourceSource(1522));
        EXPECT_EQ(f.ImgMatch[i].tag, QStringLiteral("0"));
    }
    EXPECT_EQ(f.LblShowInfo[1].caption(), QString());
    EXPECT_FALSE(f.LblShowTip[1].visible());
    EXPECT_FALSE(f.ImgSign.visible());
    EXPECT_EQ(f.Pic_matchDetail.tag, QString());

    // The match list's paging: disabled with the inactive pictures, one page.
    const std::pair<ui::Image*, int> listPaging[] = {{&f.ImgUppage[0], 1537}, {&f.ImgDownpage[0], 1540}};
    for (auto [img, picture] : listPaging) {
        EXPECT_FALSE(img->enabled());
        EXPECT_EQ(img->tag, QStringLiteral("0"));
        EXPECT_EQ(img->pictureSource(), ui::resourceSource(picture));
    }
    EXPECT_EQ(f.LblShowPage[0].caption(), QStringLiteral("1/1"));
    EXPECT_EQ(f.ImgCloseList[0].pictureSource(), ui::resourceSource(1514));

    // The ranking's paging, page number and refresh button hidden, disabled, at rest.
    const std::pair<ui::Image*, int> rankingButtons[] = {
        {&f.ImgUppage[1], 1529}, {&f.ImgDownpage[1], 1532}, {&f.ImgRefresh, 1554}};
    for (auto [img, picture] : rankingButtons) {
        SCOPED_TRACE(img->name().toStdString());
        EXPECT_FALSE(img->visible());
        EXPECT_FALSE(img->enabled());
        EXPECT_EQ(img->pictureSource(), ui::resourceSource(picture));
    }
    EXPECT_EQ(f.ImgRefresh.tag, QStringLiteral("2"));
    EXPECT_EQ(f.ImgUppage[1].tag, QStringLiteral("0"));
    EXPECT_EQ(f.LblShowPage[1].caption(), QStringLiteral("1/1"));
    EXPECT_FALSE(f.LblShowPage[1].visible());
    EXPECT_EQ(f.ImgCloseList[1].pictureSource(), ui::resourceSource(1514));
    EXPECT_EQ(f.ListSort.ListCount(), 0);
    EXPECT_EQ(f.ListSort.tag, QString());
    EXPECT_TRUE(f.ListSort.isHidden());
    EXPECT_EQ(f.LblSortInfo[0].tag, QString());
    EXPECT_EQ(f.LblSortInfo[4].caption(), QString());
}

TEST_F(MatchPanelsTest, ASecondResetChangesNothingAndKeepsTheRankingDrawing) {
    setUpPanels();
    auto& f = form();
    // The ranking panel's drawing holds its background over the whole picture, beyond
    // the panel's design size.
    const QImage& background = f.Pic_sortDetail.picture().image();
    const QPoint far(600, 390);
    EXPECT_EQ(f.Pic_sortDetail.canvas().pixelColor(far), background.pixelColor(far));
    // Something drawn over it, as the ranking table is, stays through a reset.
    {
        QPainter p(&f.Pic_sortDetail.canvas());
        p.fillRect(QRect(30, 80, 10, 10), Qt::magenta);
    }
    const QStringList once = screen();
    tour().resetMatchDetailUI();
    tour().resetSortDetailUI();
    EXPECT_EQ(screen(), once);
    EXPECT_EQ(f.Pic_sortDetail.canvas().pixelColor(35, 85), QColor(Qt::magenta));
}

TEST_F(MatchPanelsTest, BothPanelsAreWrittenForPeopleToLookAt) {
    setUpPanels();
    auto& f = form();
    // The match panel with its rows shown, as the list fills them.
    for (int i = 0; i < 5; ++i) {
        f.ImgMatch[i].setVisible(true);
        for (auto* arr : {&f.LblMathName, &f.LblMathStart, &f.LblMathLeft, &f.LblMathNum}) (*arr)[i].setVisible(true);
        f.LblMathName[i].setCaption(QStringLiteral("   Dunmarra 比赛%1").arg(i + 1));
        f.LblMathStart[i].setCaption(QStringLiteral("20:%100").arg(i));
        f.LblMathLeft[i].setCaption(QStringLiteral("距离开赛时间：1小时1分1秒"));
        f.LblMathNum[i].setCaption(QStringLiteral("12人已报名"));
    }
    for (auto* panel : {&f.Pic_matchDetail, &f.Pic_sortDetail}) {
        panel->move(100, 100, 620, 400);
        panel->show();
    }
    const QImage match = testsupport::grabToPng(f.Pic_matchDetail, QStringLiteral("tournament_match_panel"));
    const QImage ranking = testsupport::grabToPng(f.Pic_sortDetail, QStringLiteral("tournament_ranking_panel"));
    EXPECT_EQ(match.size(), QSize(620, 400));
    EXPECT_EQ(ranking.size(), QSize(620, 400));
    // The row backgrounds lie over the panel's ground.
    const QImage& ground = f.Pic_matchDetail.picture().image();
    EXPECT_NE(match.pixelColor(20, 60), ground.pixelColor(20, 60));
}

}  // namespace
