#pragma once

#include "protection.h"

#include <string>

class QPDF;

namespace cpdf
{

// Reads the written copy back before it takes OUT's place: it must open
// without repair, have the input's page count and its pages' content must
// decode (as far as the input's did); an encrypted copy must open with the
// password that opened the input and be protected as the original was.
// Throws Refusal otherwise. Takes the descriptor.
void checkCopy(int fd, QPDF& input, const std::string& password, const Protection& original);

} // namespace cpdf
