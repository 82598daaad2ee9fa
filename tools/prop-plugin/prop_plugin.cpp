// The prop plug-in shipped with the client: a treasure-box layout of its own for the
// 1024 x 768 table, one notice at the start, and the gold of its own frame (command 46)
// handed over as the hand's box prizes. It writes no file, opens no connection and logs
// nothing.

#include <QColor>
#include <QPainter>
#include <deque>

#include "platform/prop_plugin.h"

namespace {

constexpr int kGoldCommand = 46;
constexpr int kGoldOffset = 16;
constexpr int kBoxWidth = 80, kBoxHeight = 60;
constexpr int kOpenWidth = 110, kOpenHeight = 86;
const char* const kNotice = "道具功能已开启";
const char* const kPrefix = "宝箱";
const char* const kScoreLine = "宝箱奖励00065280";  // green in the score window

// A chest: a wooden body with a lid, and an open one with the gold showing.
QImage drawBox(int w, int h, bool open) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor wood(150, 90, 30), band(230, 190, 60), dark(80, 45, 10);
    const int lid = h * 2 / 5;
    p.setPen(QPen(dark, 2));
    if (open) {
        p.setBrush(wood.darker(130));
        p.drawRect(QRectF(3, 1, w - 6, lid - 4));
        p.setBrush(QColor(255, 215, 0));
        p.drawEllipse(QRectF(w * 0.15, lid - 10, w * 0.7, 22));
    } else {
        p.setBrush(wood);
        p.drawRoundedRect(QRectF(2, 2, w - 4, lid), 8, 8);
    }
    p.setBrush(wood);
    p.drawRect(QRectF(2, lid, w - 4, h - lid - 2));
    p.setBrush(band);
    p.drawRect(QRectF(2, lid, w - 4, 6));
    p.drawRect(QRectF(w / 2.0 - 7, lid - 4, 14, 16));
    return img;
}

class OwnPropPlugin : public platform::PropPlugin {
  public:
    bool Initdll(const QString& user, const QString&, const QString&, QWidget*, const QString&, int16_t,
                 int16_t) override {
        if (user.isEmpty()) return false;
        queue_.clear();
        gold_ = {};
        ended_ = false;
        platform::PropItem notice;
        notice.kind = 0;
        notice.text = QString::fromUtf8(kNotice);
        queue_.push_back(notice);
        return true;
    }

    bool GetBaoInfo(platform::PropBoxInfo& info) override {
        // Three rows of five boxes, 40 pixels apart, centred on the table.
        for (int g = 0; g < 3; ++g)
            for (int j = 0; j < 5; ++j)
                info.BoxPos[static_cast<size_t>(5 * g + j)] = {232 + 120 * j, 250 + 90 * g};
        info.BoxCentre = {512, 384};
        info.BoxSeatPos = {{{457, 600}, {860, 340}, {457, 80}, {60, 340}}};
        info.BoxLabelPos = {512, 170};
        info.BoxTiming = {50, 20};
        info.BoxSize = {kBoxWidth, kBoxHeight};
        info.BoxOpenSize = {kOpenWidth, kOpenHeight};
        info.BoxPicture = drawBox(kBoxWidth, kBoxHeight, false);
        info.BoxOpenPicture = drawBox(kOpenWidth, kOpenHeight, true);
        return true;
    }

    void rec_state(int16_t, bool&, int16_t*) override {}

    bool SetUserinfo(QString&, QString&, uint8_t& seat, int16_t index, bool, uint8_t&, QString&,
                     QString&) override {
        if (index >= 0 && index <= 3) masks_[static_cast<size_t>(index)] = seat;
        return true;
    }
    bool ClearUser(int16_t view) override {
        if (view >= 0 && view <= 3) masks_[static_cast<size_t>(view)] = 0;
        return true;
    }

    // Command 46: four 32-bit little-endian gold amounts at bytes 16-31 for the seat
    // masks 1, 2, 4 and 8, kept by view.
    void Rec_MSG(std::array<uint8_t, 272>& frame) override {
        if (frame[2] * 256 + frame[3] != kGoldCommand) return;
        for (size_t k = 0; k < 4; ++k) {
            uint32_t amount = 0;
            for (size_t b = 0; b < 4; ++b) amount |= uint32_t{frame[kGoldOffset + 4 * k + b]} << (8 * b);
            for (size_t v = 0; v < 4; ++v)
                if (masks_[v] == (1u << k)) gold_[v] = amount;
        }
    }

    void InitShowNext(bool withBoxes) override {
        if (withBoxes) {
            gold_ = {};
            ended_ = false;
        }
    }
    void InitShowEnd() override { ended_ = true; }

    int GetScoreInfo(platform::PropScoreInfo& info) override {
        if (!ended_) return 0;
        for (size_t v = 0; v < 4; ++v) {
            if (gold_[v] == 0) continue;
            info.PropScores[v] = gold_[v];
            info.PropTexts[0][v] = QString::fromUtf8(kPrefix);
            info.PropNames[v] = QString::fromUtf8(kScoreLine);
        }
        gold_ = {};
        ended_ = false;
        return 1;
    }

    int CheckSendBuff() override { return static_cast<int>(queue_.size()); }
    void GetSendBuff(platform::PropItem& item) override {
        if (queue_.empty()) return;
        item = queue_.front();
        queue_.pop_front();
    }

    void InitExit(int16_t) override {
        queue_.clear();
        gold_ = {};
        ended_ = false;
    }

  private:
    std::array<uint8_t, 4> masks_{};
    std::array<uint32_t, 4> gold_{};
    bool ended_ = false;
    std::deque<platform::PropItem> queue_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) platform::PropPlugin* CreatePropPlugin() {
    return new OwnPropPlugin;
}
