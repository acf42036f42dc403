/*
 * Converts a Type 1 font program into a bare CFF font, or gives no result when the font can't be
 * expressed that way. compactType1Font parses the program, puts the glyphs in CFF order, turns
 * each glyph program into a charstring through the glyph converter, then builds the charset,
 * encoding, CharStrings index and Private dictionary with the helpers above it. The top dictionary
 * is built twice: once with zero offsets only to learn its size, then with the real offsets. That
 * works because appendOffset always writes five bytes. A NotConvertible thrown inside either try
 * block ends in std::nullopt.
 */
#include "cff_font.h"

#include "cff_tables.h"
#include "type1_font.h"
#include "type2_charstring.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace cpdf
{

namespace
{

using type1::NotConvertible;

// Values that fit in 16 bits go through the small-integer writer; other 32-bit values take byte 29
// and four big-endian bytes, so 70000 becomes 29, 0x00, 0x01, 0x11, 0x70. Anything wider throws
// NotConvertible.
void appendDictInteger(std::string& out, long long v)
{
    if (v >= -32768 && v <= 32767) {
        type1::appendSmallInteger(out, int(v));
    } else if (v >= INT32_MIN && v <= INT32_MAX) {
        // Going through int32_t keeps the two's-complement bytes of a negative value, so -40000 is
        // written as 0xFFFF63C0.
        const auto u = std::uint32_t(std::int32_t(v));
        out += char(29);
        out += char(u >> 24);
        out += char((u >> 16) & 0xff);
        out += char((u >> 8) & 0xff);
        out += char(u & 0xff);
    } else {
        throw NotConvertible("number out of range");
    }
}

// An offset in the fixed five-byte form, so that the dictionary holding it
// has its size before the offsets are known.
void appendOffset(std::string& out, std::size_t offset)
{
    // Only the low 32 bits of the offset are written.
    const auto u = std::uint32_t(offset);
    out += char(29);
    out += char(u >> 24);
    out += char((u >> 16) & 0xff);
    out += char((u >> 8) & 0xff);
    out += char(u & 0xff);
}

// Whole numbers within 32-bit range go out as integers. Anything else, such as 0.5, is written as
// a real operand: byte 30, then its decimal text as packed nibbles. NaN and infinities throw.
void appendDictNumber(std::string& out, double value)
{
    if (!std::isfinite(value))
        throw NotConvertible("number out of range");
    // -2147483648 is whole but fails the fabs test, so it takes the real form.
    if (value == std::floor(value) && std::fabs(value) <= 2147483647.0) {
        appendDictInteger(out, static_cast<long long>(value));
        return;
    }
    // The shortest decimal that reads back as the same number, in nibbles.
    char text[32];
    // Precision climbs until the text reads back exactly; 17 digits always round-trip a double, so
    // the loop ends there at the latest. 0.5, for example, stops at precision 1 with "0.5".
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    // Digits keep their value, '.' is 0xa, '-' is 0xe, e is 0xb and e- is 0xc. A '+' after e is
    // skipped. "-2.5e-05" becomes e 2 a 5 c 0 5.
    std::vector<int> nibbles;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c >= '0' && *c <= '9') {
            nibbles.push_back(*c - '0');
        } else if (*c == '.') {
            nibbles.push_back(0xa);
        } else if (*c == '-') {
            nibbles.push_back(0xe);
        } else if (*c == 'e' || *c == 'E') {
            if (c[1] == '-') {
                nibbles.push_back(0xc);
                ++c;
            } else {
                nibbles.push_back(0xb);
                if (c[1] == '+')
                    ++c;
            }
        }
    }
    // The 0xf ends the number, and a second 0xf pads an odd count to a whole byte: 1.5 (1 a 5 f)
    // needs no pad, while 0.25 (0 a 2 5 f) gets one.
    nibbles.push_back(0xf);
    if (nibbles.size() % 2 != 0)
        nibbles.push_back(0xf);
    out += char(30);
    for (std::size_t i = 0; i < nibbles.size(); i += 2)
        out += char((nibbles[i] << 4) | nibbles[i + 1]);
}

