#include "draw.h"

#include "paint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>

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

// ---- tiles ----------------------------------------------------------------------------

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

// ---- buttons and small controls ------------------------------------------------------

struct Tone {
    QRgb light, dark, text;
};

Tone toneOf(const QString& name) {
    if (name == QLatin1String("gold")) return {0xFFF5CF4A, 0xFFB07A10, 0xFF4A2A00};
    if (name == QLatin1String("red")) return {0xFFE0483C, 0xFF8E1414, 0xFFFFF4D0};
    if (name == QLatin1String("green")) return {0xFF5DBB63, 0xFF1F6E2A, 0xFFFFFFFF};
    if (name == QLatin1String("blue")) return {0xFF5C9BE0, 0xFF1C4F8C, 0xFFFFFFFF};
    if (name == QLatin1String("jade")) return {0xFF6FD6A8, 0xFF1E8A5C, 0xFFFFFFFF};
    if (name == QLatin1String("tab")) return {0xFFB98A5A, 0xFF6B4226, 0xFFFFF1D6};
    return {0xFFC9955A, 0xFF6E4320, 0xFFFFF6E0};  // wood
}

QColor mix(QRgb a, QRgb b, double t) {
    return QColor(int(qRed(a) * (1 - t) + qRed(b) * t), int(qGreen(a) * (1 - t) + qGreen(b) * t),
                  int(qBlue(a) * (1 - t) + qBlue(b) * t));
}

QColor grey(QRgb c) {
    const int g = qGray(c);
    return QColor(g, g, g);
}

void buttonBody(QPainter& p, const QRectF& r, Tone t, const QString& state, double radius) {
    QColor top = QColor::fromRgb(t.light), bottom = QColor::fromRgb(t.dark);
    QColor border = mix(t.dark, 0xFF000000, 0.3);
    if (state == QLatin1String("hover") || state == QLatin1String("hover2") || state == QLatin1String("lit")) {
        top = mix(t.light, 0xFFFFFFFF, 0.35);
        bottom = mix(t.dark, t.light, 0.35);
        border = QColor::fromRgb(0xFFFFE066);
    } else if (state == QLatin1String("pressed")) {
        top = QColor::fromRgb(t.dark);
        bottom = QColor::fromRgb(t.light);
    } else if (state == QLatin1String("grey") || state == QLatin1String("disabled")) {
        top = grey(t.light);
        bottom = grey(t.dark);
        border = QColor(110, 110, 110);
    }
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(border, state == QLatin1String("lit") ? 2 : 1));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
}

QColor captionColour(Tone t, const QString& state) {
    if (state == QLatin1String("disabled")) return QColor(170, 170, 170);
    if (state == QLatin1String("grey")) return QColor(230, 230, 230);
    return QColor::fromRgb(t.text);
}

