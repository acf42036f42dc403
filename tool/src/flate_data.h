#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class QPDFObjectHandle;
struct libdeflate_decompressor;

namespace cpdf
{

// Whether a stream's only filter is Flate without parameters, as nearly all
// content and font programs are: such data can be inflated without the
// library's pipelines.
bool isFlateOnly(QPDFObjectHandle dictionary);

// Inflates zlib data with libdeflate, several times faster than zlib. One per
// thread; it keeps its room from call to call.
class Inflater
{
public:
    Inflater();
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    enum class Result { Done, TooLarge, Failed };
    // The data inflated, at most limit bytes, in out until the next call.
    // Failed for data that is damaged or cut short (or when memory runs out
    // for the room): the caller then reads it another way, which may recover
    // part of it.
    Result inflate(std::string_view in, std::string_view& out, std::size_t limit);

private:
    libdeflate_decompressor* m_decompressor;
    std::unique_ptr<char[]> m_room;
    std::size_t m_capacity = 0;
};

} // namespace cpdf
