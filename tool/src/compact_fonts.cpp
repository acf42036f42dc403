#include "compact_fonts.h"

#include "cff_font.h"
#include "decode_budget.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <map>

namespace cpdf
{

namespace
{

// Font programs past this size are left alone: real ones are far smaller.
constexpr std::size_t MaxProgram = std::size_t(16) << 20;
// Glyph program operators all fonts of a file may run while rewritten.
constexpr long OperatorBudget = 50'000'000;

// The compact program as a new stream, or null.
QPDFObjectHandle compacted(QPDF& pdf, QPDFObjectHandle file, long& budget)
{
    const DecodedData program = decodeCounted(file, MaxProgram);
    if (!program.readable || program.tooLarge)
        return QPDFObjectHandle::newNull();
    const std::optional<std::string> cff = compactType1Font(program.data, budget);
    if (!cff)
        return QPDFObjectHandle::newNull();
    QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf, *cff);
    stream.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Type1C"));
    return stream;
}

} // namespace

void compactFonts(QPDF& pdf)
{
    long budget = OperatorBudget;
    std::map<QPDFObjGen, QPDFObjectHandle> done;
    for (QPDFObjectHandle descriptor : pdf.getAllObjects()) {
        if (!descriptor.isDictionary())
            continue;
        QPDFObjectHandle file = descriptor.getKey("/FontFile");
        if (!file.isStream() || descriptor.hasKey("/FontFile2") || descriptor.hasKey("/FontFile3"))
            continue;
        auto found = done.find(file.getObjGen());
        if (found == done.end())
            found = done.emplace(file.getObjGen(), compacted(pdf, file, budget)).first;
        if (found->second.isNull())
            continue;
        descriptor.removeKey("/FontFile");
        descriptor.replaceKey("/FontFile3", found->second);
    }
}

} // namespace cpdf
