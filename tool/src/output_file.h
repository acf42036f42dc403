#pragma once

#include <qpdf/Pipeline.hh>

#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace cpdf
{

// OUT written whole or not at all: a temporary file beside it, named
// ".cpdf-<host>-<pid>-XXXXXX.tmp" so that the program can clear it away after a
// killed run, and renamed over OUT (once flushed to the disk when it replaces
// a file). Everything is
// done relative to the output folder as opened first, so a folder moved or
// replaced (by a symbolic link, say) meanwhile is never written through: the
// result lands in that folder or nowhere, and the temporary file goes.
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
    // Empties the temporary file for writing it again from the start.
    void restart();
    // Flushes, gives the file the input's permission bits and, when it is to
    // replace a file, starts its sync to the disk; returns a new descriptor to
    // read it back from.
    int finish();
    // Renames the finished file over OUT, once on the disk if it replaces one.
    void commit();

private:
    std::string m_path;
    std::string m_folder;
    std::string m_name; // OUT's last component, inside the folder
    int m_folderFd = -1;
    mode_t m_mode;
    std::string m_temporary;
    int m_fd = -1;
    bool m_committed = false;
    std::thread m_sync; // the sync finish() started
    int m_syncError = 0;
    void waitForDisk();
    class FilePipeline;
    FilePipeline* m_pipeline = nullptr;
};

// Refuses with the reason a failed write of the output gives.
[[noreturn]] void refuseWrite(int error);

// Removes the temporary file, if any; safe in a signal handler.
void removeTemporaryFile();

} // namespace cpdf
