// Stands in for a tool that takes ever more memory: allocates and touches
// the number of megabytes given, then exits 0 without writing anything.
#include <cstdlib>
#include <vector>

int main(int argc, char* argv[])
{
    const unsigned long megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 2048;
    std::vector<std::vector<char>> blocks;
    for (unsigned long i = 0; i < megabytes; ++i)
        blocks.emplace_back(std::size_t(1) << 20, 'x');
    return 0;
}