Drawn drawButton(const Row& r) {
    const QString state = r.param(QStringLiteral("state"), QStringLiteral("normal"));
    const Tone t = toneOf(r.kind == QLatin1String("tab") ? QStringLiteral("blue") : r.param(QStringLiteral("tone")));
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const QRectF body(0.5, 0.5, r.width - 1, r.height - 1);
    buttonBody(p, body, t, state, std::min(6.0, r.height / 4.0));
    QString text = r.param(QStringLiteral("text"));
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    const double off = state == QLatin1String("pressed") ? 1 : 0;
    fitText(p, body.adjusted(3 + off, 2 + off, -3 + off, -2 + off), text, captionColour(t, state), true,
            r.height * 0.62);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawPanel(const Row& r) {
    const QString state = r.param(QStringLiteral("state"));
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    QColor fill = state == QLatin1String("hover") ? QColor(92, 70, 40) : state == QLatin1String("lit") ? QColor(120, 96, 30) : QColor(62, 44, 26);
    p.setPen(QPen(QColor(196, 156, 88), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, r.width - 1, r.height - 1), 4, 4);
    QString text = r.param(QStringLiteral("text"));
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    if (!text.isEmpty()) fitText(p, QRectF(4, 1, r.width - 8, r.height - 2), text, QColor(255, 230, 170), true, r.height * 0.7);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawOpButton(const Row& r) {
    const bool lit = r.param(QStringLiteral("state")) == QLatin1String("lit");
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const QRectF body(1, 1, r.width - 2, r.height - 2);
    buttonBody(p, body, toneOf(lit ? QStringLiteral("red") : QStringLiteral("wood")), lit ? QStringLiteral("lit") : QStringLiteral("grey"), 8);
    outlinedText(p, body, r.param(QStringLiteral("text")), lit ? QColor(255, 226, 80) : QColor(235, 235, 235),
                 lit ? QColor(120, 10, 10) : QColor(90, 90, 90), r.width * 0.66, 2, kSerif);
    p.end();
    return {{img}, {}, 0};
}

void drawArrow(QPainter& p, const QRectF& r, const QString& dir, QColor c) {
    QPolygonF tri;
    const QPointF m = r.center();
    const double hw = r.width() / 2, hh = r.height() / 2;
    if (dir == QLatin1String("up")) tri << QPointF(m.x(), m.y() - hh) << QPointF(m.x() + hw, m.y() + hh) << QPointF(m.x() - hw, m.y() + hh);
    else if (dir == QLatin1String("down")) tri << QPointF(m.x(), m.y() + hh) << QPointF(m.x() + hw, m.y() - hh) << QPointF(m.x() - hw, m.y() - hh);
    else if (dir == QLatin1String("left")) tri << QPointF(m.x() - hw, m.y()) << QPointF(m.x() + hw, m.y() - hh) << QPointF(m.x() + hw, m.y() + hh);
    else tri << QPointF(m.x() + hw, m.y()) << QPointF(m.x() - hw, m.y() - hh) << QPointF(m.x() - hw, m.y() + hh);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(tri);
}

Drawn drawIcon(const Row& r) {
    const QString shape = r.param(QStringLiteral("shape"));
    const QString state = r.param(QStringLiteral("state"), QStringLiteral("normal"));
    const bool hover = state.startsWith(QLatin1String("hover"));
    const bool off = state == QLatin1String("disabled");
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const QRectF all(0.5, 0.5, r.width - 1, r.height - 1);
    QColor fg = off ? QColor(150, 150, 150) : hover ? QColor(255, 236, 120) : QColor(255, 255, 255);
    QColor bg = off ? QColor(90, 90, 90) : hover ? QColor(200, 60, 40) : QColor(140, 40, 30);
    if (shape == QLatin1String("up") || shape == QLatin1String("down") || shape == QLatin1String("left") ||
        shape == QLatin1String("right")) {
        if (r.width < 12 || r.height < 12) {  // a bare sort arrow
            drawArrow(p, all, shape, hover ? QColor(255, 200, 40) : QColor(230, 190, 90));
        } else {
            p.setPen(QPen(mix(bg.rgb(), 0xFF000000, 0.3), 1));
            p.setBrush(bg);
            p.drawRoundedRect(all, 3, 3);
            drawArrow(p, all.adjusted(all.width() * 0.28, all.height() * 0.3, -all.width() * 0.28, -all.height() * 0.3), shape, fg);
        }
    } else if (shape == QLatin1String("face")) {
        p.setPen(QPen(QColor(120, 80, 0), 1));
        p.setBrush(hover ? QColor(255, 220, 60) : state == QLatin1String("pressed") ? QColor(200, 160, 30) : QColor(240, 190, 40));
        p.drawEllipse(all.adjusted(1, 1, -1, -1));
        p.setBrush(QColor(60, 30, 0));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(r.width * 0.36, r.height * 0.4), 1.5, 2);
        p.drawEllipse(QPointF(r.width * 0.64, r.height * 0.4), 1.5, 2);
        p.setPen(QPen(QColor(60, 30, 0), 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(r.width * 0.28, r.height * 0.38, r.width * 0.44, r.height * 0.36), 200 * 16, 140 * 16);
    } else if (shape == QLatin1String("bubble")) {
        QPainterPath path;
        path.addRoundedRect(QRectF(1, 1, r.width - 2, r.height * 0.72), 5, 5);
        QPolygonF tail;
        tail << QPointF(r.width * 0.3, r.height * 0.7) << QPointF(r.width * 0.22, r.height - 1) << QPointF(r.width * 0.48, r.height * 0.7);
        path.addPolygon(tail);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(hover ? QColor(255, 250, 200) : state == QLatin1String("pressed") ? QColor(210, 210, 190) : QColor(245, 245, 245));
        p.drawPath(path.simplified());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(80, 80, 80));
        for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(r.width * (0.3 + 0.2 * i), r.height * 0.37), 1.6, 1.6);
    } else {
        p.setPen(QPen(mix(bg.rgb(), 0xFF000000, 0.3), 1));
        p.setBrush(bg);
        p.drawEllipse(all);
        const QRectF in = all.adjusted(all.width() * 0.27, all.height() * 0.27, -all.width() * 0.27, -all.height() * 0.27);
        p.setPen(QPen(fg, std::max(1.5, r.width / 9.0), Qt::SolidLine, Qt::RoundCap));
        if (shape == QLatin1String("close")) {
            p.drawLine(in.topLeft(), in.bottomRight());
            p.drawLine(in.topRight(), in.bottomLeft());
        } else if (shape == QLatin1String("plus")) {
            p.drawLine(QPointF(in.left(), in.center().y()), QPointF(in.right(), in.center().y()));
            p.drawLine(QPointF(in.center().x(), in.top()), QPointF(in.center().x(), in.bottom()));
        } else if (shape == QLatin1String("minus")) {
            p.drawLine(QPointF(in.left(), in.center().y()), QPointF(in.right(), in.center().y()));
        } else {  // help
            fitText(p, all, QStringLiteral("?"), fg, true, r.height * 0.8);
        }
    }
    p.end();
    return {{img}, {}, 0};
}

// ---- compass, dice, words, bubbles ------------------------------------------------------

