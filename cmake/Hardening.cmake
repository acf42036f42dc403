# The hardening Debian's dpkg-buildflags gives packages, for every build and
# every target below (the program, the PDF tool that parses untrusted files,
# and the libraries linked into them): a canary on every frame with arrays or
# addresses taken, checked variants of the libc string and memory calls,
# position-independent programs, and a relocation table made read-only once
# every symbol is bound at start.
# The package test reads the compile commands to see the flags on every object.
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
    # _FORTIFY_SOURCE works only on optimised code (and warns without it).
    # Set anew, so a compiler or CPPFLAGS with another level do not clash.
    set(optimised_by_flags 0)
    if(CMAKE_CXX_FLAGS MATCHES "(^| )-O[1-3sfz]")
        set(optimised_by_flags 1)
    endif()
    add_compile_options(
        "$<$<OR:$<CONFIG:Release,RelWithDebInfo,MinSizeRel>,${optimised_by_flags}>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
