/*
 * Declares a table of HarfBuzz function pointers that is filled at run time, so the tool calls
 * HarfBuzz through the table and not through linked symbols. CPDF_HARFBUZZ_FUNCTIONS is an X-macro
 * list of names. It is expanded twice: here into one pointer field per function, and in the loader
 * into one dlsym lookup per name. A name added to the list therefore gets both a field and a
 * lookup, and a name that the library lacks makes the load refuse. harfBuzz returns the one shared
 * table and loads it on first use.
 */
#pragma once

#include <hb-subset.h>
#include <hb.h>

namespace cpdf
{

// HarfBuzz and its subsetter, loaded the first time a copy needs a font
// embedded (scanned text beyond WinAnsi): every other run of the tool starts
// without them and the libraries they bring, a few milliseconds a file.
#define CPDF_HARFBUZZ_FUNCTIONS(X)                                                               \
    X(hb_blob_create_from_file_or_fail)                                                          \
    X(hb_blob_destroy)                                                                           \
    X(hb_blob_get_data)                                                                          \
    X(hb_face_create)                                                                            \
    X(hb_face_destroy)                                                                           \
    X(hb_face_get_glyph_count)                                                                   \
    X(hb_face_get_upem)                                                                          \
    X(hb_face_reference_blob)                                                                    \
    X(hb_font_create)                                                                            \
    X(hb_font_destroy)                                                                           \
    X(hb_font_get_glyph_extents)                                                                 \
    X(hb_font_get_glyph_h_advance)                                                               \
    X(hb_font_get_h_extents)                                                                     \
    X(hb_font_get_nominal_glyph)                                                                 \
    X(hb_font_set_scale)                                                                         \
    X(hb_map_get)                                                                                \
    X(hb_set_add)                                                                                \
    X(hb_subset_input_create_or_fail)                                                            \
    X(hb_subset_input_destroy)                                                                   \
    X(hb_subset_input_glyph_set)                                                                 \
    X(hb_subset_input_set)                                                                       \
    X(hb_subset_input_set_flags)                                                                 \
    X(hb_subset_plan_create_or_fail)                                                             \
    X(hb_subset_plan_destroy)                                                                    \
    X(hb_subset_plan_execute_or_fail)                                                            \
    X(hb_subset_plan_old_to_new_glyph_mapping)                                                   \
    X(hb_tag_from_string)

// Each field starts null and has exactly the pointer type of the function it is named after. Calls
// through the table are therefore checked against the declarations in hb.h and hb-subset.h, just
// as direct calls would be.
struct HarfBuzz {
// decltype(&::name) takes the type from the header declaration of the same name. A misspelt name
// in the list therefore fails to compile here, before any lookup is tried.
#define CPDF_HARFBUZZ_POINTER(name) decltype(&::name) name = nullptr;
    CPDF_HARFBUZZ_FUNCTIONS(CPDF_HARFBUZZ_POINTER)
#undef CPDF_HARFBUZZ_POINTER
};

// The loaded library; throws Refusal when it cannot be loaded.
const HarfBuzz& harfBuzz();

} // namespace cpdf