Drawn drawCompass(const Row& r) {
    const bool wood = r.param(QStringLiteral("design")) == QLatin1String("wood");
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const QRectF disc(1, 1, r.width - 2, r.height - 2);
    QRadialGradient g(disc.center(), disc.width() / 2);
    g.setColorAt(0, wood ? QColor(214, 164, 102) : QColor(96, 110, 128));
    g.setColorAt(1, wood ? QColor(128, 78, 34) : QColor(40, 48, 62));
    p.setPen(QPen(wood ? QColor(80, 44, 14) : QColor(20, 24, 30), 2));
    p.setBrush(g);
    p.drawEllipse(disc);
    const QPointF c = disc.center();
    const double rad = disc.width() / 2;
    const QString edges[4] = {r.param(QStringLiteral("bottom")), r.param(QStringLiteral("left")), r.param(QStringLiteral("top")),
                              r.param(QStringLiteral("right"))};
    const QPointF dirs[4] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    const QColor ink = wood ? QColor(255, 244, 214) : QColor(255, 226, 120);
    QPointF south = {0, 1};
    for (int i = 0; i < 4; ++i) {
        const QPointF at = c + dirs[i] * rad * 0.68;
        fitText(p, QRectF(at.x() - 12, at.y() - 12, 24, 24), edges[i], ink, true, 17, kSerif);
        if (edges[i] == QStringLiteral("南")) south = dirs[i];
    }
    // The needle: red tip towards 南, dark tail opposite.
    const QPointF side(-south.y(), south.x());
    const QPointF tip = c + south * rad * 0.42, tail = c - south * rad * 0.42;
    QPolygonF red, dark;
    red << tip << c + side * 4 << c - side * 4;
    dark << tail << c + side * 4 << c - side * 4;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(215, 25, 25));
    p.drawPolygon(red);
    p.setBrush(QColor(30, 30, 36));
    p.drawPolygon(dark);
    p.setBrush(QColor(230, 200, 90));
    p.drawEllipse(c, 2.5, 2.5);
    p.end();
    return {{img}, {}, 0};
}

void diePips(QPainter& p, const QRectF& face, int pips) {
    static const double pos[7][2] = {{0.5, 0.5}, {0.25, 0.25}, {0.75, 0.75}, {0.75, 0.25}, {0.25, 0.75}, {0.25, 0.5}, {0.75, 0.5}};
    std::vector<int> which;
    switch (pips) {
    case 1: which = {0}; break;
    case 2: which = {1, 2}; break;
    case 3: which = {1, 0, 2}; break;
    case 4: which = {1, 2, 3, 4}; break;
    case 5: which = {1, 2, 3, 4, 0}; break;
    default: which = {1, 2, 3, 4, 5, 6}; break;
    }
    const double rad = face.width() * (pips == 1 ? 0.14 : 0.09);
    p.setPen(Qt::NoPen);
    p.setBrush(pips == 1 || pips == 4 ? QColor(200, 20, 20) : QColor(20, 20, 20));
    for (int i : which) p.drawEllipse(QPointF(face.left() + face.width() * pos[i][0], face.top() + face.height() * pos[i][1]), rad, rad);
}

Drawn drawDice(const Row& r) {
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const bool big = r.param(QStringLiteral("size")) == QLatin1String("big");
    const double side = std::min(r.width, r.height) - (big ? 6.0 : 1.0);
    const QRectF face((r.width - side) / 2, 0.5, side, side);
    if (big) {  // the die's lower side
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(190, 186, 176));
        p.drawRoundedRect(face.translated(0, r.height - side - 1), side / 6, side / 6);
    }
    p.setPen(QPen(QColor(120, 120, 110), 1));
    p.setBrush(QColor(250, 250, 246));
    p.drawRoundedRect(face, side / 6, side / 6);
    diePips(p, face.adjusted(side * 0.05, side * 0.05, -side * 0.05, -side * 0.05), r.intParam(QStringLiteral("pips"), 1));
    p.end();
    return {{img}, {}, 0};
}

