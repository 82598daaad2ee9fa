#pragma once
// The ANSI code page of the game: GBK. Text becomes bytes in frames, INI files, MD5
// input and display-width measures. A character GBK cannot represent encodes as "?".

#include <QByteArray>
#include <QString>

namespace platform::gbk {

QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);
// True when the character takes one byte in GBK (its code lies in 0..255 of the code page).
bool isSingleByte(QChar c);

}  // namespace platform::gbk
