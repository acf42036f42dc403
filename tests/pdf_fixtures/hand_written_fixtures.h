#pragma once

#include <QByteArray>

namespace tarnwell::pdf_fixtures
{

enum class InlineCompression { None, Flate };

// Two pages of text; the first draws an image through a form XObject.
QByteArray formXObjectImagePdf();
// Two pages of text; the first holds an inline image.
QByteArray inlineImagePdf(InlineCompression compression);
// Two pages of text with every cross-reference offset wrong.
QByteArray repairableXrefPdf();
// A PDF header followed by bytes that hold no object.
QByteArray damagedPdf();

} // namespace tarnwell::pdf_fixtures