Drawn drawRoll(const Row& r) {
    const int frame = r.intParam(QStringLiteral("frame"));
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const double side = std::min(r.width, r.height) * 0.66;
    p.translate(r.width / 2.0, r.height / 2.0);
    // Motion streaks behind the tumbling die.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.5));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(-r.width * 0.48, -6.0 + 6 * i), QPointF(-side * 0.4, -4.0 + 5 * i));
    p.rotate(17 + frame * 33);
    const QRectF face(-side / 2, -side / 2, side, side);
    p.setPen(QPen(QColor(120, 120, 110), 1));
    p.setBrush(QColor(248, 248, 242));
    p.drawRoundedRect(face, side / 6, side / 6);
    diePips(p, face.adjusted(2, 2, -2, -2), frame % 6 + 1);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawWord(const Row& r) {
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const QString text = r.param(QStringLiteral("text"));
    const double px = std::min(double(r.height) * 0.86, r.width * 0.9 / text.size());
    outlinedText(p, QRectF(0, 0, r.width, r.height), text, QColor(226, 24, 24), QColor(255, 214, 60), px, 4, kSerif);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawBubble(const Row& r) {
    const int view = r.intParam(QStringLiteral("view"));
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const double tail = view % 2 == 0 ? 16 : 20;
    QRectF body(1, 1, r.width - 2, r.height - 2);
    QPolygonF t;
    const QPointF c = body.center();
    switch (view) {
    case 0:  // tail down to the own seat
        body.setBottom(body.bottom() - tail);
        t << QPointF(c.x() - 10, body.bottom() - 2) << QPointF(c.x() - 16, r.height - 1.0) << QPointF(c.x() + 6, body.bottom() - 2);
        break;
    case 1:  // tail to the left seat
        body.setLeft(body.left() + tail);
        t << QPointF(body.left() + 2, c.y() - 9) << QPointF(1, c.y() + 10) << QPointF(body.left() + 2, c.y() + 7);
        break;
    case 2:  // tail up to the top seat
        body.setTop(body.top() + tail);
        t << QPointF(c.x() - 6, body.top() + 2) << QPointF(c.x() + 16, 1) << QPointF(c.x() + 10, body.top() + 2);
        break;
    default:  // tail to the right seat
        body.setRight(body.right() - tail);
        t << QPointF(body.right() - 2, c.y() - 9) << QPointF(r.width - 1.0, c.y() + 10) << QPointF(body.right() - 2, c.y() + 7);
        break;
    }
    QPainterPath path;
    path.addRoundedRect(body, 16, 16);
    QPainterPath tp;
    tp.addPolygon(t);
    tp.closeSubpath();
    path = path.united(tp);
    p.setPen(QPen(QColor(150, 90, 20), 2));
    p.setBrush(QColor(255, 250, 232));
    p.drawPath(path);
    const QString text = r.param(QStringLiteral("text"));
    const double px = std::min(body.height() * 0.72, body.width() * 0.8 / text.size());
    outlinedText(p, body, text, QColor(220, 30, 20), QColor(255, 220, 90), px, 3, kSerif);
    p.end();
    return {{img}, {}, 0};
}

// ---- people, badges, digits ----------------------------------------------------------

Drawn drawPortrait(const Row& r) {
    const int n = r.intParam(QStringLiteral("n"));
    const bool woman = r.param(QStringLiteral("sex")) == QLatin1String("f");
    QImage img = blank(r.width, r.height, QColor::fromHsv((n * 37 + (woman ? 300 : 180)) % 360, 60, 210));
    QPainter p;
    begin(p, img);
    const double w = r.width, h = r.height;
    const QColor hair = QColor::fromHsv((n * 23) % 40, 150, 40 + (n * 17) % 80);
    const QColor skin(242 - (n % 3) * 12, 204 - (n % 3) * 14, 170 - (n % 3) * 14);
    const QColor shirt = QColor::fromHsv((n * 71 + 20) % 360, 170, 170);
    p.setPen(Qt::NoPen);
    if (woman) {  // long hair behind the head
        p.setBrush(hair);
        p.drawRoundedRect(QRectF(w * 0.22, h * 0.12, w * 0.56, h * 0.62), 18, 18);
    }
    p.setBrush(shirt);
    p.drawEllipse(QRectF(w * 0.12, h * 0.68, w * 0.76, h * 0.6));
    p.setBrush(skin);
    p.drawEllipse(QRectF(w * 0.3, h * 0.16, w * 0.4, h * 0.48));
    p.setBrush(hair);
    p.drawChord(QRectF(w * 0.28, h * 0.12, w * 0.44, h * 0.3), 0, 180 * 16);
    p.setBrush(QColor(40, 30, 20));
    p.drawEllipse(QPointF(w * 0.43, h * 0.38), 2, 2.4);
    p.drawEllipse(QPointF(w * 0.57, h * 0.38), 2, 2.4);
    p.setPen(QPen(QColor(170, 60, 60), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(w * 0.42, h * 0.44, w * 0.16, h * 0.1), 200 * 16, 140 * 16);
    p.setPen(QPen(QColor(255, 255, 255, 180), 2));
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    p.end();
    return {{img}, {}, 0};
}

Drawn drawBadge(const Row& r) {
    const int level = r.intParam(QStringLiteral("level"), 1);
    const int frame = r.intParam(QStringLiteral("frame"));
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const QColor base = QColor::fromHsv((level * 50 + 10) % 360, 190, 220);
    QPainterPath shield;
    const double w = r.width, h = r.height;
    shield.moveTo(w * 0.1, h * 0.08);
    shield.lineTo(w * 0.9, h * 0.08);
    shield.lineTo(w * 0.9, h * 0.55);
    shield.quadTo(w * 0.9, h * 0.85, w * 0.5, h * 0.97);
    shield.quadTo(w * 0.1, h * 0.85, w * 0.1, h * 0.55);
    shield.closeSubpath();
    p.setPen(QPen(QColor(120, 80, 0), 1.5));
    p.setBrush(base);
    p.drawPath(shield);
    fitText(p, QRectF(0, h * 0.08, w, h * 0.6), QStringLiteral("V%1").arg(level), QColor(255, 250, 220), true, h * 0.55);
    // The glint moves across the badge from frame to frame.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    const QPointF g(w * (0.22 + 0.18 * frame), h * 0.25);
    p.drawEllipse(g, 2.2, 2.2);
    p.end();
    return {{img}, {}, 0};
}

void digitGlyph(QPainter& p, const QRectF& r, const QString& glyph, bool gold) {
    outlinedText(p, r, glyph, gold ? QColor(246, 196, 36) : QColor(214, 20, 20), gold ? QColor(130, 80, 0) : QColor(100, 0, 0),
                 r.height() * 0.95, std::max(1.5, r.height() / 14), kSans);
}

Drawn drawDigit(const Row& r) {
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    QString d = r.param(QStringLiteral("d"));
    if (d == QLatin1String("-")) d = QStringLiteral("−");
    digitGlyph(p, QRectF(0, 0, r.width, r.height), d, r.param(QStringLiteral("tone")) == QLatin1String("gold"));
    p.end();
    return {{img}, {}, 0};
}

// ---- animations ----------------------------------------------------------------------

Drawn drawEmoticon(const Row& r) {
    const int n = r.intParam(QStringLiteral("n"));
    Drawn d;
    d.delayCs = 12;
    for (int f = 0; f < r.frames; ++f) {
        QImage img = blank(r.width, r.height);
        QPainter p;
        begin(p, img);
        const double phase = 2 * M_PI * f / r.frames;
        const double bounce = std::sin(phase) * 4;
        const QRectF face(8, 8 + bounce, r.width - 16, r.height - 16);
        p.setPen(QPen(QColor(150, 90, 0), 2));
        p.setBrush(QColor::fromHsv((40 + n * 9) % 70 + 30, 200, 250));
        p.drawEllipse(face);
        const QPointF c = face.center();
        const double ew = face.width() * 0.08;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(50, 30, 10));
        const bool wink = (n % 3 == 1) && f % 4 == 2;
        p.drawEllipse(QPointF(c.x() - face.width() * 0.18, c.y() - face.height() * 0.12), ew, wink ? 1.0 : ew * 1.3);
        p.drawEllipse(QPointF(c.x() + face.width() * 0.18, c.y() - face.height() * 0.12), ew, ew * 1.3);
        const double open = 0.5 + 0.5 * std::sin(phase + n);
        p.setPen(QPen(QColor(120, 30, 20), 2.5));
        p.setBrush(n % 2 ? QColor(200, 40, 40) : Qt::NoBrush);
        const QRectF mouth(c.x() - face.width() * 0.22, c.y() + face.height() * 0.02, face.width() * 0.44,
                           face.height() * (0.12 + 0.22 * open));
        if (n % 4 == 3)
            p.drawArc(mouth.translated(0, face.height() * 0.12), 20 * 16, 140 * 16);  // a frown
        else
            p.drawChord(mouth, 180 * 16, 180 * 16);
        if (n % 5 == 4) {  // a tear or a sweat drop
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(80, 160, 255));
            p.drawEllipse(QPointF(face.right() - 6, face.top() + 14 + f * 2), 3, 4);
        }
        p.end();
        d.frames.push_back(img);
    }
    return d;
}

Drawn drawEffect(const Row& r) {
    const int n = r.intParam(QStringLiteral("n"));
    Drawn d;
    d.delayCs = 8;
    const QColor hue = QColor::fromHsv((n * 67 + 30) % 360, 200, 255);
    for (int f = 0; f < r.frames; ++f) {
        QImage img = blank(r.width, r.height);
        QPainter p;
        begin(p, img);
        const QPointF c(r.width / 2.0, r.height / 2.0);
        const double t = double(f) / r.frames;
        const double rad = std::min(r.width, r.height) * (0.2 + 0.26 * t);
        p.setPen(QPen(hue, 5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, rad, rad);
        p.setPen(QPen(hue.lighter(140), 2));
        p.drawEllipse(c, rad * 0.7, rad * 0.7);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 230));
        for (int k = 0; k < 8; ++k) {
            const double a = 2 * M_PI * (k / 8.0 + t / 2);
            p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * (rad + 6), 2.5, 2.5);
        }
        p.end();
        d.frames.push_back(img);
    }
    return d;
}

