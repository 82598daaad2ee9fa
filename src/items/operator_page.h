#pragma once
// The operator's web server, as dunmarra.ini beside the program names it ([operator] web),
// and the addresses of its pages.

#include <QString>

namespace items {

// The setting as written; empty when missing.
QString OperatorWeb(const QString& appPath);
// The page `path` of the operator's web server: the setting and the path joined with
// exactly one "/". Empty when the setting is missing or is not an absolute http or https
// address with a host.
QString OperatorPage(const QString& appPath, const QString& path);

}  // namespace items
