/*
 * Turns the invisible text of listed pages into visible black text. drawRuns splits each run into
 * pieces by whether winAnsiCode encodes a character, writes Helvetica pieces as one-byte codes and
 * the rest as two-byte CIDs from a shared EmbeddedFont, and sets each piece's text matrix so the
 * run spans its start and end points. EmbeddedFont reads the font file only when its first CID is
 * asked for; build then subsets it to the glyphs used and makes the Type0 font. All pages must be
 * drawn before build, which covers only CIDs given out by then.
 */
#include "scanned_text.h"

#include "harfbuzz_library.h"
#include "refusal.h"
#include "win_ansi.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#ifndef CPDF_SCANNED_TEXT_FONT
// Default font path, which a build can replace by defining the macro.
#define CPDF_SCANNED_TEXT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace cpdf
{

namespace
{

// drawRuns selects these with Tf and showScannedText uses them as /Font keys; drawRuns compares
// the pointers, so both must use these same arrays.
const char helveticaName[] = "/F1";
const char embeddedName[] = "/F2";

std::string number(double value)
{
    if (std::fabs(value) < 5e-5)
        return "0";
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string out = text;
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.')
        out.pop_back();
    return out;
}

// Writes the low bytes of value as two uppercase hex digits each, high byte first: 0x41 with 1
// byte gives 41, CID 5 with 2 bytes gives 0005.
void appendHex(std::string& out, unsigned value, int bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) {
        out += digits[(value >> (shift + 4)) & 0xF];
        out += digits[(value >> shift) & 0xF];
    }
}

// Each object given back through the library that made it.
template <typename T, auto HarfBuzz::*destroy> struct Deleter {
    // Calls the destroy function through the function table that harfBuzz() returns.
    void operator()(T* object) const { (harfBuzz().*destroy)(object); }
};
using Blob = std::unique_ptr<hb_blob_t, Deleter<hb_blob_t, &HarfBuzz::hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, Deleter<hb_face_t, &HarfBuzz::hb_face_destroy>>;
using HbFont = std::unique_ptr<hb_font_t, Deleter<hb_font_t, &HarfBuzz::hb_font_destroy>>;
using SubsetInput =
    std::unique_ptr<hb_subset_input_t,
                    Deleter<hb_subset_input_t, &HarfBuzz::hb_subset_input_destroy>>;
using SubsetPlan =
    std::unique_ptr<hb_subset_plan_t, Deleter<hb_subset_plan_t, &HarfBuzz::hb_subset_plan_destroy>>;

// The characters Helvetica cannot encode, in a subset of a font that has
// glyphs for most of them. Each character gets its own CID, from 1 up, so
// that the ToUnicode map names it even where the font lacks a glyph.
class EmbeddedFont
{
public:
    // The CID of the character, given on first use.
    unsigned cid(char32_t c)
    {
        load();
        // A new character gets the next CID, one more than the characters so far; a repeated one
        // gets its existing CID and adds nothing.
        const auto [at, added] = m_cids.emplace(c, unsigned(m_chars.size() + 1));
        if (added) {
            m_chars.push_back(c);
            hb_codepoint_t glyph = 0;
            // A character the font has no glyph for maps to glyph 0 but keeps its CID, so m_chars,
            // m_glyphs and the CIDs stay in step.
            if (!harfBuzz().hb_font_get_nominal_glyph(m_font.get(), c, &glyph))
                glyph = 0;
            m_glyphs.push_back(glyph);
        }
        return at->second;
    }
    // The advance at a size of 1.
    double width(char32_t c)
    {
        load();
        // Goes through cid(), so asking a width also gives the character its CID. With the scale
        // set to units per em the advance comes in font units: 1233 at 2048 units per em is about
        // 0.602.
        return double(harfBuzz().hb_font_get_glyph_h_advance(m_font.get(), m_glyphs[cid(c) - 1])) /
               m_unitsPerEm;
    }
    bool used() const { return !m_chars.empty(); }
    QPDFObjectHandle build(QPDF& pdf);

private:
    void load();

    Blob m_blob;
    Face m_face;
    HbFont m_font;
    double m_unitsPerEm = 1000;
    std::map<char32_t, unsigned> m_cids;
    std::vector<char32_t> m_chars;
    std::vector<hb_codepoint_t> m_glyphs;
};

void EmbeddedFont::load()
{
    if (m_font)
        return;
    // Only cid and width call load, and drawRuns calls them only for characters outside WinAnsi,
    // so WinAnsi text alone never needs the font file.
    m_blob.reset(harfBuzz().hb_blob_create_from_file_or_fail(CPDF_SCANNED_TEXT_FONT));
    if (m_blob)
        m_face.reset(harfBuzz().hb_face_create(m_blob.get(), 0));
    // A missing file, a face that cannot be made, or one with no glyphs all end in the same
    // Refusal.
    if (!m_face || harfBuzz().hb_face_get_glyph_count(m_face.get()) == 0)
        throw Refusal(std::string("The font that shows scanned text cannot be read (") +
                      CPDF_SCANNED_TEXT_FONT + ").");
    m_font.reset(harfBuzz().hb_font_create(m_face.get()));
    m_unitsPerEm = harfBuzz().hb_face_get_upem(m_face.get());
    harfBuzz().hb_font_set_scale(m_font.get(), int(m_unitsPerEm), int(m_unitsPerEm));
}

// Four hex digits within the Basic Multilingual Plane; above it a surrogate pair: U+1F600 gives v
// = 0xF600, high 0xD800 + 0x3D and low 0xDC00 + 0x200, written D83DDE00.
std::string utf16Hex(char32_t c)
{
    std::string out;
    if (c >= 0x10000) {
        const char32_t v = c - 0x10000;
        appendHex(out, 0xD800 + (v >> 10), 2);
        appendHex(out, 0xDC00 + (v & 0x3FF), 2);
    } else {
        appendHex(out, unsigned(c), 2);
    }
    return out;
}

QPDFObjectHandle EmbeddedFont::build(QPDF& pdf)
{
    SubsetInput input(harfBuzz().hb_subset_input_create_or_fail());
    if (!input)
        throw std::bad_alloc();
    // The set takes the original glyph IDs, glyph 0 included for characters the font lacks.
    hb_set_t* glyphs = harfBuzz().hb_subset_input_glyph_set(input.get());
    for (const hb_codepoint_t glyph : m_glyphs)
        harfBuzz().hb_set_add(glyphs, glyph);
    // A PDF reader needs the outlines and metrics alone.
    hb_set_t* dropped = harfBuzz().hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* tag : {"GSUB", "GPOS", "GDEF", "kern", "BASE", "MATH", "JSTF", "FFTM"})
        harfBuzz().hb_set_add(dropped, harfBuzz().hb_tag_from_string(tag, 4));
    // The font's names, copyright and licence notice travel with every copy.
    hb_set_t* names = harfBuzz().hb_subset_input_set(input.get(), HB_SUBSET_SETS_NAME_ID);
    for (const hb_codepoint_t id : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 13u, 14u})
        harfBuzz().hb_set_add(names, id);
    harfBuzz().hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NO_HINTING);
    SubsetPlan plan(harfBuzz().hb_subset_plan_create_or_fail(m_face.get(), input.get()));
    if (!plan)
        throw Refusal("The font that shows scanned text could not be subset.");
    // The map belongs to the plan, which lives until build returns and so outlasts the loop that
    // reads it.
    const hb_map_t* newGlyphs = harfBuzz().hb_subset_plan_old_to_new_glyph_mapping(plan.get());
    Face subset(harfBuzz().hb_subset_plan_execute_or_fail(plan.get()));
    if (!subset)
        throw Refusal("The font that shows scanned text could not be subset.");
    Blob file(harfBuzz().hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    // data points into the blob, which stays alive until it is copied into the font program
    // stream.
    const char* data = harfBuzz().hb_blob_get_data(file.get(), &length);

    // A tag of six capitals, from the characters: the subset's own name.
    unsigned long hash = 5381;
    for (const char32_t c : m_chars)
        hash = hash * 33 + c;
    std::string name = "/";
    // Six base-26 digits from the low end of the hash, so the same characters in the same CID
    // order give the same tag.
    for (int i = 0; i < 6; ++i, hash /= 26)
        name += char('A' + hash % 26);
    name += "+DejaVuSans";

    // Two bytes per CID starting at CID 0: these first two map CID 0 to glyph 0, then CID n's
    // glyph sits at bytes 2n and 2n+1.
    std::string cidToGid(2, '\0');
    // One W entry, 1 [w1 w2 ...], giving consecutive widths from CID 1 in the order the loop
    // appends them.
    std::string widths = "[1 [";
    std::string toUnicode = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 "
                            ">> def\n/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    hb_glyph_extents_t box{};
    int left = 0, bottom = 0, right = 0, top = 0;
    for (std::size_t i = 0; i < m_chars.size(); ++i) {
        const hb_codepoint_t old = m_glyphs[i];
        const hb_codepoint_t mapped = harfBuzz().hb_map_get(newGlyphs, old);
        // A glyph the subset plan did not keep becomes glyph 0.
        const unsigned glyph = mapped == HB_MAP_VALUE_INVALID ? 0 : unsigned(mapped);
        cidToGid += char(glyph >> 8);
        cidToGid += char(glyph & 0xFF);
        // Widths in thousandths of an em, rounded: 1233 units at 2048 per em gives 602.
        widths += number(std::round(harfBuzz().hb_font_get_glyph_h_advance(m_font.get(), old) * 1000.0 /
                                    m_unitsPerEm)) +
                  ' ';
        // The bfchar entries go in blocks of at most 100, each opened with its count: 250
        // characters give blocks of 100, 100 and 50.
        if (i % 100 == 0)
            toUnicode +=
                std::to_string(std::min<std::size_t>(100, m_chars.size() - i)) + " beginbfchar\n";
        toUnicode += '<';
        appendHex(toUnicode, unsigned(i + 1), 2);
        toUnicode += "> <" + utf16Hex(m_chars[i]) + ">\n";
        if (i % 100 == 99 || i + 1 == m_chars.size())
            toUnicode += "endbfchar\n";
        // The box joins all glyph extents and starts at 0, so it always holds the origin; in
        // HarfBuzz y_bearing is the top and height is negative, so their sum is the bottom.
        if (harfBuzz().hb_font_get_glyph_extents(m_font.get(), old, &box)) {
            left = std::min(left, box.x_bearing);
            right = std::max(right, box.x_bearing + box.width);
            top = std::max(top, box.y_bearing);
            bottom = std::min(bottom, box.y_bearing + box.height);
        }
    }
    // Turns the last space into the inner array's closing bracket; this needs at least one
    // character, and showScannedText calls build only when the font was used.
    widths.back() = ']';
    widths += ']';
    toUnicode += "endcmap\nCMapName currentdict /CIDInit defineresource pop\nend\nend\n";

    hb_font_extents_t extents{};
    harfBuzz().hb_font_get_h_extents(m_font.get(), &extents);
    // Font units to thousandths of an em, the scale the descriptor's numbers use.
    const auto units = [this](double v) { return number(std::round(v * 1000.0 / m_unitsPerEm)); };

    QPDFObjectHandle program =
        QPDFObjectHandle::newStream(&pdf, std::string(data, std::size_t(length)));
    program.getDict().replaceKey("/Length1", QPDFObjectHandle::newInteger(length));
    // Flags 32 marks the font nonsymbolic; the ascender also stands as the cap height.
    QPDFObjectHandle descriptor = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /FontDescriptor /FontName " + name + " /Flags 32 /FontBBox [" + units(left) +
        ' ' + units(bottom) + ' ' + units(right) + ' ' + units(top) + "] /ItalicAngle 0 /Ascent " +
        units(extents.ascender) + " /Descent " + units(extents.descender) + " /CapHeight " +
        units(extents.ascender) + " /StemV 80 >>"));
    descriptor.replaceKey("/FontFile2", program);
    QPDFObjectHandle cidFont = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /DW 1000 /W " +
        widths + " >>"));
    cidFont.replaceKey("/FontDescriptor", descriptor);
    // The subset renumbers glyphs, so this map takes each CID to its new glyph ID.
    cidFont.replaceKey("/CIDToGIDMap", QPDFObjectHandle::newStream(&pdf, cidToGid));
    // Identity-H makes each two-byte code in the content the CID that EmbeddedFont::cid gave.
    QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding /Identity-H >>"));
    font.replaceKey("/DescendantFonts", QPDFObjectHandle::newArray({cidFont}));
    font.replaceKey("/ToUnicode", QPDFObjectHandle::newStream(&pdf, toUnicode));
    return font;
}