// Two-byte operators are kept as 0x0c00 plus their second byte, so FontMatrix 0x0c07 is written as
// 12, 7.
void appendOperator(std::string& out, int code)
{
    if (code > 0xff)
        out += char(code >> 8);
    out += char(code & 0xff);
}

// Builds an INDEX: a two-byte count, then, if there are items, the offset size, count+1 offsets
// starting at 1, and the items. The offset size is the fewest bytes that hold the last offset (1
// plus all item lengths); three 100-byte items end at 301 and need two-byte offsets. An empty list
// is just two zero bytes.
std::string index(const std::vector<std::string>& items)
{
    std::string out;
    out += char(items.size() >> 8);
    out += char(items.size() & 0xff);
    if (items.empty())
        return out;
    std::size_t total = 1;
    for (const std::string& item : items)
        total += item.size();
    const int offSize = total <= 0xff ? 1 : total <= 0xffff ? 2 : total <= 0xffffff ? 3 : 4;
    out += char(offSize);
    std::size_t offset = 1;
    const auto appendOffsetOf = [&](std::size_t value) {
        for (int shift = (offSize - 1) * 8; shift >= 0; shift -= 8)
            out += char((value >> shift) & 0xff);
    };
    appendOffsetOf(offset);
    for (const std::string& item : items) {
        offset += item.size();
        appendOffsetOf(offset);
    }
    for (const std::string& item : items)
        out += item;
    return out;
}

// The CharStrings index: each glyph's program, its width in front unless it
// is the default one. programs holds them one after another, ends where
// each ends.
std::string charStringsIndex(const std::string& programs, const std::vector<std::size_t>& ends,
                             const std::vector<double>& widths, double defaultWidth)
{
    // The width prefixes are sized first, because the offset size depends on the total length
    // including them. A width equal to the default gets no prefix. Any other is stored as its
    // difference from the default, which privateDict also writes as the nominal width when it is
    // not zero.
    std::vector<std::string> prefixes(ends.size());
    std::size_t total = 1 + programs.size();
    for (std::size_t i = 0; i < ends.size(); ++i) {
        if (widths[i] != defaultWidth) {
            type1::appendType2Number(prefixes[i], widths[i] - defaultWidth);
            total += prefixes[i].size();
        }
    }
    const int offSize = total <= 0xff ? 1 : total <= 0xffff ? 2 : total <= 0xffffff ? 3 : 4;
    std::string out;
    out.reserve(3 + (ends.size() + 1) * std::size_t(offSize) + total);
    out += char(ends.size() >> 8);
    out += char(ends.size() & 0xff);
    if (ends.empty())
        return out;
    out += char(offSize);
    const auto appendOffsetOf = [&](std::size_t value) {
        for (int shift = (offSize - 1) * 8; shift >= 0; shift -= 8)
            out += char((value >> shift) & 0xff);
    };
    std::size_t offset = 1;
    appendOffsetOf(offset);
    for (std::size_t i = 0; i < ends.size(); ++i) {
        // A glyph's length is its prefix plus the bytes from the previous end to its own. Ends 10
        // and 25 with a 2-byte prefix on the second give offsets 1, 11, 28.
        offset += prefixes[i].size() + ends[i] - (i == 0 ? 0 : ends[i - 1]);
        appendOffsetOf(offset);
    }
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const std::size_t start = i == 0 ? 0 : ends[i - 1];
        out += prefixes[i];
        out.append(programs, start, ends[i] - start);
    }
    return out;
}

