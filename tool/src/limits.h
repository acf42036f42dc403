#pragma once

#include <cstddef>

// Bounds that keep crafted files from running the tool out of time or memory.
// Each lies far beyond what real documents need (see README.md).
namespace cpdf::limits
{

// Decoded bytes of one content stream (a page's, a form's, a pattern's).
inline constexpr std::size_t contentBytes = std::size_t(512) << 20;
// Decoded bytes of all content read, summed over the whole file.
inline constexpr std::size_t totalContentBytes = std::size_t(4) << 30;
// Decoded bytes of one metadata stream or XFA packet.
inline constexpr std::size_t metadataBytes = std::size_t(64) << 20;
// Indirect objects in one file.
inline constexpr std::size_t objects = 2'000'000;
// Levels of nested arrays and dictionaries: the library's own parser limit,
// past which it drops the data (and the tool then refuses the file).
inline constexpr int nesting = 500;
// Levels of the page tree and of the form field tree.
inline constexpr int treeDepth = 256;
// Address space of the whole process, the backstop for all of the above. The
// library takes about 2.3 KB per object, so a file at the object limit fits.
inline constexpr std::size_t addressSpace = std::size_t(8) << 30;
// Processor time, in seconds.
inline constexpr unsigned cpuSeconds = 600;

} // namespace cpdf::limits
