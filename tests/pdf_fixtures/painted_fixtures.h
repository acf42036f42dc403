#pragma once

#include <QString>

namespace tarnwell::pdf_fixtures
{

enum class PaintedImage { None, Photo, FlatColours };

// Pages of text drawn with QPdfWriter, each with the given kind of image.
bool writePaintedPdf(const QString& path, int pageCount, PaintedImage image);

} // namespace tarnwell::pdf_fixtures
