#pragma once
// Writes the program folder's dunmarra.ini with an [operator] section of the given lines
// ("web=https://op.test", "sign_key=..."), replacing the file; no lines leaves it empty.

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

namespace testsupport {

inline void writeOperatorSettings(const QString& appPath, const QStringList& lines) {
    QFile ini(appPath + QStringLiteral("/dunmarra.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (lines.isEmpty()) return;
    ini.write(QByteArray("[operator]\n") + lines.join(u'\n').toUtf8() + "\n");
}

}  // namespace testsupport
