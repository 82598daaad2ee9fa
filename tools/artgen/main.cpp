// artgen: draws every picture of the catalogue and writes it into a folder, named
// <id>.gif, <id>.png or <id>.jpg. The build runs it and embeds the folder's files as the
// program's picture resources. The output depends on nothing but the catalogue.
//
//   artgen <catalogue.tsv> <output folder> [id ...]
//   artgen --design <design_pictures.tsv> <output folder>
// The second form draws the design pictures, named <window>.<control>.png.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "catalogue.h"
#include "draw.h"
#include "encode.h"

using namespace artgen;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without XDG_RUNTIME_DIR the GUI library makes itself a runtime folder in /tmp and
    // leaves it there: the build gets a private one in the working folder (the build
    // folder's), removed at the end.
    std::optional<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime.emplace(QDir::currentPath() + QStringLiteral("/.artgen-runtime-XXXXXX"));
        if (runtime->isValid()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool design = args.size() > 1 && args[1] == QLatin1String("--design");
    if (design) args.removeAt(1);
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: artgen <catalogue.tsv> <output folder> [id ...]\n");
        return 2;
    }
    QString error;
    const std::vector<Row> rows = design ? readDesignCatalogue(args[1], &error) : readCatalogue(args[1], &error);
    if (rows.empty()) {
        std::fprintf(stderr, "artgen: %s\n", qPrintable(error.isEmpty() ? QStringLiteral("empty catalogue") : error));
        return 1;
    }
    QDir out(args[2]);
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "artgen: cannot create %s\n", qPrintable(args[2]));
        return 1;
    }
    QSet<int> only;
    for (qsizetype i = 3; i < args.size(); ++i) only.insert(args[i].toInt());

    for (const Row& row : rows) {
        if (!only.isEmpty() && !only.contains(row.id)) continue;
        Drawn d = draw(row, &error);
        if (d.frames.empty()) {
            std::fprintf(stderr, "artgen: %s\n", qPrintable(error));
            return 1;
        }
        const QImage& first = d.frames.front();
        if (first.width() != row.width || first.height() != row.height) {
            std::fprintf(stderr, "artgen: picture %s drawn at %dx%d, catalogue says %dx%d\n",
                         qPrintable(row.fileName()), first.width(),
                         first.height(), row.width, row.height);
            return 1;
        }
        if (int(d.frames.size()) != row.frames) {
            std::fprintf(stderr, "artgen: picture %d drawn with %d frames, catalogue says %d\n", row.id,
                         int(d.frames.size()), row.frames);
            return 1;
        }
        QByteArray bytes;
        if (row.format == QLatin1String("png")) {
            bytes = encodePng(first, row.shows);
        } else if (row.format == QLatin1String("jpeg")) {
            bytes = encodeJpeg(first, row.shows);
        } else {
            GifParams gp;
            gp.keyColours = d.keyColours;
            gp.comment = row.shows;
            if (d.frames.size() > 1) {
                gp.delayCs = d.delayCs;
                gp.loopCount = 0;  // endless
            }
            bytes = encodeGif(d.frames, gp);
        }
        QFile f(out.filePath(row.fileName()));
        if (bytes.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(f.fileName()));
            return 1;
        }
    }
    return 0;
}
