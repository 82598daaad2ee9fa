/*
 * Hands a QByteArray to giflib through a read callback and a position cursor, then slurps the
 * whole file. From it the code collects the screen size, all comment text, the NETSCAPE2.0 loop
 * count, and each frame's delay, disposal, transparent index and interlacing. If giflib cannot
 * open or slurp the file, the result has ok false and the other fields keep their defaults.
 */
#pragma once
// Reads a GIF from memory with giflib, the reference decoder, for the picture tests.

#include <gif_lib.h>

#include <QByteArray>
#include <QString>
#include <vector>

namespace testsupport {

struct GifFrameInfo {
    int delayCs = 0;
    int disposal = 0;
    // Stays -1 when a frame has no graphics control block or no transparent colour.
    int transparentIndex = -1;
    bool interlaced = false;
};

struct GifInfo {
    bool ok = false;
    int width = 0, height = 0;
    int loopCount = -1;  // -1: no looping extension
    QString comment;     // every comment block, joined
    std::vector<GifFrameInfo> frames;
};

inline GifInfo inspectGif(const QByteArray& bytes) {
    struct Reader {
        const QByteArray* data;
        qsizetype pos = 0;
    } reader{&bytes};
    auto read = [](GifFileType* g, GifByteType* buf, int n) -> int {
        auto* r = static_cast<Reader*>(g->UserData);
        // Copies at most what remains, so near the end it returns fewer bytes than asked and
        // giflib sees a short read instead of data past the buffer.
        const qsizetype k = std::min<qsizetype>(n, r->data->size() - r->pos);
        std::memcpy(buf, r->data->constData() + r->pos, size_t(k));
        r->pos += k;
        return int(k);
    };
    GifInfo info;
    int err = 0;
    // giflib keeps the stack Reader's address as UserData, which is valid because the handle is
    // closed before this function returns.
    GifFileType* g = DGifOpen(&reader, read, &err);
    if (!g) return info;
    if (DGifSlurp(g) == GIF_OK) {
        info.ok = true;
        info.width = g->SWidth;
        info.height = g->SHeight;
        // Covers both the file-level blocks and each frame's blocks. The loop count is bytes 1 and
        // 2 of the sub-block after the NETSCAPE2.0 header, low byte first: 03 00 gives 3, and 00
        // 00 gives 0, which means loop forever.
        auto scan = [&](const ExtensionBlock* blocks, int count) {
            for (int i = 0; i < count; ++i) {
                const ExtensionBlock& b = blocks[i];
                if (b.Function == COMMENT_EXT_FUNC_CODE)
                    info.comment += QString::fromUtf8(reinterpret_cast<const char*>(b.Bytes), b.ByteCount);
                if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                    std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0 && i + 1 < count &&
                    blocks[i + 1].ByteCount >= 3)
                    info.loopCount = blocks[i + 1].Bytes[1] | (blocks[i + 1].Bytes[2] << 8);
            }
        };
        scan(g->ExtensionBlocks, g->ExtensionBlockCount);
        for (int i = 0; i < g->ImageCount; ++i) {
            scan(g->SavedImages[i].ExtensionBlocks, g->SavedImages[i].ExtensionBlockCount);
            GifFrameInfo f;
            f.interlaced = g->SavedImages[i].ImageDesc.Interlace;
            GraphicsControlBlock gcb;
            // Frames without a graphics control block keep delay 0, disposal 0 and transparency
            // -1.
            if (DGifSavedExtensionToGCB(g, i, &gcb) == GIF_OK) {
                f.delayCs = gcb.DelayTime;
                f.disposal = gcb.DisposalMode;
                f.transparentIndex = gcb.TransparentColor;
            }
            info.frames.push_back(f);
        }
    }
    // Reached both when the slurp succeeds and when it fails, so the handle is always closed.
    DGifCloseFile(g, &err);
    return info;
}

}  // namespace testsupport
