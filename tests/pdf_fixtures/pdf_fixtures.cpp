#include "pdf_fixtures.h"

#include "hand_written_fixtures.h"
#include "painted_fixtures.h"

#include <QFile>
#include <array>
#include <utility>

namespace tarnwell::pdf_fixtures
{

namespace
{

const std::array<std::pair<Fixture, const char*>, 10> names = {{
    {Fixture::TextOnly, "text-only"},
    {Fixture::JpegImage, "jpeg-image"},
    {Fixture::LosslessImage, "lossless-image"},
    {Fixture::FormXObjectImage, "form-xobject-image"},
    {Fixture::InlineImage, "inline-image"},
    {Fixture::InlineFlateImage, "inline-flate-image"},
    {Fixture::RepairableXref, "repairable-xref"},
    {Fixture::Damaged, "damaged"},
    {Fixture::ZeroBytes, "zero-bytes"},
    {Fixture::NotPdf, "not-pdf"},
}};

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

bool writeFixture(Fixture fixture, const QString& path, int pageCount)
{
    switch (fixture) {
    case Fixture::TextOnly:
        return writePaintedPdf(path, pageCount, PaintedImage::None);
    case Fixture::JpegImage:
        return writePaintedPdf(path, pageCount, PaintedImage::Photo);
    case Fixture::LosslessImage:
        return writePaintedPdf(path, pageCount, PaintedImage::FlatColours);
    case Fixture::FormXObjectImage:
        return writeBytes(path, formXObjectImagePdf());
    case Fixture::InlineImage:
        return writeBytes(path, inlineImagePdf(InlineCompression::None));
    case Fixture::InlineFlateImage:
        return writeBytes(path, inlineImagePdf(InlineCompression::Flate));
    case Fixture::RepairableXref:
        return writeBytes(path, repairableXrefPdf());
    case Fixture::Damaged:
        return writeBytes(path, damagedPdf());
    case Fixture::ZeroBytes:
        return writeBytes(path, QByteArray());
    case Fixture::NotPdf:
        return writeBytes(path, "Shopping list\nbread\nmilk\n");
    }
    return false;
}

QString fixtureName(Fixture fixture)
{
    for (const auto& [kind, name] : names) {
        if (kind == fixture)
            return QString::fromLatin1(name);
    }
    return QString();
}

std::optional<Fixture> fixtureFromName(const QString& name)
{
    for (const auto& [kind, text] : names) {
        if (name == QLatin1String(text))
            return kind;
    }
    return std::nullopt;
}

QList<Fixture> allFixtures()
{
    QList<Fixture> fixtures;
    for (const auto& entry : names)
        fixtures.append(entry.first);
    return fixtures;
}

} // namespace tarnwell::pdf_fixtures
