/*
 * Turns a library error into a one-line reason: a QPDFExc gives its message detail, any other
 * exception its what(), both flattened by oneLine.
 */
#include "library_reason.h"

#include <qpdf/QPDFExc.hh>

namespace cpdf
{

std::string oneLine(std::string text)
{
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    }
    if (text.size() > 300)
        text = text.substr(0, 300) + "...";
    // Trailing spaces and dots go so callers can add their own full stop: "bad xref.\n" becomes
    // "bad xref. " and then "bad xref".
    while (!text.empty() && (text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

std::string reasonOf(const std::exception& e)
{
    if (const auto* qpdfError = dynamic_cast<const QPDFExc*>(&e))
        return oneLine(qpdfError->getMessageDetail());
    return oneLine(e.what());
}

} // namespace cpdf
