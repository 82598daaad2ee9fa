// The plug-in's queued items, fetched at every pump tick: notices for the chat history and
// the system message lines, the styled prop label, outgoing frames, and portrait clicks,
// keys and tips it asks for.

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/utils.h"
#include "items/prop_dll.h"
#include "state/checked.h"
#include "table_window/main_form.h"
#include "table_window/chat_windows.h"
#include "table_window/table_window.h"

namespace items {

namespace {

constexpr int kNoticeLength = 45;
constexpr size_t kLabelGeometry = 4;
constexpr size_t kLabelStyle = 5;

enum ItemKind : int16_t { kNotice = 0, kLabel = 1, kFrame = 2, kClick = 3, kKey = 4, kTip = 5 };

// The number at the start of text, rounded to a whole number (halves to even); none when
// it does not fit a 16-bit number.
std::optional<int> leadingNumber(const QString& text) {
    const double v = std::nearbyint(common::Val(text));
    if (!std::isfinite(v) || v < -32768.0 || v > 32767.0) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

bool PropControl::fetchItems() {
    auto& prop = links_.prop;
    int n = 0;
    prop.call([&](platform::PropPlugin& p) { n = p.CheckSendBuff(); });
    for (int k = 1; k <= n; ++k) {
        // An earlier item of this tick shut the plug-in down: the tick ends here.
        if (prop.Prop_GameDllState <= 0) return true;
        platform::PropItem item;
        if (!prop.call([&](platform::PropPlugin& p) { p.GetSendBuff(item); })) return true;
        actOnItem(item);
    }
    return false;
}

void PropControl::actOnItem(platform::PropItem& item) {
    switch (item.kind) {
        case kNotice:
            if (!item.text.isEmpty()) AddPropNotice(item.text);
            break;
        case kLabel:
            // A label needs its four geometry numbers and five style numbers.
            if (!item.text.isEmpty() && item.longs.size() == kLabelGeometry && item.style.size() >= kLabelStyle)
                ShowPropLabel(item.text, item.longs, item.style);
            break;
        case kFrame:
            if (item.frame.size() == static_cast<size_t>(state::kFrameSize)) {
                state::WireFrame frame{};
                std::copy(item.frame.begin(), item.frame.end(), frame.begin());
                links_.connection.EnqueueFrame(frame);
            }
            break;
        case kClick: {
            const auto v = leadingNumber(item.text);
            if (v && *v >= 1 && *v <= 3) links_.window.Tou_Click(*v);
            break;
        }
        case kKey: {
            // Only key codes a key can have reach the table's key handler.
            const auto v = leadingNumber(item.text);
            if (v && *v >= 1 && *v <= 254) links_.window.Pic1_KeyDown(*v, 0);
            break;
        }
        case kTip: {
            const auto v = leadingNumber(item.text);
            if (v && *v >= 0 && *v <= 3) links_.window.Tou_MouseMove(*v);
            break;
        }
        default: break;
    }
}

void PropControl::AddPropNotice(QString& text) {
    links_.window.addHistoryText(text);
    text = text.left(kNoticeLength);
    links_.form.addSysmsgLine(text);
}

void PropControl::ShowPropLabel(const QString& text, const std::vector<int32_t>& geometry,
                                const std::vector<int32_t>& style) {
    auto& f = links_.form;
    auto& t = links_.table;
    auto& label = f.LbProp;
    label.setVisible(false);
    label.move(geometry[2], geometry[3], geometry[0], geometry[1]);
    label.setFontSize(style[2]);
    label.setForeColor(static_cast<uint32_t>(style[3]) & 0xFFFFFF);
    label.setAlignment(style[4] == 1   ? platform::ui::Label::RightJustify
                       : style[4] == 2 ? platform::ui::Label::Center
                                       : platform::ui::Label::LeftJustify);
    label.setCaption(text);
    label.setVisible(true);
    label.zOrder(0);
    if (style[0] > 0 && style[1] > 0) {
        f.TimerProp.setInterval(static_cast<uint32_t>(style[0]));
        t.BaoOpenSteps = static_cast<int16_t>(std::min<int32_t>(style[1], 32767));
        t.BaoOpenStep = 0;
        t.BaoOpening = true;
        f.TimerProp.setEnabled(true);
    }
}

}  // namespace items
