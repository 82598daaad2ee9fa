#include "platform/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace platform::gbk {

QByteArray encode(const QString& text) {
    // GBK keeps ASCII as it is.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) return text.toLatin1();
    // Opening the code page costs more than a short text's conversion: one encoder serves
    // the thread, always left without an error or a pending half of a pair.
    thread_local QStringEncoder enc("GBK");
    QByteArray out(enc.requiredSpace(text.size()) + 1, Qt::Uninitialized);
    qsizetype used = 0;
    // Encode per code point so that an unrepresentable one becomes exactly one "?" (the
    // code page alone would drop the characters it may ignore, such as the soft hyphen),
    // each written straight into the result.
    for (qsizetype i = 0; i < text.size();) {
        qsizetype n =
            (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ? 2
                : 1;
        const qsizetype room = enc.requiredSpace(n) + 1;
        if (out.size() - used < room) out.resize(std::max(2 * out.size(), used + room));
        char* const at = out.data() + used;
        char* const end = enc.appendToBuffer(at, QStringView(text).mid(i, n));
        if (enc.hasError() || end == at) {
            *at = '?';
            ++used;
            // A fresh encoder: the error flag would otherwise stay set for what follows.
            enc = QStringEncoder("GBK");
        } else {
            used = end - out.data();
        }
        i += n;
    }
    out.truncate(used);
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
