// The INI class over its files: reading trimmed and cut values, missing keys, creating a
// file, case-insensitive names, quotes, GBK text, and writes that touch nothing else.

#include "common/ini_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Every test gets a new temporary folder. SetUp points the object at test.ini inside it, so the
// file does not exist until a test writes it.
class IniFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ini.setINIFileName(dir.filePath("test.ini")); }
    // Replaces the whole file with raw bytes, so tests control exact line endings and encodings. A
    // failed ASSERT_TRUE here leaves only this helper, not the test.
    void writeFile(const QByteArray& bytes) {
        QFile f(ini.INIFileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Gives the raw bytes, or an empty array if the file cannot be opened, so a missing file and
    // an empty file compare alike.
    QByteArray readFile() {
        QFile f(ini.INIFileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Declared before ini, so the folder already exists when SetUp asks it for a path.
    QTemporaryDir dir;
    common::classIniFile ini;
};

TEST_F(IniFileTest, ReadsTrimmedCutAndMissingValues) {
    // Lines end in a mix of \r\n and bare \n, and the long value is 1500 bytes.
    writeFile("[Sec]\r\nkey=   x  \r\nlong=" + QByteArray(1500, 'L') +
              "\nq=\"q\"\ninner=\"  y \"\n[gbk]\r\n" + QByteArray(1022, 'a') + "=" +
              QByteArray(1022, 'b') + "\xB9\xE6\r\n");
    EXPECT_EQ(ini.GetIniKey("sec", "KEY"), "x");
    // Reads are cut at 1023 characters: of the 1500 L's, only the first 1023 come back.
    EXPECT_EQ(ini.GetIniKey("Sec", "long"), QString(1023, 'L'));
    EXPECT_EQ(ini.GetIniKey("Sec", "q"), "q");
    // The quotes are removed first and the spaces inside them are then trimmed, so "  y " gives y.
    EXPECT_EQ(ini.GetIniKey("Sec", "inner"), "y");
    EXPECT_EQ(ini.GetIniKey("Sec", "none"), "");
    EXPECT_EQ(ini.GetIniKey("none", "key"), "");
    // A cut never splits a double-byte character.
    EXPECT_EQ(ini.GetIniKey("gbk", QString(1022, 'a')), QString(1022, 'b'));
    // A file that does not exist reads as an empty string for every key.
    ini.setINIFileName(dir.filePath("missing.ini"));
    EXPECT_EQ(ini.GetIniKey("Sec", "key"), "");
}

TEST_F(IniFileTest, WriteCreatesTheFileAndRoundTripsGbk) {
    const QString rule = QString::fromUtf8("规则");
    ini.WriteIniKey(QString::fromUtf8("设置"), "k", rule);
    // The write creates the file, stores the text as the multibyte bytes shown rather than UTF-8,
    // and ends each line with \r\n.
    EXPECT_EQ(readFile(), QByteArray("[\xC9\xE8\xD6\xC3]\r\nk=\xB9\xE6\xD4\xF2\r\n"));
    EXPECT_EQ(ini.GetIniKey(QString::fromUtf8("设置"), "K"), rule);
}

TEST_F(IniFileTest, WriteKeepsEveryOtherByte) {
    const QByteArray before = "; comment\n[a]\nx = 1 \r\ny=2\n\n[b]\r\nz=3";
    writeFile(before);
    // Section and key match without regard to case. Only the matched line is rewritten, as
    // key=value with \r\n, and the spaces around = are dropped.
    ini.WriteIniKey("A", "X", "9");
    EXPECT_EQ(readFile(), "; comment\n[a]\nx=9\r\ny=2\n\n[b]\r\nz=3");
    writeFile(before);
    ini.WriteIniKey("a", "new", "n");
    // A new key goes after the last key line of its section, ahead of the blank line.
    EXPECT_EQ(readFile(), "; comment\n[a]\nx = 1 \r\ny=2\nnew=n\r\n\n[b]\r\nz=3");
    writeFile(before);
    ini.WriteIniKey("b", "w", "4");
    // A last line with no line break gets \r\n before the new key is added.
    EXPECT_EQ(readFile(), "; comment\n[a]\nx = 1 \r\ny=2\n\n[b]\r\nz=3\r\nw=4\r\n");
    writeFile(before);
    ini.WriteIniKey("c", "v", "5");
    EXPECT_EQ(readFile(), before + "\r\n[c]\r\nv=5\r\n");
}

TEST_F(IniFileTest, DeletesAndLineBreaksInWrittenText) {
    writeFile("[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n");
    ini.DelIniKey("A", "x");
    EXPECT_EQ(readFile(), "[a]\r\ny=2\r\n[b]\r\nz=3\r\n");
    ini.DelIniSec("a");
    // Removes the header and every line up to the next section.
    EXPECT_EQ(readFile(), "[b]\r\nz=3\r\n");
    ini.DelIniKey("b", "missing");
    EXPECT_EQ(readFile(), "[b]\r\nz=3\r\n");

    // Written text cannot start a new line or section.
    ini.WriteIniKey("b", "z", "1\r\n[evil]\nk=v");
    // Each \r and \n in the value becomes a space, so 1\r\n[evil] turns into 1, two spaces, then
    // [evil].
    EXPECT_EQ(readFile(), "[b]\r\nz=1  [evil] k=v\r\n");
    EXPECT_EQ(ini.GetIniKey("evil", "k"), "");

    // Deleting from a missing file creates nothing.
    ini.setINIFileName(dir.filePath("none.ini"));
    ini.DelIniKey("a", "b");
    ini.DelIniSec("a");
    EXPECT_FALSE(QFile::exists(ini.INIFileName()));
}

}  // namespace
