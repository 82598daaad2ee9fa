// Recipes of the tiles: upright faces for the four views, backs and edges of hidden
// tiles, and tiles lying face down.

#include "draw_recipes.h"
#include "paint.h"

#include <QLinearGradient>
#include <QTransform>
#include <algorithm>
#include <vector>

namespace artgen {

namespace {

// Tile colours.
constexpr QRgb kIvory = 0xFFF8F1DC;
constexpr QRgb kTileBack = 0xFF2E8B57;
constexpr QRgb kTileBackDark = 0xFF1F6A40;
constexpr QRgb kTileOutline = 0xFF8C8C78;
constexpr QRgb kNumeral = 0xFF8B1A1A;
constexpr QRgb kWindInk = 0xFF1A1A60;
constexpr QRgb kRedInk = 0xFFC81E1E;
constexpr QRgb kGreenInk = 0xFF0A6E28;
constexpr QRgb kBlackInk = 0xFF202020;

const char16_t* kHonours[] = {u"东", u"南", u"西", u"北", u"中", u"發", u"白"};
const char16_t* kNumerals[] = {u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九"};

// Pip rows for 1 to 9 pips.
std::vector<int> pipRows(int n) {
    switch (n) {
    case 1: return {1};
    case 2: return {1, 1};
    case 3: return {1, 1, 1};
    case 4: return {2, 2};
    case 5: return {2, 1, 2};
    case 6: return {2, 2, 2};
    case 7: return {3, 1, 3};
    case 8: return {3, 2, 3};
    default: return {3, 3, 3};
    }
}

void drawPips(QPainter& p, const QRectF& area, int n, bool sticks) {
    const std::vector<int> rows = pipRows(n);
    const int maxCols = *std::max_element(rows.begin(), rows.end());
    const double cellH = area.height() / double(rows.size());
    const double cellW = area.width() / maxCols;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(sticks ? kStickColour : kCircleColour));
    for (size_t r = 0; r < rows.size(); ++r) {
        const double rowW = cellW * rows[r];
        const double x0 = area.left() + (area.width() - rowW) / 2;
        for (int c = 0; c < rows[r]; ++c) {
            const QPointF centre(x0 + cellW * (c + 0.5), area.top() + cellH * (r + 0.5));
            if (sticks) {
                const double sw = std::max(2.0, cellW * (n == 1 ? 0.3 : 0.36));
                const double sh = cellH * (n == 1 ? 0.8 : 0.74);
                p.drawRoundedRect(QRectF(centre.x() - sw / 2, centre.y() - sh / 2, sw, sh), sw / 3, sw / 3);
            } else {
                const double rad = std::min(cellW, cellH) * (n == 1 ? 0.42 : 0.36);
                p.drawEllipse(centre, rad, rad);
            }
        }
    }
}

// The upright face of a tile: rows 0 honours, 1 条, 2 万, 3 筒.
void drawFace(QPainter& p, const QRectF& face, int row, int rank) {
    if (row == 0) {
        if (rank == 7) {  // 白: an empty blue frame
            const QRectF fr = face.adjusted(face.width() * 0.2, face.height() * 0.18, -face.width() * 0.2,
                                            -face.height() * 0.18);
            p.setPen(QPen(QColor::fromRgb(0xFF2850A0), std::max(1.5, face.width() / 14)));
            p.setBrush(Qt::NoBrush);
            p.drawRect(fr);
            return;
        }
        const QRgb ink = rank <= 4 ? kWindInk : rank == 5 ? kRedInk : kGreenInk;
        fitText(p, face, QString::fromUtf16(kHonours[rank - 1]), QColor::fromRgb(ink), true,
                face.height() * 0.8, kSerif);
        return;
    }
    if (row == 2) {  // 万: the numeral over 万
        const QRectF top(face.left(), face.top(), face.width(), face.height() * 0.45);
        const QRectF bottom(face.left(), face.top() + face.height() * 0.45, face.width(), face.height() * 0.55);
        fitText(p, top, QString::fromUtf16(kNumerals[rank - 1]), QColor::fromRgb(kBlackInk), true,
                face.height() * 0.42, kSerif);
        fitText(p, bottom, QStringLiteral("万"), QColor::fromRgb(kRedInk), true, face.height() * 0.5, kSerif);
        return;
    }
    // 条 and 筒: the rank numeral in the top-left corner, the pips below it.
    const double band = std::max(7.0, face.height() * 0.22);
    p.setFont(font(kSans, band * 0.95, true));
    p.setPen(QColor::fromRgb(kNumeral));
    p.drawText(QRectF(face.left(), face.top() - 1, face.width() * 0.4, band + 1), Qt::AlignLeft | Qt::AlignVCenter,
               QString::number(rank));
    drawPips(p, QRectF(face.left(), face.top() + band, face.width(), face.height() - band), rank, row == 1);
}

// An upright tile of w x h: the ivory face above a green edge of the given depth.
QImage uprightTile(int w, int h, double depth, int row, int rank) {
    QImage img = blank(w, h);
    QPainter p;
    begin(p, img);
    const QRectF all(0.5, 0.5, w - 1, h - 1);
    p.setPen(QPen(QColor::fromRgb(kTileBackDark), 1));
    p.setBrush(QColor::fromRgb(kTileBack));
    p.drawRoundedRect(all, 4, 4);
    const QRectF faceRect(0.5, 0.5, w - 1, h - 1 - depth);
    p.setPen(QPen(QColor::fromRgb(kTileOutline), 1));
    p.setBrush(QColor::fromRgb(kIvory));
    p.drawRoundedRect(faceRect, 4, 4);
    const double m = std::max(2.0, w * 0.08);
    drawFace(p, faceRect.adjusted(m, m, -m, -m), row, rank);
    p.end();
    return img;
}

// The green back of a tile, with an ivory edge of the given depth along the bottom.
QImage tileBack(int w, int h, double depth) {
    QImage img = blank(w, h);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor::fromRgb(kTileOutline), 1));
    p.setBrush(QColor::fromRgb(kIvory));
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    p.setPen(QPen(QColor::fromRgb(kTileBackDark), 1));
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor::fromRgb(0xFF3FA56B));
    g.setColorAt(1, QColor::fromRgb(kTileBack));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1 - depth), 4, 4);
    p.end();
    return img;
}

