/*
 * Locates and decodes the picture drawn for a mark. A stamp comes from a fixed JPEG path. The
 * other kind prefers the school's PNG and otherwise uses the SVG. Every read, decode or parse
 * failure gives nullopt, so a caller never receives a partial picture.
 */
#include "render/MarkPictures.h"

#include "platform/Pictures.h"
#include "store/Folders.h"

#include <QSvgRenderer>

namespace {

bool IsRasterPicture(const QByteArray& data)
{
    // Compares the leading bytes with two raster signatures. Data matching neither is handed to
    // the vector renderer.
    return data.startsWith("\x89PNG\r\n\x1a\n") || data.startsWith("\xff\xd8\xff");
}

std::optional<PictureData> Raster(QImage image)
{
    // A failed decode yields a null image, which becomes nullopt.
    if (image.isNull())
        return std::nullopt;
    return PictureData(std::make_shared<const QImage>(std::move(image)));
}

}  // namespace

std::string MarkPictureFile(const std::string& dataFolder, MarkKind kind)
{
    if (kind == MarkKind::Stamp)
        return dataFolder + "/grafika/m_p.jpg";
    const std::string schoolPicture = dataFolder + "/grafika/orzel.png";
    // Only existence is checked here. An existing but unreadable PNG is still chosen, and loading
    // it then fails rather than falling back to the SVG.
    return FileExists(schoolPicture) ? schoolPicture : dataFolder + "/grafika/orzel.svg";
}

std::optional<PictureData> LoadMarkPicture(MarkKind kind, const std::string& path)
{
    const QByteArray data = ReadPictureFile(QString::fromStdString(path));
    if (data.isEmpty())
        return std::nullopt;
    // Stamp data is decoded only as JPEG, whatever its leading bytes.
    if (kind == MarkKind::Stamp)
        return Raster(DecodeJpeg(data));
    if (IsRasterPicture(data))
        return Raster(DecodePicture(data));
    auto svg = std::make_shared<QSvgRenderer>(data);
    // A renderer that could not parse the data reports itself invalid, and nothing is returned.
    if (!svg->isValid())
        return std::nullopt;
    return PictureData(std::move(svg));
}