// A stretch of a run in one font.
struct Piece {
    bool embedded = false;
    std::string codes; // hex
    double width = 0;  // at a size of 1
};

// The drawing of one page's runs; notes which fonts it used.
std::string drawRuns(const std::vector<TextRun>& runs, EmbeddedFont& embedded, bool& usedHelvetica,
                     bool& usedEmbedded)
{
    // q and Q keep the black fill set by 0 g inside this text.
    std::string content = "q\n0 g\nBT\n";
    // The font last selected, kept across all runs of the page, so Tf is written only when it
    // changes.
    const char* current = nullptr;
    for (const TextRun& run : runs) {
        std::vector<Piece> pieces;
        bool ink = false;
        for (char32_t c : run.text) {
            // Tabs and line breaks become spaces; other C0 and C1 control characters are dropped.
            if (c == U'\t' || c == U'\n' || c == U'\r')
                c = U' ';
            if (c < 0x20 || (c >= 0x7F && c < 0xA0))
                continue;
            // A run of only spaces and no-break spaces draws nothing.
            ink = ink || (c != U' ' && c != 0xA0);
            const int code = winAnsiCode(c);
            const bool inEmbedded = code < 0;
            // A new piece starts whenever the font switches: ab漢c becomes Helvetica ab, embedded
            // 漢, Helvetica c.
            if (pieces.empty() || pieces.back().embedded != inEmbedded)
                pieces.push_back({inEmbedded, {}, 0});
            Piece& piece = pieces.back();
            if (inEmbedded) {
                appendHex(piece.codes, embedded.cid(c), 2);
                piece.width += embedded.width(c);
            } else {
                appendHex(piece.codes, unsigned(code), 1);
                // helveticaWidths starts at code 32.
                piece.width += helveticaWidths[code - 32] / 1000.0;
            }
        }
        double total = 0;
        for (const Piece& piece : pieces)
            total += piece.width;
        const double em = std::hypot(run.upX, run.upY);
        // A run is skipped when it has no ink, no width, or an up vector of zero length.
        if (!ink || total <= 0 || em <= 0)
            continue;
        double dx = run.x1 - run.x0;
        double dy = run.y1 - run.y0;
        // A run whose font gave no widths: its own width at this font's.
        if (std::hypot(dx, dy) < 1e-3 * em) {
            // The baseline is the up vector turned a quarter clockwise, scaled by the run's width
            // in ems: up (0, 12) and a total of 3 gives (36, 0).
            dx = run.upY * total;
            dy = -run.upX * total;
        }
        double done = 0;
        for (const Piece& piece : pieces) {
            const char* name = piece.embedded ? embeddedName : helveticaName;
            if (name != current) {
                content += std::string(name) + " 1 Tf\n";
                current = name;
            }
            (piece.embedded ? usedEmbedded : usedHelvetica) = true;
            // With font size 1 the matrix maps a unit of width along the baseline and the up
            // vector upward; each piece starts the fraction done/total along the run. A run from
            // (100, 700) to (160, 700) with up (0, 12) and pieces 2 and 3 wide gives 12 0 0 12 100
            // 700, then 12 0 0 12 124 700.
            content += number(dx / total) + ' ' + number(dy / total) + ' ' + number(run.upX) + ' ' +
                       number(run.upY) + ' ' + number(run.x0 + dx * done / total) + ' ' +
                       number(run.y0 + dy * done / total) + " Tm <" + piece.codes + "> Tj\n";
            done += piece.width;
        }
    }
    content += "ET\nQ\n";
    return content;
}

} // namespace

