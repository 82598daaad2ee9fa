/*
 * Reads the tab-separated catalogues that list pictures to generate into Row records.
 * readCatalogue takes numbered rows with a format, a size, a frame count or grid, and a drawing
 * recipe; readDesignCatalogue takes rows named by window and control, png only. Both skip empty
 * and # lines and take the first other line as column names. On the first bad row they write
 * "path:line: reason" to *error and return an empty vector.
 */
#include "catalogue.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace artgen {

QString Row::fileName() const {
    // jpeg rows get a .jpg file, and a name, as design rows have, wins over the id: id 12 jpeg
    // gives "12.jpg", name Main.btnOk gives "Main.btnOk.png".
    const QString ext = format == QLatin1String("jpeg") ? QStringLiteral("jpg") : format;
    if (!name.isEmpty()) return name + QLatin1Char('.') + ext;
    return QStringLiteral("%1.%2").arg(id).arg(ext);
}

std::vector<Row> readCatalogue(const QString& path, QString* error) {
    std::vector<Row> rows;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    static const QRegularExpression sizeRe(QStringLiteral("^(\\d+)x(\\d+)$"));
    // Counts every line read, skipped ones included, so error messages point at the line in the
    // file.
    int lineNo = 0;
    bool header = true;
    QSet<int> ids;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (header) {  // the column names
            header = false;
            continue;
        }
        const QStringList cols = line.split(QLatin1Char('\t'));
        auto fail = [&](const QString& why) {
            *error = QStringLiteral("%1:%2: %3").arg(path).arg(lineNo).arg(why);
            return std::vector<Row>{};
        };
        // Columns beyond the sixth are ignored.
        if (cols.size() < 6) return fail(QStringLiteral("expected at least 6 columns"));
        Row r;
        bool ok = false;
        r.id = cols[0].toInt(&ok);
        if (!ok || r.id <= 0) return fail(QStringLiteral("bad id"));
        // Ids must be unique across the file; ids remembers each one accepted.
        if (ids.contains(r.id)) return fail(QStringLiteral("id listed twice"));
        ids.insert(r.id);
        r.format = cols[1];
        if (r.format != QLatin1String("gif") && r.format != QLatin1String("png") &&
            r.format != QLatin1String("jpeg"))
            return fail(QStringLiteral("bad format"));
        // Sizes are width x height with a lower-case x, as in 300x200.
        auto m = sizeRe.match(cols[2]);
        if (!m.hasMatch()) return fail(QStringLiteral("bad size"));
        r.width = m.captured(1).toInt();
        r.height = m.captured(2).toInt();
        // The fourth column is either a grid such as 4x2 (columns, rows) or a frame count of at
        // least 1; a grid leaves frames untouched.
        auto g = sizeRe.match(cols[3]);
        if (g.hasMatch()) {
            r.columns = g.captured(1).toInt();
            r.rows = g.captured(2).toInt();
        } else {
            r.frames = cols[3].toInt(&ok);
            if (!ok || r.frames < 1) return fail(QStringLiteral("bad frame count"));
        }
        // The recipe is a kind followed by key=value words, split on spaces: "bars n=3" gives kind
        // bars and param n = 3. A word with no = fails the row.
        const QStringList draw = cols[4].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (draw.isEmpty()) return fail(QStringLiteral("no drawing recipe"));
        r.kind = draw[0];
        for (qsizetype i = 1; i < draw.size(); ++i) {
            const qsizetype eq = draw[i].indexOf(QLatin1Char('='));
            if (eq < 0) return fail(QStringLiteral("bad recipe parameter ") + draw[i]);
            r.params.insert(draw[i].left(eq), draw[i].mid(eq + 1));
        }
        r.shows = cols[5];
        rows.push_back(std::move(r));
    }
    // An empty catalogue returns no rows and leaves *error untouched.
    return rows;
}

std::vector<Row> readDesignCatalogue(const QString& path, QString* error) {
    std::vector<Row> rows;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    static const QRegularExpression sizeRe(QStringLiteral("^(\\d+)x(\\d+)$"));
    static const QRegularExpression nameRe(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    int lineNo = 0;
    bool header = true;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (header) {
            header = false;
            continue;
        }
        const QStringList cols = line.split(QLatin1Char('\t'));
        auto fail = [&](const QString& why) {
            *error = QStringLiteral("%1:%2: %3").arg(path).arg(lineNo).arg(why);
            return std::vector<Row>{};
        };
        if (cols.size() < 6) return fail(QStringLiteral("expected 6 columns"));
        // Both names must start with a letter and hold only letters, digits and underscores;
        // together they form the Row name window.control.
        if (!nameRe.match(cols[0]).hasMatch() || !nameRe.match(cols[1]).hasMatch())
            return fail(QStringLiteral("bad window or control name"));
        Row r;
        r.name = cols[0] + QLatin1Char('.') + cols[1];
        r.format = cols[2];
        if (r.format != QLatin1String("png")) return fail(QStringLiteral("design pictures are png"));
        // The size is in the fourth column here, since these rows have no frame column.
        auto m = sizeRe.match(cols[3]);
        if (!m.hasMatch()) return fail(QStringLiteral("bad size"));
        r.width = m.captured(1).toInt();
        r.height = m.captured(2).toInt();
        const QStringList draw = cols[4].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (draw.isEmpty()) return fail(QStringLiteral("no drawing recipe"));
        r.kind = draw[0];
        for (qsizetype i = 1; i < draw.size(); ++i) {
            const qsizetype eq = draw[i].indexOf(QLatin1Char('='));
            if (eq < 0) return fail(QStringLiteral("bad recipe parameter ") + draw[i]);
            r.params.insert(draw[i].left(eq), draw[i].mid(eq + 1));
        }
        r.shows = cols[5];
        rows.push_back(std::move(r));
    }
    // Unlike in readCatalogue, a file with no data rows is an error, though the empty vector is
    // returned either way.
    if (rows.empty()) *error = QStringLiteral("%1: no rows").arg(path);
    return rows;
}

}  // namespace artgen