// ---- large pictures --------------------------------------------------------------------

Drawn drawBackground(const Row& r) {
    QImage img = blank(r.width, r.height, QColor(22, 96, 60));
    QPainter p;
    begin(p, img);
    QRadialGradient g(QPointF(r.width / 2.0, r.height / 2.0), r.width * 0.62);
    g.setColorAt(0, QColor(40, 140, 86));
    g.setColorAt(1, QColor(14, 70, 42));
    p.fillRect(img.rect(), g);
    // A faint woven pattern, then the wooden rim.
    p.setPen(QPen(QColor(255, 255, 255, 10), 1));
    for (int x = -r.height; x < r.width; x += 12) p.drawLine(x, 0, x + r.height, r.height);
    p.setPen(QPen(QColor(110, 64, 26), 22));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(11, 11, r.width - 22, r.height - 22));
    p.setPen(QPen(QColor(196, 150, 84), 3));
    p.drawRect(QRectF(23, 23, r.width - 46, r.height - 46));
    p.end();
    return {{img}, {}, 0};
}

Drawn drawPay(const Row& r) {
    const QString state = r.param(QStringLiteral("state"));
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const QRectF body(0.5, 0.5, r.width - 1, r.height - 1);
    buttonBody(p, body, toneOf(r.param(QStringLiteral("text")) == QStringLiteral("银联") ? QStringLiteral("red") : QStringLiteral("blue")),
               state == QLatin1String("hover") ? QStringLiteral("hover") : QStringLiteral("normal"), 6);
    fitText(p, QRectF(2, 2, r.width - 4, r.height * 0.55), r.param(QStringLiteral("text")), Qt::white, true, r.height * 0.42);
    fitText(p, QRectF(2, r.height * 0.56, r.width - 4, r.height * 0.4), QStringLiteral("10元=30万金币"), QColor(255, 236, 150), false,
            r.height * 0.26);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawGoods(const Row& r) {
    const int n = r.intParam(QStringLiteral("n"));
    QImage img = blank(r.width, r.height, QColor(250, 246, 236));
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(150, 120, 80), 1));
    p.setBrush(QColor::fromHsv((n * 47) % 360, 120, 230));
    p.drawRoundedRect(QRectF(3, 3, r.width - 6, r.height - 6), 6, 6);
    fitText(p, QRectF(4, 4, r.width - 8, r.height - 8), r.param(QStringLiteral("text")).left(2), QColor(60, 30, 10), true, 18);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawPrize(const Row& r) {
    const int n = r.intParam(QStringLiteral("n"));
    QImage img = blank(r.width, r.height, QColor(255, 252, 240));
    QPainter p;
    begin(p, img);
    const QColor box = QColor::fromHsv((n * 41) % 360, 160, 220);
    p.setPen(QPen(box.darker(150), 2));
    p.setBrush(box);
    p.drawRect(QRectF(22, 30, 56, 40));
    p.setBrush(box.lighter(120));
    p.drawRect(QRectF(18, 22, 64, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 40, 40));
    p.drawRect(QRectF(46, 22, 8, 48));
    fitText(p, QRectF(2, 72, r.width - 4, 26), r.param(QStringLiteral("text")), QColor(80, 40, 10), true, 15);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawCard(const Row& r) {
    const int level = r.intParam(QStringLiteral("level"), 1);
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    QLinearGradient g(0, 0, r.width, r.height);
    g.setColorAt(0, QColor::fromHsv((level * 50 + 10) % 360, 120, 250));
    g.setColorAt(1, QColor::fromHsv((level * 50 + 10) % 360, 220, 140));
    p.setPen(QPen(QColor(250, 214, 110), 4));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, r.width - 4, r.height - 4), 16, 16);
    outlinedText(p, QRectF(0, 30, r.width, 90), QStringLiteral("VIP%1").arg(level), QColor(255, 240, 170), QColor(110, 60, 0), 64, 4);
    fitText(p, QRectF(20, 130, r.width - 40, 36), QStringLiteral("会员等级 %1").arg(level), Qt::white, true, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 80));
    for (int i = 0; i < level; ++i) p.drawEllipse(QPointF(r.width / 2.0 + (i - (level - 1) / 2.0) * 26, 196), 8, 8);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawStamp(const Row& r) {
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    p.translate(r.width / 2.0, r.height / 2.0);
    p.rotate(-12);
    const QRectF e(-r.width / 2.0 + 6, -r.height / 2.0 + 8, r.width - 12, r.height - 16);
    p.setPen(QPen(QColor(200, 24, 24), 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(e);
    p.setPen(QPen(QColor(200, 24, 24), 1.5));
    p.drawEllipse(e.adjusted(7, 7, -7, -7));
    fitText(p, e.adjusted(14, 14, -14, -14), r.param(QStringLiteral("text")), QColor(200, 24, 24), true, 30);
    p.end();
    return {{img}, {}, 0};
}

Drawn drawBar(const Row& r) {
    const QString lit = r.param(QStringLiteral("lit"));
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(120, 80, 30), 1));
    p.setBrush(QColor(70, 46, 22));
    p.drawRoundedRect(QRectF(0.5, 0.5, r.width - 1, r.height - 1), 10, 10);
    const QColor on(255, 210, 60), off(180, 150, 110);
    drawArrow(p, QRectF(12, 12, 22, r.height - 24), QStringLiteral("left"), lit == QLatin1String("left") ? on : off);
    drawArrow(p, QRectF(r.width - 34, 12, 22, r.height - 24), QStringLiteral("right"), lit == QLatin1String("right") ? on : off);
    p.end();
    return {{img}, {}, 0};
}

