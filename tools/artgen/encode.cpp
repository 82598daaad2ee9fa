/*
 * Turns drawn frames into GIF, PNG or JPEG bytes held in memory. encodeGif converts the frames to
 * ARGB32, counts opaque colours over all of them and builds one shared palette: a transparent slot
 * first if any pixel is clear, then the caller's key colours, then the most frequent colours up to
 * 256 entries. It maps every pixel to a palette index, hands the frames to gif::writeGif and then
 * splices a comment extension into the written bytes. encodePng and encodeJpeg write one image
 * through QImageWriter, with the description as a text entry.
 */
#include "encode.h"

#include <QBuffer>
#include <QHash>
#include <QImageWriter>
#include <algorithm>
#include <limits>
#include <map>

#include "widgets/gif/gif_writer.h"

namespace artgen {

namespace {

// Only a placeholder value for palette index 0; clear pixels are mapped to that index by position,
// never by colour lookup.
constexpr uint32_t kTransparentColour = 0xFFFFFF;

// Alpha splits at half: 127 counts as clear, 128 as opaque, and an opaque pixel's alpha is then
// discarded.
bool isClear(QRgb px) { return qAlpha(px) < 128; }

uint32_t rgbOf(QRgb px) { return px & 0xFFFFFFu; }

// Weighted squared RGB distance in which green counts most, then red, then blue; for example
// 0x000000 against 0x010101 gives 3 + 4 + 2 = 9.
int distance(uint32_t a, uint32_t b) {
    const int dr = int((a >> 16) & 255) - int((b >> 16) & 255);
    const int dg = int((a >> 8) & 255) - int((b >> 8) & 255);
    const int db = int(a & 255) - int(b & 255);
    return dr * dr * 3 + dg * dg * 4 + db * db * 2;
}

// Comment extension blocks: 0x21 0xFE, sub-blocks of at most 255 bytes, terminator.
void putComment(std::vector<uint8_t>& out, const QByteArray& text) {
    out.push_back(0x21);
    out.push_back(0xFE);
    // Text of 600 bytes becomes sub-blocks of 255, 255 and 90 bytes, each preceded by its length;
    // empty text leaves only the introducer and the 0 terminator.
    for (qsizetype pos = 0; pos < text.size(); pos += 255) {
        const qsizetype n = std::min<qsizetype>(255, text.size() - pos);
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), text.begin() + pos, text.begin() + pos + n);
    }
    out.push_back(0);
}

}  // namespace

QByteArray encodeGif(const std::vector<QImage>& framesIn, const GifParams& params) {
    std::vector<QImage> frames;
    for (const QImage& f : framesIn) frames.push_back(f.convertToFormat(QImage::Format_ARGB32));
    // Width and height come from the first frame and are used to read every frame.
    const int w = frames.front().width(), h = frames.front().height();

    // Colour frequencies over every frame; std::map keeps the order deterministic.
    std::map<uint32_t, long> counts;
    bool anyClear = false;
    for (const QImage& f : frames)
        for (int y = 0; y < h; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                if (isClear(line[x]))
                    anyClear = true;
                else
                    counts[rgbOf(line[x])]++;
            }
        }

    std::vector<uint32_t> palette;
    // Index 0 is reserved for clear pixels, so every search below starts at firstColour and opaque
    // white still gets its own entry.
    if (anyClear) palette.push_back(kTransparentColour);
    const int firstColour = anyClear ? 1 : 0;
    // Key colours go in ahead of the frequency order, so they keep exact entries even when more
    // than 256 colours occur; a key colour that never occurs, or repeats, is skipped.
    for (QRgb key : params.keyColours) {
        const uint32_t c = rgbOf(key);
        if (counts.count(c) && std::find(palette.begin() + firstColour, palette.end(), c) == palette.end())
            palette.push_back(c);
    }
    std::vector<std::pair<long, uint32_t>> byCount;
    // The count is negated so the ascending sort puts the most frequent colours first, with ties
    // in ascending colour value.
    for (const auto& [c, n] : counts) byCount.emplace_back(-n, c);
    std::sort(byCount.begin(), byCount.end());
    for (const auto& [n, c] : byCount) {
        if (palette.size() >= 256) break;
        if (std::find(palette.begin() + firstColour, palette.end(), c) == palette.end()) palette.push_back(c);
    }
    // Pads with black so the palette always has at least two entries, for example a picture that
    // is all clear.
    if (palette.size() < 2) palette.push_back(0);

    QHash<uint32_t, uint8_t> nearest;
    // Colours left out of the palette go to the nearest entry by distance(); results are cached
    // per colour, since each distinct colour would otherwise rescan the whole palette. The search
    // never returns the transparent slot.
    auto indexOf = [&](uint32_t c) -> uint8_t {
        auto it = nearest.constFind(c);
        if (it != nearest.constEnd()) return *it;
        int best = firstColour, bestD = std::numeric_limits<int>::max();
        for (int i = firstColour; i < int(palette.size()); ++i) {
            const int d = distance(c, palette[size_t(i)]);
            if (d < bestD) {
                bestD = d;
                best = i;
            }
        }
        nearest.insert(c, uint8_t(best));
        return uint8_t(best);
    };

    gif::WriterOptions opt;
    opt.width = w;
    opt.height = h;
    opt.palette = palette;
    opt.loopCount = params.loopCount;
    std::vector<gif::WriterFrame> out;
    for (const QImage& f : frames) {
        gif::WriterFrame wf;
        wf.width = w;
        wf.height = h;
        wf.indices.reserve(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
            for (int x = 0; x < w; ++x)
                wf.indices.push_back(isClear(line[x]) ? 0 : indexOf(rgbOf(line[x])));
        }
        if (anyClear) wf.transparentIndex = 0;
        // A single picture gets no delay or disposal, only animations do.
        if (frames.size() > 1) {
            wf.delayCs = params.delayCs;
            wf.disposal = 2;  // each frame is whole: clear before the next one
        }
        out.push_back(std::move(wf));
    }
    std::vector<uint8_t> bytes = gif::writeGif(opt, out);

    // The comment goes after the screen descriptor and its colour table.
    const size_t tableBytes = (bytes[10] & 0x80) ? 3u * (1u << ((bytes[10] & 7) + 1)) : 0u;
    std::vector<uint8_t> comment;
    putComment(comment, params.comment.toUtf8());
    bytes.insert(bytes.begin() + 13 + std::ptrdiff_t(tableBytes), comment.begin(), comment.end());
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

QByteArray encodePng(const QImage& image, const QString& description) {
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "png");
    w.setText(QStringLiteral("Description"), description);
    // Alpha is kept, so clear areas stay clear in the PNG.
    w.write(image.convertToFormat(QImage::Format_ARGB32));
    return out;
}

QByteArray encodeJpeg(const QImage& image, const QString& description) {
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "jpeg");
    w.setQuality(90);
    w.setText(QStringLiteral("Description"), description);
    // RGB32 drops alpha, since JPEG holds none; the quality is fixed at 90.
    w.write(image.convertToFormat(QImage::Format_RGB32));
    return out;
}

}  // namespace artgen