// A standing tile seen from the side: the green back and the ivory face as two strips.
QImage tileEdge(int w, int h, bool backLeft) {
    QImage img = blank(w, h);
    QPainter p;
    begin(p, img);
    const double split = w * 0.55;
    const QRectF back = backLeft ? QRectF(0.5, 0.5, split, h - 1) : QRectF(w - split - 0.5, 0.5, split, h - 1);
    const QRectF face = backLeft ? QRectF(split, 0.5, w - split - 0.5, h - 1) : QRectF(0.5, 0.5, w - split, h - 1);
    p.setPen(QPen(QColor::fromRgb(kTileOutline), 1));
    p.setBrush(QColor::fromRgb(kIvory));
    p.drawRoundedRect(face, 3, 3);
    p.setPen(QPen(QColor::fromRgb(kTileBackDark), 1));
    p.setBrush(QColor::fromRgb(kTileBack));
    p.drawRoundedRect(back, 3, 3);
    p.end();
    return img;
}

}  // namespace

Drawn drawTile(const Row& r) {
    const int set = r.intParam(QStringLiteral("set"));
    const int row = r.intParam(QStringLiteral("row"));
    const int rank = r.intParam(QStringLiteral("rank"));
    Drawn d;
    if (row == 0 && rank == 8) {  // hidden standing tile: a back, or an edge for the side views
        if (set == 1 || set == 3)
            d.frames.push_back(tileEdge(r.width, r.height, set == 3));
        else
            d.frames.push_back(tileBack(r.width, r.height, 0));
        return d;
    }
    if (row == 0 && rank == 9) {  // lying face down
        d.frames.push_back(tileBack(r.width, r.height, std::max(3.0, r.height * 0.12)));
        return d;
    }
    d.keyColours = {kCircleColour, kStickColour, kNumeral};
    // The face's top points to the table's centre: left a quarter turn clockwise, top
    // upside down, right a quarter turn anticlockwise.
    const bool sideways = set == 1 || set == 3;
    const int uw = sideways ? r.height : r.width;
    const int uh = sideways ? r.width : r.height;
    const double depth = set == 4 ? uh * 0.1 : uh * (set == 2 ? 0.14 : 0.16);
    QImage up = uprightTile(uw, uh, depth, row, rank);
    const int angle = set == 1 ? 90 : set == 2 ? 180 : set == 3 ? 270 : 0;
    if (angle) up = up.transformed(QTransform().rotate(angle));
    d.frames.push_back(up);
    return d;
}

}  // namespace artgen
