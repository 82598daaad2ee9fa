/*
 * Tests the rules panel. The fixture writes rule.ini into the application directory, and the
 * client builds the panel on its first request, decoding the file from GBK into the label's
 * caption. The cases check four things: the decoded text and the designed layout; edge cases of
 * the static DecodeRules; the empty, silent panel when no file exists; and that a click hides the
 * panel while a later show keeps the text from the first read.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/gbk.h"
#include "support/client_fixture.h"
#include "support/mouse_events.h"

namespace {

class FrmRuleTest : public testsupport::ClientFixture {
  protected:
    // Writes raw bytes as the rules file. Call it before client->frmRule() is first used, because
    // the last test shows the panel keeps the text from its first load.
    void writeRules(const QByteArray& bytes) {
        QFile f(appDir.path() + "/rule.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(FrmRuleTest, ShowsTheGbkTextOfTheRulesFileUnchanged) {
    // The file holds GBK bytes with a CRLF inside. The caption must equal the original text
    // exactly, line break included.
    writeRules(platform::gbk::encode(QString::fromUtf8("规则A。\r\n第二行.")));
    auto& rule = client->frmRule();
    EXPECT_EQ(rule.LblInfo.caption(), QString::fromUtf8("规则A。\r\n第二行."));
    // The panel: 5175 x 8060 twips; the label placed as designed, wrapping, not auto-sized.
    EXPECT_EQ(rule.size(), QSize(345, 537));
    EXPECT_EQ(rule.LblInfo.rect(), QRectF(16, 64, 305, 457));
    EXPECT_TRUE(rule.LblInfo.backTransparent());
    EXPECT_TRUE(rule.LblInfo.wordWrap());
    EXPECT_FALSE(rule.LblInfo.autoSize());
    EXPECT_TRUE(rule.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(FrmRuleTest, DecodesEveryByteOfTheFile) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    // 40 000 bytes: past the old 16-bit read position.
    QByteArray big;
    QString bigText;
    // Each pass appends one two-byte GBK character and two ASCII bytes, so 10000 passes make the
    // 40000 bytes asserted below.
    for (int i = 0; i < 10000; ++i) {
        big += platform::gbk::encode(QString::fromUtf8("规")) + "ab";
        bigText += QString::fromUtf8("规") + "ab";
    }
    // In the truncated case a lone lead byte follows a complete character. The expected text is
    // only that character, so the dangling byte is dropped rather than turned into a replacement
    // character.
    const Case cases[] = {
        {"empty", {}, {}},
        {"one-byte last character", "a\r\n.", "a\r\n."},
        {"mixed", platform::gbk::encode(QString::fromUtf8("x番y")), QString::fromUtf8("x番y")},
        {"lead byte cut off at the end", platform::gbk::encode(QString::fromUtf8("规")) + "\xB9",
         QString::fromUtf8("规")},
        {"40000 bytes", big, bigText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table_window::FrmRule::DecodeRules(c.bytes), c.text);
    }
    ASSERT_EQ(big.size(), 40000);
    // The large file also goes through the panel's own file load, not only the static decoder.
    writeRules(big);
    EXPECT_EQ(client->frmRule().LblInfo.caption(), bigText);
}

TEST_F(FrmRuleTest, AMissingFileShowsAnEmptyPanelAndNoMessage) {
    auto& rule = client->frmRule();
    EXPECT_TRUE(rule.LblInfo.caption().isEmpty());
    // An absent file raises no prompt.
    EXPECT_TRUE(fakes.prompter->asked.empty());
}

TEST_F(FrmRuleTest, AClickHidesItAndShowingAgainDoesNotRereadTheFile) {
    writeRules("first");
    client->mainForm().setGeometry(100, 50, 1040, 796);
    client->mainForm().show();
    auto& rule = client->frmRule();
    rule.show();
    // Centred on the table window.
    EXPECT_EQ(rule.frameGeometry().center(), client->mainForm().frameGeometry().center());

    testsupport::click(rule, {100, 200});  // on the label
    EXPECT_FALSE(rule.isVisible());
    // The file changes while the panel is hidden. The final caption check proves the second show
    // did not read it again.
    writeRules("second");
    rule.show();
    testsupport::click(rule, {5, 5});  // on the panel
    EXPECT_FALSE(rule.isVisible());
    // frmRule() hands back the same panel object rather than building a new one.
    EXPECT_EQ(&client->frmRule(), &rule);
    EXPECT_EQ(rule.LblInfo.caption(), "first");
}

}  // namespace
