#pragma once
// The operator's web server, as dunmarra.ini beside the program names it ([operator] web),
// and the addresses of its pages.

#include <QString>

#include "platform/url_opener.h"

namespace items {

// The key of the [operator] section of dunmarra.ini as written; empty when missing.
QString OperatorSetting(const QString& appPath, const QString& key);
// The setting as written; empty when missing.
QString OperatorWeb(const QString& appPath);
// The page `path` of the operator's web server: the setting and the path joined with
// exactly one "/". Empty when the setting is missing or is not an absolute http or https
// address with a host.
QString OperatorPage(const QString& appPath, const QString& path);
// Opens that page in the browser when the setting gives one; the opener's result is not
// looked at.
void OpenOperatorPage(const QString& appPath, const QString& path, platform::UrlOpener& opener);

}  // namespace items
