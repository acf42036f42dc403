/*
 * Decides whether a stream can skip the library's filters, and inflates zlib data into a buffer
 * that the Inflater keeps and grows between calls. isFlateOnly accepts one FlateDecode filter,
 * bare or in a one-item array, with no parameters or an empty parameter dictionary. inflate first
 * guesses a size from the input, then doubles the room on each shortage until the limit is
 * reached.
 */
#include "flate_data.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <libdeflate.h>

#include <algorithm>
#include <new>

namespace cpdf
{

bool isFlateOnly(QPDFObjectHandle dictionary)
{
    QPDFObjectHandle filter = dictionary.getKey("/Filter");
    if (filter.isArray() && filter.getArrayNItems() == 1)
        filter = filter.getArrayItem(0);
    QPDFObjectHandle parms = dictionary.getKey("/DecodeParms");
    if (parms.isArray() && parms.getArrayNItems() == 1)
        parms = parms.getArrayItem(0);
    return filter.isNameAndEquals("/FlateDecode") &&
           (parms.isNull() || (parms.isDictionary() && parms.getKeys().empty()));
}

Inflater::Inflater() : m_decompressor(libdeflate_alloc_decompressor()) {}

Inflater::~Inflater()
{
    libdeflate_free_decompressor(m_decompressor);
}

Inflater::Result Inflater::inflate(std::string_view in, std::string_view& out, std::size_t limit)
{
    // A decompressor that could not be allocated in the constructor makes every call return
    // Failed.
    if (m_decompressor == nullptr)
        return Result::Failed;
    // The first guess is four times the input plus 4096, capped by limit: 10000 bytes in with a 1
    // MB limit starts at 44096.
    std::size_t size = std::min(limit, in.size() * 4 + 4096);
    for (;;) {
        if (size > m_capacity) {
            // Not zeroed first: the decoder writes what is read.
            m_room.reset(new (std::nothrow) char[size]);
            // The capacity drops to zero when allocation fails, so the next call allocates again
            // instead of using a null room.
            m_capacity = m_room ? size : 0;
            if (!m_room)
                return Result::Failed;
        }
        std::size_t used = 0;
        std::size_t inflated = 0;
        const libdeflate_result result = libdeflate_zlib_decompress_ex(
            m_decompressor, in.data(), in.size(), m_room.get(), size, &used, &inflated);
        // Bytes after the end of the data are ignored, as zlib ignores them.
        if (result == LIBDEFLATE_SUCCESS) {
            out = std::string_view(m_room.get(), inflated);
            return Result::Done;
        }
        if (result != LIBDEFLATE_INSUFFICIENT_SPACE)
            return Result::Failed;
        if (size >= limit)
            return Result::TooLarge;
        // Doubling stops at the limit: with limit 100000 and size 60000, the next try is 100000
        // rather than 120000, and one more shortage then returns TooLarge.
        size = size > limit / 2 ? limit : size * 2;
    }
}

} // namespace cpdf
