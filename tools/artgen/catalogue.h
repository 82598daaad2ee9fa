#pragma once
// The picture catalogue (assets/pictures.tsv): one row per picture id.

#include <QMap>
#include <QString>
#include <vector>

namespace artgen {

struct Row {
    int id = 0;
    // A design picture's "<window>.<control>" (id 0), named by its window's design.
    QString name;
    QString format;  // gif, png or jpeg
    int width = 0, height = 0;
    int frames = 1;            // animation frames
    int columns = 1, rows = 1;  // sprite sheet grid (png)
    QString kind;               // the drawing recipe
    QMap<QString, QString> params;
    QString shows;  // what the picture shows; becomes its comment

    QString param(const QString& key, const QString& fallback = {}) const {
        return params.value(key, fallback);
    }
    int intParam(const QString& key, int fallback = 0) const {
        bool ok = false;
        const int v = params.value(key).toInt(&ok);
        return ok ? v : fallback;
    }
    QString fileName() const;
};

// Reads the catalogue; a malformed row is an error with its line number in *error.
std::vector<Row> readCatalogue(const QString& path, QString* error);
// Reads the design-picture table (assets/design_pictures.tsv): window, control, format,
// size, recipe and description per row.
std::vector<Row> readDesignCatalogue(const QString& path, QString* error);

}  // namespace artgen
