// Private-profile semantics over bytes: line ends, name matching that respects double-byte
// characters, quotes, defaults and buffer sizes.

#include "platform/profile_ini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

using platform::ProfileIni;

namespace {

QByteArray get(const QByteArray& content, const QByteArray& sec, const QByteArray& key,
               int size = 1024) {
    return ProfileIni::getStringFrom(content, sec, key, "<none>", size);
}

TEST(ProfileIniTest, Lookup) {
    // 0x5D (']') and 0x61 ('a') occur as trail bytes of double-byte characters.
    const QByteArray file =
        "  [ First ]  \nA=1\r\n[\x81\x5D]\r\nk=2\n[\x81\x61]\nk=3\n[dup]\nk=4\n[DUP]\nk=5\n"
        "[q]\nd=\"\"\ns='x'\nm=\"x'\nb= \t v \t\nnoequals\n";
    struct Case {
        QByteArray sec, key, want;
    };
    const Case cases[] = {
        {"first", "a", "1"},
        {"\x81\x5D", "K", "2"},
        {"\x81\x41", "k", "<none>"},
        {"\x81\x61", "k", "3"},
        {"Dup", "k", "4"},
        {"q", "d", ""},
        {"q", "s", "x"},
        {"q", "m", "\"x'"},
        {"q", "b", "v"},
        {"q", "noequals", "<none>"},
        {"missing", "k", "<none>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(get(file, c.sec, c.key), c.want) << c.sec.toHex().toStdString();
}

TEST(ProfileIniTest, BufferSizeCutsWholeCharacters) {
    const QByteArray file = "[s]\nk=ab\xB9\xE6\xD4\xF2\n";
    const std::pair<int, QByteArray> cases[] = {{1, ""},           {3, "ab"},
                                                {4, "ab"},         {5, "ab\xB9\xE6"},
                                                {6, "ab\xB9\xE6"}, {7, "ab\xB9\xE6\xD4\xF2"}};
    for (const auto& [size, want] : cases) EXPECT_EQ(get(file, "s", "k", size), want) << size;
}

TEST(ProfileIniTest, WritesToContent) {
    // Nothing to delete: no change at all.
    EXPECT_FALSE(ProfileIni::writeStringTo("[a]\nx=1\n", "b", QByteArray("x"), std::nullopt));
    EXPECT_FALSE(ProfileIni::writeStringTo("[a]\nx=1\n", "b", std::nullopt, std::nullopt));
    // A key is matched only inside its own section.
    EXPECT_EQ(
        *ProfileIni::writeStringTo("[a]\nx=1\n[b]\ny=2\n", "b", QByteArray("x"), QByteArray("3")),
        "[a]\nx=1\n[b]\ny=2\nx=3\r\n");
    // The first of two sections with one name is the one written.
    EXPECT_EQ(
        *ProfileIni::writeStringTo("[a]\nx=1\n[A]\nx=2\n", "a", QByteArray("x"), QByteArray("9")),
        "[a]\nx=9\n[A]\nx=2\n");
    EXPECT_EQ(*ProfileIni::writeStringTo("", "s", QByteArray("k"), QByteArray("")),
              "[s]\r\nk=\r\n");
}

// The content after one write per key, in order.
QByteArray keyByKey(QByteArray content, const QByteArray& section,
                    const std::vector<std::pair<QByteArray, QByteArray>>& keys) {
    for (const auto& [k, v] : keys)
        if (auto out = ProfileIni::writeStringTo(content, section, k, v)) content = *out;
    return content;
}

TEST(ProfileIniTest, OnePassWriteOfASectionGivesTheBytesOfOneWriteAfterAnother) {
    using Keys = std::vector<std::pair<QByteArray, QByteArray>>;
    const Keys plain = {{"b", "2"}, {"new", "n"}, {"A", "1"}, {"NEW", "again"}, {"c", "3"}};
    struct Case {
        QByteArray content, section;
        Keys keys;
    };
    const Case cases[] = {
        // Keys replaced in place (the file's spelling of a name kept), new keys after the
        // section's last non-blank line, in order, a key written twice on one line.
        {"[s]\r\n a =old\r\nb=x\r\n\r\n\r\n[t]\r\nA=keep\r\n", "S", plain},
        {"[s]\nb=x\n[s]\nc=second section\n", "s", plain},
        // No line end after the last line, after a header, no section, no file.
        {"[s]\r\nb=x", "s", plain},
        {"x=1\r\n[s]", "s", plain},
        {"[t]\r\nx=1", "s", plain},
        {"", "juNum:1", plain},
        // Double-byte names whose trail bytes look like letters, "=" and "]".
        {"[\x81\x5D]\nk\x81\x61=1\n", "\x81\x5D", {{"K\x81\x61", "2"}, {"k\x81\x41", "3"}}},
        // Names that do not read back as written: a key holding "=", a key that opens a
        // section, a key ending in a lead byte, a section name holding "]".
        {"[s]\r\na=1\r\n", "s", {{"a=b", "1"}, {"a=b", "2"}, {"x", "3"}}},
        {"[s]\r\na=1\r\n", "s", {{"[x", "1"}, {"a", "2"}, {"y", "3"}}},
        {"[s]\r\n", "s", {{"k\x81", "1"}, {"k\x81", "2"}}},
        {"[s]\r\n", "a]b", {{"k", "1"}, {"k", "2"}}},
        {"[s]\r\nk\x81 =1\r\n", "s", {{"k\x81", "2"}, {"k\x81", "3"}}},
        // Line breaks in what is written.
        {"", "s\r\nx", {{"k\n", "a\r\nb"}, {"k ", "c"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.toStdString() + " / " + c.section.toStdString());
        EXPECT_EQ(ProfileIni::writeStringsTo(c.content, c.section, c.keys),
                  keyByKey(c.content, c.section, c.keys));
    }
}

TEST(ProfileIniTest, SeveralKeysInOneWriteGiveTheBytesOfOneWriteAfterAnother) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<std::pair<QByteArray, QByteArray>> keys = {
        {"count( 0 )", "2"}, {"count( 0 )( 0 )", " a\r\nb "}, {"k", "1"}, {"K", "2"}, {"count( 0 )( 1 )", ""}};
    const QByteArray starts[] = {"", "[juNum:1]\r\nk=old\r\n[juNum:2]\nx=1", "[other]\r\nk=1\r\n"};
    for (const QByteArray& start : starts) {
        SCOPED_TRACE(start.toStdString());
        const QString one = dir.filePath("one.ini"), each = dir.filePath("each.ini");
        for (const QString& path : {one, each}) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(start);
        }
        ASSERT_TRUE(ProfileIni::writeStrings(one, "juNum:1", keys));
        for (const auto& [k, v] : keys) ASSERT_TRUE(ProfileIni::writeString(each, "juNum:1", k, v));
        QFile a(one), b(each);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll());
    }
    // A file that cannot be written is reported and left alone.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    EXPECT_FALSE(ProfileIni::writeStrings(dir.filePath("folder.ini"), "s", keys));
}

// Whatever stands at the file's name is replaced by the written file, never written
// through: a link keeps what it leads to as it was. Reads and writes take a link alike: one
// of the user's own is read through and loses nothing at the first write, one someone else
// made counts as no file.
TEST(ProfileIniTest, AWriteReplacesWhatStandsAtTheName) {
    QTemporaryDir dir, elsewhere;
    ASSERT_TRUE(dir.isValid() && elsewhere.isValid());
    const QString victim = elsewhere.filePath("victim");
    const QByteArray victimBytes = "[juNum:1]\r\nsecret=kept\r\n";
    const auto link = [&](const QString& p) { return QFile::link(victim, p); };
    const struct {
        const char* name;
        std::function<bool(const QString& path)> make;  // false: only root can make it
        QByteArray secret;  // "secret" as read before the write
        QByteArray after;   // the file's bytes after the write
        mode_t mode;        // 0: the new file's own
    } cases[] = {
        {"a file of the owner alone",
         [](const QString& p) {
             QFile f(p);
             return f.open(QIODevice::WriteOnly) && f.write("[juNum:1]\r\nold=1\r\n") > 0 &&
                    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
         },
         "", "[juNum:1]\r\nold=1\r\nbet=500\r\n", 0600},
        {"a link of the user's own", link, "kept", "[juNum:1]\r\nsecret=kept\r\nbet=500\r\n", 0640},
        {"a link of the user's own, relative",
         [&](const QString& p) {
             return QFile::link(QDir(QFileInfo(p).path()).relativeFilePath(victim), p);
         },
         "kept", "[juNum:1]\r\nsecret=kept\r\nbet=500\r\n", 0640},
        {"a link of the user's own to nothing",
         [&](const QString& p) { return QFile::link(victim + "-nowhere", p); }, "",
         "[juNum:1]\r\nbet=500\r\n", 0},
        {"a link someone else made",
         [&](const QString& p) {
             return ::geteuid() == 0 && link(p) &&
                    ::lchown(QFile::encodeName(p).constData(), 65534, 65534) == 0;
         },
         "", "[juNum:1]\r\nbet=500\r\n", 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile f(victim);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(victimBytes);
            ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        }
        const QString path = dir.filePath(QStringLiteral("userinfo%1.ini").arg(n++));
        if (!c.make(path)) {
            ASSERT_NE(::geteuid(), 0u);
            continue;  // only root can give a link away
        }
        EXPECT_EQ(ProfileIni::getString(path, "juNum:1", "secret", "", 64), c.secret);
        EXPECT_EQ(ProfileIni::readAll(path).contains("secret"), !c.secret.isEmpty());
        ASSERT_TRUE(ProfileIni::writeString(path, "juNum:1", QByteArray("bet"), QByteArray("500")));
        const QFileInfo info(path);
        EXPECT_FALSE(info.isSymLink());
        EXPECT_TRUE(info.isFile());
        QFile f(path), v(victim);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly) && v.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.after);
        EXPECT_EQ(v.readAll(), victimBytes);
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        if (c.mode) {
            EXPECT_EQ(st.st_mode & 07777, c.mode);
        }
    }
}

}  // namespace
