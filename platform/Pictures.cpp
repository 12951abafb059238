/*
 * Reads picture files up to a size cap, decodes JPEG through libjpeg and every other format
 * through QImageReader, and caches decoded images per file. LoadPicture chains ReadPictureFile and
 * DecodePicture, and DecodePicture picks the decoder from the first bytes and checks the claimed
 * size before decoding. PictureCache::picture compares the file's size and modification time with
 * its entry and decodes again on any change, then trims by least recent use. clock_ is a counter
 * bumped on each hit or insert, so a smaller lastUse means an older use.
 */
#include "platform/Pictures.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "store/FileCopy.h"

namespace {

// The blanks are 717 x 1053 pixels. A picture far beyond that is refused before anything is
// decoded: a small file may claim a size whose pixels would not fit in memory.
constexpr qint64 kMaxPictureSide = 10000;
// Example: 10000 x 2500 = 25,000,000 pixels passes; 10000 x 2501 is refused.
constexpr qint64 kMaxPicturePixels = 25'000'000;
// 64 << 20 is 67,108,864 bytes.
constexpr std::size_t kMaxPictureFileBytes = 64 << 20;

// The sides are checked before the product, and && stops at the first failure, so the product is
// only formed with both sides at most 10000 and stays at most 100,000,000.
bool saneSize(qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Installed as libjpeg's error_exit, which must not return: it jumps back to the setjmp in
// decodeInto. The cast holds because base is ErrorManager's first member and info->err points at
// it.
void failInsteadOfExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Replaces emit_message so that warnings and trace messages print nothing.
void stayQuiet(j_common_ptr, int) {}

// Adobe writes CMYK inverted; libjpeg hands it over as stored.
void cmykRowToRgb(const JSAMPLE* cmyk, uchar* rgb, JDIMENSION width)
{
    // Each pixel takes 4 input bytes and gives 3 output bytes. Example: C=200 with K=255 gives
    // R=200, while K=0 makes every channel 0.
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const int k = cmyk[3];
        rgb[0] = uchar(cmyk[0] * k / 255);
        rgb[1] = uchar(cmyk[1] * k / 255);
        rgb[2] = uchar(cmyk[2] * k / 255);
    }
}

// Fills `out`, which lives outside this frame so that a jump back leaves nothing behind.
// Returns false on any error libjpeg reports.
bool decodeInto(const QByteArray& data, QImage& out, QByteArray& cmykRow)
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = failInsteadOfExit;
    errors.base.emit_message = stayQuiet;
    // setjmp returns 0 on the first pass; any later libjpeg error comes back here with 1, and the
    // decoder is destroyed before giving up.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    // Reads only the header, so the claimed size is checked before any pixel buffer is made.
    jpeg_read_header(&info, TRUE);
    if (!saneSize(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // YCCK is asked out as CMYK too, so both reach cmykRowToRgb; grayscale stays one channel, and
    // libjpeg converts everything else to RGB.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    const bool gray = info.jpeg_color_space == JCS_GRAYSCALE;
    info.out_color_space = cmyk ? JCS_CMYK : gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&info);
    out = QImage(int(info.output_width), int(info.output_height),
                 gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    // A null image here means QImage could not get the memory for the claimed size.
    if (out.isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Only CMYK needs a side buffer: its four bytes a pixel are read there and converted into the
    // three-byte RGB row, while other spaces decode straight into the image's row.
    if (cmyk)
        cmykRow.resize(qsizetype(info.output_width) * 4);
    // One scanline per call; output_scanline advances with each read.
    while (info.output_scanline < info.output_height) {
        uchar* line = out.scanLine(int(info.output_scanline));
        JSAMPROW row = cmyk ? reinterpret_cast<JSAMPROW>(cmykRow.data()) : line;
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk)
            cmykRowToRgb(row, line, info.output_width);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool isJpeg(const QByteArray& data)
{
    // The JPEG start-of-image marker FF D8 followed by the FF of the next marker, so at least
    // three bytes are needed.
    return data.size() >= 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 &&
           uchar(data[2]) == 0xFF;
}

}  // namespace

QImage DecodeJpeg(const QByteArray& data)
{
    QImage image;
    QByteArray cmykRow;
    if (!decodeInto(data, image, cmykRow))
        return QImage();
    return image;
}

QByteArray ReadPictureFile(const QString& path)
{
    // The pictures lie in the data folder, where anything may take a picture's name: read
    // without waiting on a pipe or a device, and only up to a size no picture needs.
    std::string bytes;
    if (ReadOwnFile(path.toStdString(), kMaxPictureFileBytes, bytes) != 0)
        return QByteArray();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

QImage DecodePicture(const QByteArray& data)
{
    if (isJpeg(data))
        return DecodeJpeg(data);
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    // size() reads only the header. A format whose size is unknown gives an invalid size and is
    // left to read(), which returns a null image on data it cannot decode.
    const QSize size = reader.size();
    if (size.isValid() && !saneSize(size.width(), size.height()))
        return QImage();
    return reader.read();
}

QImage LoadPicture(const QString& path)
{
    return DecodePicture(ReadPictureFile(path));
}

PictureCache& PictureCache::instance()
{
    static PictureCache cache;
    return cache;
}

QImage PictureCache::picture(const QString& path)
{
    const QFileInfo file(path);
    // A missing file gives a null image and leaves any old entry in place.
    if (!file.exists())
        return QImage();
    // Keyed by the absolute path, so a relative and an absolute path to the same file share one
    // entry.
    const QString key = file.absoluteFilePath();
    const qint64 size = file.size();
    const qint64 modified = file.lastModified().toMSecsSinceEpoch();
    auto found = entries_.find(key);
    if (found != entries_.end() && found->fileSize == size && found->modified == modified) {
        found->lastUse = ++clock_;
        return found->image;
    }
    QImage image = LoadPicture(path);
    // A failed decode drops any stale entry for the path and is not stored, so the next call tries
    // again.
    if (image.isNull()) {
        entries_.remove(key);
        return image;
    }
    // insert replaces an existing entry for the key. trim runs afterwards, so an image larger than
    // the whole limit is evicted at once yet is still returned to this caller.
    entries_.insert(key, Entry{size, modified, image, ++clock_});
    trim();
    return image;
}

void PictureCache::setByteLimit(qint64 bytes)
{
    // Lowering the limit evicts at once.
    byteLimit_ = bytes;
    trim();
}

qint64 PictureCache::bytesHeld() const
{
    qint64 bytes = 0;
    for (const Entry& entry : entries_)
        bytes += entry.image.sizeInBytes();
    return bytes;
}

void PictureCache::trim()
{
    qint64 held = bytesHeld();
    // Evicts the entry with the smallest lastUse, one per round and scanning all entries each
    // time, until the held bytes fit; a limit of 0 or below empties the cache.
    while (held > byteLimit_ && !entries_.isEmpty()) {
        auto oldest = entries_.begin();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        held -= oldest->image.sizeInBytes();
        entries_.erase(oldest);
    }
}
