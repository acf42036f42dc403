#pragma once

class QPDF;
class QPDFWriter;

namespace cpdf
{

// How the copy is written: the original's encryption and permissions,
// streams copied as they are (new ones compressed), and a trailer that
// readers accept even where the original's was lacking.
void configureWriter(QPDFWriter& writer, QPDF& pdf);

} // namespace cpdf
