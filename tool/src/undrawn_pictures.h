#pragma once

class QPDF;

namespace cpdf
{

// Removes the pictures a file carries without drawing them: thumbnails in
// XMP metadata, application private data (/PieceInfo) and the embedded
// source document of a hybrid file (the trailer's /AdditionalStreams).
void removeUndrawnPictures(QPDF& pdf);

} // namespace cpdf
