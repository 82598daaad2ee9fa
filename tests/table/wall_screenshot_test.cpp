// Screenshots of the walls on both table sizes, kept as test artifacts: every sprite shows
// the lying back of its wall, and nothing outside the four wall areas changes.

#include <gtest/gtest.h>

#include "support/grab.h"
#include "table/tile_pictures.h"
#include "table_rig.h"

namespace {

using tabletest::TableTest;

TEST_F(TableTest, WallsScreenshot) {
    // The wall areas at full size, in design pixels.
    const QRect walls[4] = {QRect(QPoint(233, 476), QPoint(845, 548)), QRect(QPoint(164, 236), QPoint(276, 531)),
                            QRect(QPoint(236, 192), QPoint(746, 244)), QRect(QPoint(748, 192), QPoint(860, 487))};
    for (QSize screen : {QSize(1280, 1024), QSize(800, 600)}) {
        layOut(screen);
        auto& f = form();
        f.setFocus();  // no caret blinking in the chat line between the grabs
        setup().ResetWall();
        const QImage bare = f.Pic1.grab().toImage();
        for (int p = 0; p <= 135; ++p) table::SetMJImage(f, client->imageIds(), static_cast<int16_t>(p),
                                                        static_cast<int16_t>(36 * (p / 34) + 8));
        const QString name = QStringLiteral("table-walls-%1x%2").arg(f.Pic1.width()).arg(f.Pic1.height());
        SCOPED_TRACE(name.toStdString());
        const QImage shot = testsupport::grabToPng(f.Pic1, name);
        ASSERT_EQ(shot.size(), bare.size());

        const int backs[4] = {209, 245, 281, 317};
        for (int p = 0; p <= 135; ++p) {
            const auto& sprite = f.MJ_Image[p];
            ASSERT_TRUE(sprite.visible());
            ASSERT_EQ(sprite.pictureSource(), platform::ui::resourceSource(backs[p / 34]));
            const QRect r = sprite.rect().toAlignedRect() & shot.rect();
            bool differs = false;
            for (int y = r.top(); y <= r.bottom() && !differs; ++y)
                for (int x = r.left(); x <= r.right() && !differs; ++x)
                    differs = shot.pixel(x, y) != bare.pixel(x, y);
            EXPECT_TRUE(differs) << "sprite " << p;
        }

        // Outside the wall areas (scaled, with a margin of one pixel) the grabs agree.
        QRegion areas;
        for (const QRect& w : walls)
            areas += QRectF(w.left() * sx(), w.top() * sy(), w.width() * sx(), w.height() * sy())
                         .toAlignedRect()
                         .adjusted(-1, -1, 1, 1);
        int changedOutside = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (!areas.contains(QPoint(x, y)) && shot.pixel(x, y) != bare.pixel(x, y)) ++changedOutside;
        EXPECT_EQ(changedOutside, 0);
    }
}

}  // namespace
