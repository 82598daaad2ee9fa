#include "platform/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace platform::gbk {

QByteArray encode(const QString& text) {
    // GBK keeps ASCII as it is.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) return text.toLatin1();
    QByteArray out;
    out.reserve(text.size() * 2);
    // Opening the code page costs more than a short text's conversion: one encoder serves
    // the thread, always left without an error or a pending half of a pair.
    thread_local QStringEncoder enc("GBK");
    // Encode per code point so that an unrepresentable one becomes exactly one "?".
    for (qsizetype i = 0; i < text.size();) {
        qsizetype n =
            (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ? 2
                : 1;
        QStringView cp = QStringView(text).mid(i, n);
        QByteArray b = enc.encode(cp);
        if (enc.hasError() || b.isEmpty()) {
            out.append('?');
            // A fresh encoder: the error flag would otherwise stay set for what follows.
            enc = QStringEncoder("GBK");
        } else {
            out.append(b);
        }
        i += n;
    }
    return out;
}

QString decode(const QByteArray& bytes) {
    QStringDecoder dec("GBK");
    return dec.decode(bytes);
}

bool isSingleByte(QChar c) {
    const ushort u = c.unicode();
    if (u < 0x80) return true;
    // The unified ideographs of GBK's range all take two bytes.
    if (u >= 0x4E00 && u <= 0x9FA5) return false;
    return encode(QString(c)).size() == 1;
}

}  // namespace platform::gbk