// Glyph names by string number: the standard strings, then the font's own.
class Strings
{
public:
    // A name in the standard table gets its index there. Any other name gets the next free number
    // after that table the first time it is seen, and the same number afterwards. As a result,
    // own() lists the new names in number order.
    int id(std::string_view name)
    {
        // The lookup of the standard table is built once, on the first call.
        static const std::map<std::string_view, int> standard = [] {
            std::map<std::string_view, int> ids;
            for (std::size_t i = 0; i < cff::standardStrings.size(); ++i)
                ids.emplace(cff::standardStrings[i], int(i));
            return ids;
        }();
        const auto known = standard.find(name);
        if (known != standard.end())
            return known->second;
        const auto found = m_ids.find(name);
        if (found != m_ids.end())
            return found->second;
        // 64999 is the last number given out; one more new name throws.
        const int id = int(cff::standardStrings.size() + m_own.size());
        if (id > 64999)
            throw NotConvertible("too many names");
        m_own.emplace_back(name);
        m_ids.emplace(std::string(name), id);
        return id;
    }
    const std::vector<std::string>& own() const { return m_own; }

private:
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, int, std::less<>> m_ids;
    std::vector<std::string> m_own;
};

// Dictionary operator codes. Values above 0xff are two-byte operators, 12 followed by the low
// byte.
enum : int {
    BlueValues = 6,
    OtherBlues = 7,
    FamilyBlues = 8,
    FamilyOtherBlues = 9,
    StdHW = 10,
    StdVW = 11,
    FontBBox = 5,
    Charset = 15,
    EncodingOffset = 16,
    CharStrings = 17,
    Private = 18,
    DefaultWidthX = 20,
    NominalWidthX = 21,
    FontMatrix = 0x0c07,
    BlueScale = 0x0c09,
    BlueShift = 0x0c0a,
    BlueFuzz = 0x0c0b,
    StemSnapH = 0x0c0c,
    StemSnapV = 0x0c0d,
    ForceBold = 0x0c0e,
    LanguageGroup = 0x0c11,
    ExpansionFactor = 0x0c12,
};

// Delta writes each value as its difference from the one before. Number and First both write only
// the first value.
struct HintEntry {
    std::string_view name;
    int code;
    enum { Number, Delta, First } form;
};
constexpr HintEntry hintEntries[] = {
    {"BlueValues", BlueValues, HintEntry::Delta},
    {"OtherBlues", OtherBlues, HintEntry::Delta},
    {"FamilyBlues", FamilyBlues, HintEntry::Delta},
    {"FamilyOtherBlues", FamilyOtherBlues, HintEntry::Delta},
    {"StdHW", StdHW, HintEntry::First},
    {"StdVW", StdVW, HintEntry::First},
    {"BlueScale", BlueScale, HintEntry::Number},
    {"BlueShift", BlueShift, HintEntry::Number},
    {"BlueFuzz", BlueFuzz, HintEntry::Number},
    {"StemSnapH", StemSnapH, HintEntry::Delta},
    {"StemSnapV", StemSnapV, HintEntry::Delta},
    {"ForceBold", ForceBold, HintEntry::Number},
    {"LanguageGroup", LanguageGroup, HintEntry::Number},
    {"ExpansionFactor", ExpansionFactor, HintEntry::Number},
};

// Writes the hints whose names appear in hintEntries, in the order font.hints yields them; unknown
// names and empty arrays are skipped. A Delta array such as BlueValues -15 0 700 715 is written as
// -15 15 700 15.
std::string privateDict(const type1::Font& font, double defaultWidth)
{
    std::string out;
    for (const auto& [name, values] : font.hints) {
        const auto entry = std::find_if(std::begin(hintEntries), std::end(hintEntries),
                                        [&](const HintEntry& e) { return e.name == name; });
        if (entry == std::end(hintEntries) || values.empty())
            continue;
        if (entry->form == HintEntry::Delta) {
            double previous = 0;
            for (const double value : values) {
                appendDictNumber(out, value - previous);
                previous = value;
            }
        } else {
            appendDictNumber(out, values.front());
        }
        appendOperator(out, entry->code);
    }
    // Default and nominal width are the same value, so glyphs of the default width carry no prefix
    // and the others carry their width minus it. When it is zero, both entries are left out.
    if (defaultWidth != 0) {
        appendDictNumber(out, defaultWidth);
        appendOperator(out, DefaultWidthX);
        appendDictNumber(out, defaultWidth);
        appendOperator(out, NominalWidthX);
    }
    return out;
}

} // namespace

