#pragma once

#include "limits.h"

#include <qpdf/Pipeline.hh>

#include <new>
#include <stdexcept>
#include <string>

namespace cpdf
{

// Collects decoded stream data, refusing more than the content limit.
class ContentCollector : public Pipeline
{
public:
    explicit ContentCollector(std::string& data)
        : Pipeline("content collector", nullptr), m_data(data)
    {
    }
    void write(unsigned char const* bytes, std::size_t length) override
    {
        if (m_data.size() + length > limits::contentBytes) {
            m_overflow = true;
            // The library turns this into a failed read; overflowed() says why.
            throw std::length_error("content too large");
        }
        try {
            m_data.append(reinterpret_cast<const char*>(bytes), length);
        } catch (const std::bad_alloc&) {
            m_outOfMemory = true;
            throw;
        }
    }
    void finish() override {}
    bool overflowed() const { return m_overflow; }
    bool outOfMemory() const { return m_outOfMemory; }

private:
    std::string& m_data;
    bool m_overflow = false;
    bool m_outOfMemory = false;
};

} // namespace cpdf
