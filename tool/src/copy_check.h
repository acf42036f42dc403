#pragma once

class QPDF;

namespace cpdf
{

// Reads the written copy back before it takes OUT's place: it must open
// without repair, have the input's page count and its pages' content must
// decode (as far as the input's did). Throws Refusal otherwise. Takes the
// descriptor.
void checkCopy(int fd, QPDF& input);

} // namespace cpdf