// Sprite sheets: frames laid out in the row's grid.
Drawn drawSheet(const Row& r) {
    const QString kind = r.param(QStringLiteral("kind"));
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const double fw = double(r.width) / r.columns, fh = double(r.height) / r.rows;
    for (int row = 0; row < r.rows; ++row)
        for (int col = 0; col < r.columns; ++col) {
            const int k = row * r.columns + col;
            const QRectF cell(col * fw, row * fh, fw, fh);
            if (kind == QLatin1String("digits") || kind == QLatin1String("smalldigits")) {
                digitGlyph(p, cell, QString::number(k), true);
            } else if (kind == QLatin1String("prize")) {
                const QRectF box = cell.adjusted(6, 6, -6, -6);
                p.setPen(QPen(QColor(255, 200 + 20 * k, 60), 3 + 2 * k));
                p.setBrush(QColor(120, 16, 16, 230));
                p.drawRoundedRect(box, 18, 18);
                outlinedText(p, QRectF(box.left() + 10, box.top(), 120, box.height()), QStringLiteral("奖金"),
                             QColor(255, 220, 80), QColor(90, 30, 0), 44, 3);
            } else if (kind == QLatin1String("jade")) {
                const QPointF c = cell.center();
                const double t = k / 16.0;
                p.setPen(QPen(QColor(230, 180, 40), 14));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(c, 120, 120);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(40, 170, 110, 235));
                p.drawEllipse(c + QPointF(0, 20), 58, 70);
                p.setBrush(QColor(255, 255, 220));
                for (int s = 0; s < 6; ++s) {
                    const double a = 2 * M_PI * (s / 6.0 + t);
                    p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * 140, 6, 6);
                }
                outlinedText(p, QRectF(cell.left(), cell.top() + 10, cell.width(), 80), QStringLiteral("恭喜"),
                             QColor(255, 60, 40), QColor(255, 230, 120), 58, 4, kSerif);
            } else {  // banner
                p.setPen(QPen(QColor(240, 190, 60), 3));
                p.setBrush(QColor(110, 20, 20, 230));
                p.drawRoundedRect(cell.adjusted(2, 2, -2, -2), 20, 20);
                outlinedText(p, QRectF(10, 0, 120, cell.height()), QStringLiteral("获得"), QColor(255, 226, 90), QColor(80, 20, 0), 40, 3);
                outlinedText(p, QRectF(200, 0, 210, cell.height()), QStringLiteral("个翡翠"), QColor(255, 226, 90), QColor(80, 20, 0), 40, 3);
            }
        }
    p.end();
    return {{img}, {}, 0};
}