void showScannedText(QPDF& pdf, const ImageOnlyPages& found)
{
    if (found.invisibleText.empty())
        return;
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    EmbeddedFont embedded;
    struct Drawn {
        QPDFObjectHandle page;
        std::string content;
        bool helvetica = false;
        bool embedded = false;
    };
    std::vector<Drawn> drawn;
    for (const auto& [index, runs] : found.invisibleText) {
        // Indexes count the pages getAllPages returns; one past the last page is skipped.
        if (index >= pages.size())
            continue;
        Drawn page;
        page.page = pages[index].getObjectHandle();
        // One EmbeddedFont serves every page, so all pages share one subset and one CID numbering.
        page.content = drawRuns(runs, embedded, page.helvetica, page.embedded);
        // Pages whose runs drew nothing are left untouched.
        if (page.helvetica || page.embedded)
            drawn.push_back(std::move(page));
    }
    QPDFObjectHandle helvetica;
    // Built only after every page is drawn, since it covers just the characters given CIDs so far.
    QPDFObjectHandle type0 = embedded.used() ? embedded.build(pdf) : QPDFObjectHandle();
    for (Drawn& page : drawn) {
        QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
        if (page.helvetica) {
            // One Helvetica object, made on first need and shared by all pages.
            if (!helvetica.isInitialized())
                helvetica = pdf.makeIndirectObject(
                    QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                                            "/Encoding /WinAnsiEncoding >>"));
            fonts.replaceKey(helveticaName, helvetica);
        }
        if (page.embedded)
            fonts.replaceKey(embeddedName, type0);
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/Font", fonts);
        page.page.replaceKey("/Resources", resources);
        page.page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, page.content));
    }
}

} // namespace cpdf
