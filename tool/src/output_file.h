#pragma once

#include <qpdf/Pipeline.hh>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace cpdf
{

// OUT written whole or not at all: a temporary file beside it, named
// ".cpdf-<pid>-XXXXXX.tmp" so that the program can clear it away after a
// killed run, and renamed over OUT once flushed to the disk.
class OutputFile
{
public:
    // Refuses an OUT that is the input, a folder, or anything but a regular
    // file (or a link to one), and an output folder that is not there.
    OutputFile(std::string path, const struct stat& input);
    ~OutputFile(); // removes the temporary file unless committed

    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the temporary file; what is written to pipeline() lands there.
    void open();
    Pipeline& pipeline();
    // Flushes, syncs, gives the file the input's permission bits and renames
    // it over OUT.
    void commit();

private:
    std::string m_path;
    std::string m_folder;
    mode_t m_mode;
    std::string m_temporary;
    int m_fd = -1;
    bool m_committed = false;
    class FilePipeline;
    FilePipeline* m_pipeline = nullptr;
};

// Refuses with the reason a failed write of the output gives.
[[noreturn]] void refuseWrite(int error);

// The temporary file's name, for removal from a signal handler.
const char* temporaryFileForCleanup();

} // namespace cpdf