// ---- design pictures ------------------------------------------------------------------

// A small dialog's background: a dark wooden board, a title band, and the labels of its
// rows down the left side.
Drawn drawDialog(const Row& r) {
    QImage img = blank(r.width, r.height, QColor(58, 38, 22));
    QPainter p;
    begin(p, img);
    QLinearGradient g(0, 0, 0, r.height);
    g.setColorAt(0, QColor(96, 64, 36));
    g.setColorAt(1, QColor(52, 32, 18));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(214, 170, 96), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, r.width - 2, r.height - 2));
    const double band = r.intParam(QStringLiteral("band"), 40);
    QLinearGradient tg(0, 0, 0, band);
    tg.setColorAt(0, QColor(170, 40, 32));
    tg.setColorAt(1, QColor(120, 20, 16));
    p.fillRect(QRectF(2, 2, r.width - 4, band - 2), tg);
    QString title = r.param(QStringLiteral("title"));
    title.replace(QLatin1Char('_'), QLatin1Char(' '));
    fitText(p, QRectF(8, 4, r.width - 16, band - 6), title, QColor(255, 236, 180), true, band * 0.55);
    const double top = r.intParam(QStringLiteral("rowtop"));
    const double step = r.intParam(QStringLiteral("rowstep"));
    const double height = r.intParam(QStringLiteral("rowheight"));
    const double right = r.intParam(QStringLiteral("labelright"));
    const QStringList labels = r.param(QStringLiteral("labels")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const QRectF row(14, top + step * double(i), right - 14, height);
        p.setPen(QPen(QColor(140, 100, 56), 1));
        p.setBrush(QColor(40, 26, 14));
        p.drawRoundedRect(row.adjusted(0, 2, 0, -2), 4, 4);
        fitText(p, row.adjusted(4, 3, -4, -3), labels[i], QColor(250, 226, 160), true, height * 0.55);
    }
    p.end();
    return {{img}, {}, 0};
}

// A tall paper panel with its title in a red band at the top.
Drawn drawTitledPanel(const Row& r) {
    QImage img = blank(r.width, r.height, QColor(246, 236, 212));
    QPainter p;
    begin(p, img);
    const double band = r.intParam(QStringLiteral("band"), 48);
    p.fillRect(QRectF(0, band, r.width, r.height - band), QColor(250, 243, 226));
    QLinearGradient g(0, 0, 0, band);
    g.setColorAt(0, QColor(206, 44, 36));
    g.setColorAt(1, QColor(150, 20, 18));
    p.fillRect(QRectF(0, 0, r.width, band), g);
    p.setPen(QPen(QColor(150, 20, 18), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, r.width - 3, r.height - 3));
    p.setPen(QPen(QColor(212, 176, 110), 1));
    p.drawRect(QRectF(8, band + 8, r.width - 16, r.height - band - 16));
    QString title = r.param(QStringLiteral("title"));
    title.replace(QLatin1Char('_'), QLatin1Char(' '));
    outlinedText(p, QRectF(0, 0, r.width, band), title, QColor(255, 230, 150), QColor(90, 10, 8), band * 0.6, 3);
    p.end();
    return {{img}, {}, 0};
}

// A pointing hand whose fingertip is the hot spot (hotx, hoty).
Drawn drawCursor(const Row& r) {
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const double x = r.intParam(QStringLiteral("hotx"), 11);
    const double y = r.intParam(QStringLiteral("hoty"), 1);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(x - 3, y, 6, 16), 3, 3);            // the finger
    hand.addRoundedRect(QRectF(x - 4, y + 11, 17, 17), 5, 5);      // the palm
    hand.addRoundedRect(QRectF(x + 2, y + 9, 5, 9), 2.5, 2.5);     // the knuckles
    hand.addRoundedRect(QRectF(x + 6, y + 10, 5, 9), 2.5, 2.5);
    hand.setFillRule(Qt::WindingFill);
    p.setPen(QPen(QColor(40, 24, 8), 1.4));
    p.setBrush(QColor(250, 214, 120));
    p.drawPath(hand.simplified());
    p.end();
    return {{img}, {}, 0};
}

// The window skin: 46 x 220, read in columns 0-7, 8-15 (stretched), 38-45 and bands
// 0-19 (title), 20-211 (stretched), 212-219. Orange title band, dark-red border.
Drawn drawSkin(const Row& r) {
    QImage img = blank(r.width, r.height, QColor(150, 36, 18));
    QPainter p;
    begin(p, img);
    QLinearGradient title(0, 0, 0, 20);
    title.setColorAt(0, QColor(246, 150, 48));
    title.setColorAt(1, QColor(206, 92, 20));
    p.fillRect(QRectF(0, 0, r.width, 20), title);
    p.fillRect(QRectF(0, 212, r.width, 8), QColor(110, 24, 10));
    p.setPen(QPen(QColor(255, 190, 90), 1));
    p.drawLine(QPointF(0.5, 0), QPointF(0.5, r.height));
    p.drawLine(QPointF(r.width - 0.5, 0), QPointF(r.width - 0.5, r.height));
    p.drawLine(QPointF(0, 0.5), QPointF(r.width, 0.5));
    p.end();
    return {{img}, {}, 0};
}