// Returns std::nullopt if the font doesn't parse, its paint type isn't 0, it has no name, two
// glyphs share a name, there are more than 65535 glyphs, or there are more than 255 encoded or
// supplementary codes. budget is handed to the glyph converter.
std::optional<std::string> compactType1Font(std::string_view program, long& budget)
{
    std::optional<type1::Font> parsed = type1::parse(program);
    if (!parsed || parsed->paintType != 0 || parsed->name.empty())
        return std::nullopt;
    const type1::Font& font = *parsed;

    const std::size_t glyphCount = font.glyphCount();
    type1::GlyphIndex byName;
    for (std::size_t i = 0; i < glyphCount; ++i)
        byName.emplace(font.glyphName(i), i);
    if (byName.size() != glyphCount)
        return std::nullopt; // two glyphs of one name

    // The built-in encoding: code to glyph, for glyphs the font has.
    std::map<int, std::size_t> encoded;
    // With the standard encoding, each code whose standard name the font has is mapped. Otherwise
    // font.encoding is applied entry by entry, and an entry naming a missing glyph or .notdef
    // removes any earlier mapping of its code.
    if (font.standardEncoding) {
        for (int code = 0; code < 256; ++code) {
            const auto found = byName.find(cff::standardEncoding[std::size_t(code)]);
            if (found != byName.end() && found->first != ".notdef")
                encoded[code] = found->second;
        }
    } else {
        for (const auto& [code, name] : font.encoding) {
            const auto found = byName.find(name);
            if (found != byName.end() && name != ".notdef")
                encoded[code] = found->second;
            else
                encoded.erase(code);
        }
    }

    // Glyph order: .notdef, the encoded glyphs by their first code, the rest.
    std::vector<std::size_t> order;
    // Without a .notdef, SIZE_MAX holds glyph 0, which later becomes a lone endchar of width 0.
    // encoded runs in ascending code order, so a glyph with codes 65 and 97 is placed at 65, and
    // 97 becomes a supplement.
    std::vector<bool> placed(glyphCount, false);
    const auto notdef = byName.find(".notdef");
    if (notdef != byName.end()) {
        order.push_back(notdef->second);
        placed[notdef->second] = true;
    } else {
        order.push_back(SIZE_MAX); // an empty one
    }
    std::vector<int> codes; // first code of the glyphs 1..codes.size()
    std::vector<std::pair<int, std::size_t>> supplements; // more codes for a glyph
    for (const auto& [code, glyph] : encoded) {
        if (placed[glyph]) {
            supplements.emplace_back(code, glyph);
            continue;
        }
        placed[glyph] = true;
        order.push_back(glyph);
        codes.push_back(code);
    }
    for (std::size_t glyph = 0; glyph < glyphCount; ++glyph) {
        if (!placed[glyph])
            order.push_back(glyph);
    }
    // The CharStrings index count has only two bytes.
    if (order.size() > 65535)
        return std::nullopt;

    // The glyph programs one after another, without their widths.
    std::string programs;
    programs.reserve(font.glyphProgramBytes());
    std::vector<std::size_t> ends;
    std::vector<double> widths;
    ends.reserve(order.size());
    widths.reserve(order.size());
    // ends and widths grow in step with order, so entry i belongs to glyph i of the CFF font, and
    // ends[i] is the length of programs after it.
    try {
        type1::GlyphConverter converter(font, byName, budget);
        for (const std::size_t glyph : order) {
            if (glyph == SIZE_MAX) {
                programs += char(14); // endchar
                widths.push_back(0);
            } else {
                widths.push_back(converter.convert(glyph, programs));
            }
            ends.push_back(programs.size());
        }
    } catch (const NotConvertible&) {
        return std::nullopt;
    }

    // The width most glyphs have is written once.
    std::map<double, std::size_t> widthCounts;
    for (const double width : widths)
        ++widthCounts[width];
    double defaultWidth = 0;
    std::size_t most = 0;
    for (const auto& [width, count] : widthCounts) {
        if (count > most) {
            most = count;
            defaultWidth = width;
        }
    }

    Strings strings;
    // Lists a two-byte string number for every glyph after glyph 0, in glyph order. This also
    // fills strings before its index is built below.
    std::string charset(1, '\0'); // format 0
    for (std::size_t gid = 1; gid < order.size(); ++gid) {
        const int sid = strings.id(font.glyphName(order[gid]));
        charset += char(sid >> 8);
        charset += char(sid & 0xff);
    }
    // Format 0 keeps each count in a single byte.
    if (codes.size() > 255 || supplements.size() > 255)
        return std::nullopt;
    std::string encoding;
    // The high bit of the format byte says supplements follow. codes[i] is the code of glyph i+1,
    // and each supplement pairs a code with the string number of its glyph's name.
    encoding += char(supplements.empty() ? 0 : 0x80); // format 0
    encoding += char(codes.size());
    for (const int code : codes)
        encoding += char(code);
    if (!supplements.empty()) {
        encoding += char(supplements.size());
        for (const auto& [code, glyph] : supplements) {
            const int sid = strings.id(font.glyphName(glyph));
            encoding += char(code);
            encoding += char(sid >> 8);
            encoding += char(sid & 0xff);
        }
    }

    try {
        const std::string charStrings = charStringsIndex(programs, ends, widths, defaultWidth);
        const std::string privateData = privateDict(font, defaultWidth);

        // The top dictionary, its offsets filled in once the layout is known.
        const auto topDict = [&](std::size_t charsetAt, std::size_t encodingAt,
                                 std::size_t charStringsAt, std::size_t privateAt) {
            std::string dict;
            if (font.bbox != std::array<double, 4>{0, 0, 0, 0}) {
                for (const double value : font.bbox)
                    appendDictNumber(dict, value);
                appendOperator(dict, FontBBox);
            }
            if (font.matrix != std::array<double, 6>{0.001, 0, 0, 0.001, 0, 0}) {
                for (const double value : font.matrix)
                    appendDictNumber(dict, value);
                appendOperator(dict, FontMatrix);
            }
            appendOffset(dict, charsetAt);
            appendOperator(dict, Charset);
            appendOffset(dict, encodingAt);
            appendOperator(dict, EncodingOffset);
            appendOffset(dict, charStringsAt);
            appendOperator(dict, CharStrings);
            appendDictInteger(dict, static_cast<long long>(privateData.size()));
            appendOffset(dict, privateAt);
            appendOperator(dict, Private);
            return dict;
        };
        const std::string header("\x01\x00\x04\x04", 4);
        const std::string names = index({font.name});
        const std::string ownStrings = index(strings.own());
        const std::string globalSubrs = index({});
        // The first top dictionary, with zero offsets, only measures the size. Every offset takes
        // five bytes and the Private size doesn't depend on the offsets, so the real dictionary is
        // just as long and the offsets computed from this size hold.
        const std::size_t topSize = index({topDict(0, 0, 0, 0)}).size();
        // Each table starts where the one before it ends, in the order they are joined below.
        const std::size_t charsetAt =
            header.size() + names.size() + topSize + ownStrings.size() + globalSubrs.size();
        const std::size_t encodingAt = charsetAt + charset.size();
        const std::size_t charStringsAt = encodingAt + encoding.size();
        const std::size_t privateAt = charStringsAt + charStrings.size();
        std::string cff = header + names +
                          index({topDict(charsetAt, encodingAt, charStringsAt, privateAt)}) +
                          ownStrings + globalSubrs + charset + encoding + charStrings + privateData;
        return cff;
    } catch (const NotConvertible&) {
        return std::nullopt;
    }
}

} // namespace cpdf
