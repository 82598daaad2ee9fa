// Received chat frames: handled inside the frame decoder before the dispatcher sees
// them. A plug-in message goes to the plug-in; a quick phrase shows its number's entry of
// the receiver's own lists in a bubble beside the speaker (with the speaker's voice for
// the second list); an emoticon plays over the sender's seat; every other line goes into
// the history and the two-line area, filtered.

#include "chat/chat.h"

#include "common/picture_loaders.h"
#include "common/utils.h"
#include "platform/runtime_error.h"
#include "state/wire.h"

namespace chat {

namespace {

constexpr int kTextEnd = 216;        // the text lies in 16..215, a trail byte may be at 216
constexpr int kNameEnd = 233;        // the sender's name in 217..232
constexpr int kMarkOffset = 236;     // the plug-in mark, 32-bit big-endian
constexpr int kHistoryWidth = 46;    // columns of a received line in the history
constexpr int kFlashCount = 8;
constexpr int kFirstEmoticonPicture = 667;

const QString kYou = QStringLiteral("你");

}  // namespace

QString Chat::frameText() const {
    // Every display uses the text up to its first NUL.
    return common::FrameGbkText(links_.shared.proto.Msg, state::kFramePayload, kTextEnd);
}

void Chat::OnChatFrame() {
    auto& s = links_.shared;
    auto& m = s.proto.Msg;
    auto& ri = s.proto.Rinfo;
    auto& t = links_.table;

    const uint32_t mark = uint32_t(m[kMarkOffset]) << 24 | uint32_t(m[kMarkOffset + 1]) << 16 |
                          uint32_t(m[kMarkOffset + 2]) << 8 | m[kMarkOffset + 3];
    if (mark == 272 || mark == 260) {
        links_.prop.call([&](platform::PropPlugin& p) { p.Rec_MSG(m); });
        return;
    }

    const QString text = frameText();
    const uint8_t own = s.custom[0].seat;
    const int view = common::ViewPos(own, static_cast<uint8_t>(ri.seat & 0x0F));
    ri.seat = static_cast<uint8_t>(view);
    QString name;
    for (int i = state::kFrameChatName; i < kNameEnd; ++i)
        if (m[static_cast<size_t>(i)] != 0) name.append(QChar(m[static_cast<size_t>(i)]));
    int nameView = 0;
    for (int k = 0; k < 4; ++k) {
        if (s.custom[static_cast<size_t>(k)].name == name) {
            nameView = k;
            break;
        }
    }
    const int16_t kind = ri.Value[0];
    const int number = ri.Value[3];

    if (kind == ChatPhrase1 || kind == ChatPhrase2) {
        if (own != 0)
            showPhrase(kind, number, view, true);
        else if (view == 0)
            showPhrase(kind, number, nameView, false);
    } else if (kind == ChatDBQ && (own != 0 || view == 0)) {
        // Over the sender's seat while the own seat is known, else the seat of its name.
        const int at = own != 0 ? view : nameView;
        placeEmoticonCells();
        if (number < 1 || number > 18) return;
        auto& cell = links_.form.ucAni_BBQS(at);
        if (const auto bytes = common::LoadResData(kFirstEmoticonPicture + number, QStringLiteral("GIF")))
            cell.LoadAnimatedGIF_Array(*bytes);
        cell.show();
        cell.raise();
        t.DBQS_flag = true;
        t.DBQS_Num = 0;
        if (view > 0) t.ChatFlashCount = kFlashCount;
        // The cost line only for the own emoticon.
        const bool mine = own != 0 ? view == 0 : !name.isEmpty() && name == s.custom[0].name;
        if (mine) links_.sys.AddSysMsg(QStringLiteral("您使用动态表情，消耗50金币!"));
        return;
    }

    showLine(text, view);
    if (view > 0) t.ChatFlashCount = kFlashCount;
}

void Chat::showPhrase(int16_t kind, int number, int view, bool needBubbleOn) {
    if (view < 0 || view > 3) return;
    QString phrase;
    platform::ignoringFailure([&] {
        auto& lists = links_.window.huifu();
        auto& list = kind == ChatPhrase1 ? lists.List1 : lists.List2;
        if (number >= 1 && number <= list.ListCount()) phrase = list.List(number - 1);
    });
    const auto& f = links_.form;
    const bool normal = f.formState() == platform::ui::Form::Normal && !f.isMinimized() && !f.isMaximized();
    if (phrase.isEmpty() || !normal || (needBubbleOn && !links_.table.SeatBubbleOn)) return;
    auto& bubbles = links_.window.bubbles();
    const auto v = static_cast<int16_t>(view);
    platform::ignoringFailure([&] { bubbles.ShowSeatBubble(v, {}); });
    platform::ignoringFailure([&] { links_.form.Chat.setFocus(Qt::OtherFocusReason); });
    platform::ignoringFailure([&] {
        if (auto* box = bubbles.find(v)) {
            box->showMe(v, phrase, 210, 8, 4, 2000);
            box->show();
        }
    });
    if (links_.sound.SoundOn && kind == ChatPhrase2) {
        platform::ignoringFailure([&] {
            const QString file = links_.sound.VoiceFile(view, QStringLiteral("0020") + QString::number(number) + QStringLiteral(".wav"));
            if (!file.isEmpty()) links_.sound.PlaySeatWav(file, view);
        });
    }
}

void Chat::showLine(QString text, int senderView) {
    const auto& s = links_.shared;
    const QString& nick = s.Detail[0].username;
    if (!nick.isEmpty() && !text.startsWith(QStringLiteral("系统提示"))) {
        const qsizetype at = text.indexOf(nick);
        if (at >= 0) text.replace(at, nick.size(), kYou);
    }
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    if (amp >= 0) {
        QString speaker = text.left(amp);
        if (speaker == nick) speaker = kYou;
        // The seat the frame came from names its speaker, whatever the text claims.
        if (s.custom[0].seat != 0 && senderView == 0)
            speaker = kYou;
        else if (senderView >= 1 && senderView <= 3 && !s.Detail[static_cast<size_t>(senderView)].username.isEmpty())
            speaker = s.Detail[static_cast<size_t>(senderView)].username;
        text = speaker + text.mid(amp + 1);
    }
    text = FiltChatText(text);
    auto& history = links_.window.talk();
    common::WrapToList(history.Text1, text, kHistoryWidth);
    if (history.Text1.ListCount() > 0) history.Text1.setListIndex(history.Text1.ListCount() - 1);
    links_.form.addSysmsgLine(text);
}

}  // namespace chat
