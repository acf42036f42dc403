/*
 * Loads the HarfBuzz subsetter with dlopen on the first call to harfBuzz, and fills a HarfBuzz
 * table with every function in the list, each looked up by dlsym. A library that cannot be loaded,
 * or a single missing symbol, becomes a Refusal that gives the reason.
 */
#include "harfbuzz_library.h"

#include "refusal.h"

#include <dlfcn.h>
#include <string>

namespace cpdf
{

namespace
{

HarfBuzz load()
{
    // RTLD_NOW resolves every symbol at load, so a broken library fails here and not at a later
    // call; RTLD_LOCAL keeps its symbols out of the global scope.
    void* library = ::dlopen("libharfbuzz-subset.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = ::dlerror();
        throw Refusal(std::string("The library that subsets fonts for scanned text cannot be "
                                  "loaded (") +
                      (why != nullptr ? why : "libharfbuzz-subset.so.0") + ").");
    }
    HarfBuzz functions;
    // Symbols of libharfbuzz, which the subsetter depends on, are found
    // through its handle too.
#define CPDF_HARFBUZZ_LOOKUP(name)                                                                \
    functions.name = reinterpret_cast<decltype(functions.name)>(::dlsym(library, #name));         \
    if (functions.name == nullptr)                                                                \
        throw Refusal("The library that subsets fonts for scanned text lacks " #name ".");
    CPDF_HARFBUZZ_FUNCTIONS(CPDF_HARFBUZZ_LOOKUP)
#undef CPDF_HARFBUZZ_LOOKUP
    return functions;
}

} // namespace

const HarfBuzz& harfBuzz()
{
    // A function-local static is initialised once, even across threads; if load throws,
    // initialisation is not complete and the next call tries again.
    static const HarfBuzz loaded = load();
    return loaded;
}

} // namespace cpdf