// A 16 x 16 caption button: glyph close, min or icon; state normal, hover or pressed.
Drawn drawCaptionButton(const Row& r) {
    const QString state = r.param(QStringLiteral("state"), QStringLiteral("normal"));
    const QColor face = state == QLatin1String("hover")     ? QColor(250, 160, 60)
                        : state == QLatin1String("pressed") ? QColor(140, 44, 12)
                                                            : QColor(200, 84, 20);
    QImage img = blank(r.width, r.height, face);
    QPainter p;
    begin(p, img);
    const QString glyph = r.param(QStringLiteral("glyph"));
    p.setPen(QPen(Qt::white, 2));
    if (glyph == QLatin1String("close")) {
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    } else if (glyph == QLatin1String("min")) {
        p.drawLine(QPointF(4, 11), QPointF(12, 11));
    } else {
        p.setBrush(QColor(60, 150, 70));
        p.drawEllipse(QRectF(2, 2, 12, 12));
    }
    p.end();
    return {{img}, {}, 0};
}

// The table felt of the small layout: a green cloth with a lighter centre.
Drawn drawFelt(const Row& r) {
    QImage img = blank(r.width, r.height, QColor(30, 110, 60));
    QPainter p;
    begin(p, img);
    QRadialGradient g(QPointF(r.width / 2.0, r.height / 2.0), r.width * 0.6);
    g.setColorAt(0, QColor(44, 140, 78));
    g.setColorAt(1, QColor(22, 86, 46));
    p.fillRect(img.rect(), g);
    p.end();
    return {{img}, {}, 0};
}

// Lines of text (separated by '/') centred on a transparent picture.
Drawn drawTextPicture(const Row& r) {
    QImage img = blank(r.width, r.height);
    QPainter p;
    begin(p, img);
    const QStringList lines = r.param(QStringLiteral("text")).split(QLatin1Char('/'));
    const double h = double(r.height) / double(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        fitText(p, QRectF(0, h * double(i), r.width, h), lines[i], QColor(255, 240, 150), true, h * 0.6);
    p.end();
    return {{img}, {}, 0};
}

// A framed brown panel with captions down the left at the given tops.
Drawn drawCaptionPanel(const Row& r) {
    QImage img = blank(r.width, r.height, QColor(70, 44, 24));
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(214, 170, 96), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, r.width - 3, r.height - 3));
    const QStringList labels = r.param(QStringLiteral("labels")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList tops = r.param(QStringLiteral("tops")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < labels.size() && i < tops.size(); ++i)
        fitText(p, QRectF(16, tops[i].toDouble() - 2, 100, 20), labels[i], QColor(250, 226, 160), true, 13);
    p.end();
    return {{img}, {}, 0};
}

}  // namespace

Drawn draw(const Row& r, QString* error) {
    const QString& k = r.kind;
    Drawn d;
    if (k == QLatin1String("tile")) d = drawTile(r);
    else if (k == QLatin1String("button") || k == QLatin1String("tab")) d = drawButton(r);
    else if (k == QLatin1String("panel")) d = drawPanel(r);
    else if (k == QLatin1String("opbutton")) d = drawOpButton(r);
    else if (k == QLatin1String("icon")) d = drawIcon(r);
    else if (k == QLatin1String("compass")) d = drawCompass(r);
    else if (k == QLatin1String("dice")) d = drawDice(r);
    else if (k == QLatin1String("roll")) d = drawRoll(r);
    else if (k == QLatin1String("word")) d = drawWord(r);
    else if (k == QLatin1String("bubble")) d = drawBubble(r);
    else if (k == QLatin1String("portrait")) d = drawPortrait(r);
    else if (k == QLatin1String("badge")) d = drawBadge(r);
    else if (k == QLatin1String("digit")) d = drawDigit(r);
    else if (k == QLatin1String("emoticon")) d = drawEmoticon(r);
    else if (k == QLatin1String("effect")) d = drawEffect(r);
    else if (k == QLatin1String("background")) d = drawBackground(r);
    else if (k == QLatin1String("pay")) d = drawPay(r);
    else if (k == QLatin1String("goods")) d = drawGoods(r);
    else if (k == QLatin1String("prize")) d = drawPrize(r);
    else if (k == QLatin1String("card")) d = drawCard(r);
    else if (k == QLatin1String("stamp")) d = drawStamp(r);
    else if (k == QLatin1String("bar")) d = drawBar(r);
    else if (k == QLatin1String("sheet")) d = drawSheet(r);
    else if (k == QLatin1String("dialog")) d = drawDialog(r);
    else if (k == QLatin1String("titledpanel")) d = drawTitledPanel(r);
    else if (k == QLatin1String("cursor")) d = drawCursor(r);
    else if (k == QLatin1String("skin")) d = drawSkin(r);
    else if (k == QLatin1String("felt")) d = drawFelt(r);
    else if (k == QLatin1String("captionbutton")) d = drawCaptionButton(r);
    else if (k == QLatin1String("textpicture")) d = drawTextPicture(r);
    else if (k == QLatin1String("captionpanel")) d = drawCaptionPanel(r);
    else {
        bool known = false;
        d = drawTablePicture(r, &known);
        if (!known) {
            *error = QStringLiteral("picture %1: unknown recipe %2").arg(r.fileName(), k);
            return {};
        }
    }
    return d;
}

}  // namespace artgen
