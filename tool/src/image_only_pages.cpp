/*
 * Finds the pages that draw a raster image and nothing else visible, and can also collect the text
 * those pages draw in invisible render modes, together with its position on the page. A Reader
 * that does not collect reads each page's joined content, following the graphics state, colours,
 * form XObjects and annotation appearances. It marks a page when an image was drawn but no
 * non-white shape, shading or painted text was. A second, collecting Reader rereads only the
 * marked pages. It tracks text matrices and fonts (widths, ToUnicode maps, Differences) to turn
 * each invisible show into a TextRun. Results are cached per content and resources, per form and
 * per font, and each Reader counts every decoded byte in its own Budget.
 */
#include "image_only_pages.h"

#include "content_filter.h"
#include "decoded_content.h"
#include "limits.h"
#include "refusal.h"
#include "win_ansi.h"

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFTokenizer.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <new>
#include <set>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

namespace cpdf
{

namespace
{

// A PDF transformation [a b c d e f] acting on row vectors: x' = a x + c y + e and y' = b x + d y
// + f. The default is the identity.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    // This matrix applied first, then m.
    Matrix then(const Matrix& m) const
    {
        // The product of this and m: a scale by 2 then a shift by (10, 0) gives a = 2 and e = 0*1
        // + 0*0 + 10 = 10, so the point (1, 0) lands at (12, 0).
        return {a * m.a + b * m.c, a * m.b + b * m.d,       c * m.a + d * m.c,
                c * m.b + d * m.d, e * m.a + f * m.c + m.e, e * m.b + f * m.d + m.f};
    }
    void apply(double x, double y, double& outX, double& outY) const
    {
        outX = x * a + y * c + e;
        outY = x * b + y * d + f;
    }
};

// A missing array, a wrong item count or any non-number item yields the identity, so a bad /Matrix
// is ignored rather than refused.
Matrix matrixOf(QPDFObjectHandle array)
{
    Matrix m;
    if (!array.isArray() || array.getArrayNItems() != 6)
        return m;
    double v[6];
    for (int i = 0; i < 6; ++i) {
        QPDFObjectHandle item = array.getArrayItem(i);
        if (!item.isNumber())
            return m;
        v[i] = item.getNumericValue();
    }
    return {v[0], v[1], v[2], v[3], v[4], v[5]};
}

// Colour spaces as far as telling white from other colours needs.
enum class Space { Gray, Rgb, Cmyk, Tint, Nothing, Other };

// A colour only as far as whether painting with it leaves the page white. A fresh state paints
// black in gray, hence white is false.
struct Colour {
    Space space = Space::Gray;
    bool white = false; // black at first
};

// What a font tells about its codes: their widths and their text.
struct Font {
    // Bytes per character code in a shown string: 1 for simple fonts and 2 for Type0 fonts.
    int codeBytes = 1;
    // Text-space units per width unit: 0.001 for widths given in thousandths, or the first
    // FontMatrix entry of a Type3 font.
    double glyphScale = 0.001;
    double defaultWidth = 0;
    // Widths by code (or by CID for Type0 fonts), in the font's own units; codes without an entry
    // take defaultWidth.
    std::unordered_map<unsigned, double> widths;
    // Text by code, from ToUnicode bfchar entries, bfrange arrays or /Differences glyph names; it
    // is looked up before ranges.
    std::unordered_map<unsigned, std::u32string> text;
    struct Range {
        unsigned low = 0, high = 0;
        std::u16string start; // the text of low; the last unit counts up
    };
    std::vector<Range> ranges;
    bool winAnsi = true; // codes without a mapping read as WinAnsi

    // Width before the font size is applied: code 65 with width 722 and scale 0.001 gives 0.722.
    double width(unsigned code) const
    {
        const auto at = widths.find(code);
        return (at == widths.end() ? defaultWidth : at->second) * glyphScale;
    }
    void appendText(unsigned code, std::u32string& out) const;
};

// Joins surrogate pairs: D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A lone
// surrogate passes through as a unit of its own.
std::u32string fromUtf16(const std::u16string& units)
{
    std::u32string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            text += char32_t(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            text += unit;
        }
    }
    return text;
}

// Looks in order at an exact entry, then the first range holding the code, then WinAnsi for
// one-byte codes when the font allows it; a code found nowhere adds nothing.
void Font::appendText(unsigned code, std::u32string& out) const
{
    const auto at = text.find(code);
    if (at != text.end()) {
        out += at->second;
        return;
    }
    for (const Range& range : ranges) {
        if (code < range.low || code > range.high || range.start.empty())
            continue;
        std::u16string units = range.start;
        // Only the last unit counts up: a range 0x20 to 0x7E starting at U+0020 gives code 0x41
        // the unit 0x20 + 0x21 = 0x41, which is A.
        units.back() = char16_t(units.back() + (code - range.low));
        out += fromUtf16(units);
        return;
    }
    if (winAnsi && codeBytes == 1) {
        if (const char32_t c = winAnsiChar(code))
            out += c;
    }
}

// The hex strings, arrays and words of a CMap: enough for its bf sections.
struct CMapToken {
    enum Kind { Hex, Open, Close, Word, Other } kind = Other;
    std::string value;
};

// Splits a CMap into tokens. Comments are skipped, << becomes Other, <...> becomes Hex holding the
// decoded bytes, [ and ] become Open and Close, and a (...) string becomes one Other. Any other
// run of characters up to a delimiter becomes a Word; white space, >, { and } are dropped.
std::vector<CMapToken> cmapTokens(const std::string& data)
{
    std::vector<CMapToken> tokens;
    std::size_t i = 0;
    while (i < data.size()) {
        const char c = data[i];
        if (c == '%') {
            while (i < data.size() && data[i] != '\n' && data[i] != '\r')
                ++i;
        } else if (c == '<' && i + 1 < data.size() && data[i + 1] == '<') {
            i += 2;
            tokens.push_back({CMapToken::Other, {}});
        } else if (c == '<') {
            // Other characters are skipped, an odd last digit gets a 0.
            const std::size_t end = std::min(data.find('>', i + 1), data.size());
            tokens.push_back({CMapToken::Hex, QUtil::hex_decode(data.substr(i + 1, end - i - 1))});
            i = end + 1;
        } else if (c == '[' || c == ']') {
            tokens.push_back({c == '[' ? CMapToken::Open : CMapToken::Close, {}});
            ++i;
        } else if (c == '(') {
            // Parentheses nest and backslashes escape the next byte; afterwards i is one past the
            // closing parenthesis, or past the end when the string never closes.
            int depth = 0;
            for (; i < data.size(); ++i) {
                if (data[i] == '\\')
                    ++i;
                else if (data[i] == '(')
                    ++depth;
                else if (data[i] == ')' && --depth == 0)
                    break;
            }
            ++i;
            tokens.push_back({CMapToken::Other, {}});
        } else if (std::isspace(static_cast<unsigned char>(c)) || c == '>' || c == '{' ||
                   c == '}') {
            ++i;
        } else {
            const std::size_t start = i;
            while (i < data.size() && !std::isspace(static_cast<unsigned char>(data[i])) &&
                   std::string_view("[]<>(){}/%").find(data[i]) == std::string_view::npos)
                ++i;
            // A character that stops a word at once, such as / or ), still advances i, so the loop
            // always moves on; names therefore come out as words without their slash.
            if (i == start)
                ++i;
            tokens.push_back({CMapToken::Word, data.substr(start, i - start)});
        }
    }
    return tokens;
}

// The big-endian value of up to four bytes: <0041> gives 0x41 and <0102> gives 258. An empty
// string gives 0.
unsigned codeOf(const std::string& bytes)
{
    unsigned code = 0;
    for (std::size_t i = 0; i < bytes.size() && i < 4; ++i)
        code = (code << 8) | static_cast<unsigned char>(bytes[i]);
    return code;
}

// Pairs bytes into big-endian UTF-16 units; an odd last byte is dropped.
std::u16string utf16Of(const std::string& bytes)
{
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += char16_t((static_cast<unsigned char>(bytes[i]) << 8) |
                          static_cast<unsigned char>(bytes[i + 1]));
    return units;
}

// Reads bfchar pairs of code and text into font.text, and bfrange triples into font.ranges, or
// into font.text one code at a time when the third item is an array. pending holds the hex tokens
// of the entry being read. Any word resets it and may switch the section, and a non-hex token
// inside bfchar drops a half-read pair.
void readToUnicode(const std::string& data, Font& font)
{
    const std::vector<CMapToken> tokens = cmapTokens(data);
    enum { None, Chars, Ranges } section = None;
    std::vector<const CMapToken*> pending;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const CMapToken& token = tokens[i];
        if (token.kind == CMapToken::Word) {
            if (token.value == "beginbfchar")
                section = Chars;
            else if (token.value == "beginbfrange")
                section = Ranges;
            else if (token.value == "endbfchar" || token.value == "endbfrange")
                section = None;
            pending.clear();
            continue;
        }
        if (section == None)
            continue;
        if (section == Chars) {
            if (token.kind != CMapToken::Hex) {
                pending.clear();
                continue;
            }
            pending.push_back(&token);
            if (pending.size() == 2) {
                font.text[codeOf(pending[0]->value)] = fromUtf16(utf16Of(pending[1]->value));
                pending.clear();
            }
            continue;
        }
        if (token.kind == CMapToken::Hex && pending.size() < 2) {
            pending.push_back(&token);
        } else if (token.kind == CMapToken::Hex && pending.size() == 2) {
            Font::Range range;
            range.low = codeOf(pending[0]->value);
            range.high = codeOf(pending[1]->value);
            range.start = utf16Of(token.value);
            // A range whose low code is above its high one is dropped.
            if (range.low <= range.high)
                font.ranges.push_back(std::move(range));
            pending.clear();
        } else if (token.kind == CMapToken::Open && pending.size() == 2) {
            // One text for each code of the range.
            unsigned code = codeOf(pending[0]->value);
            const unsigned high = codeOf(pending[1]->value);
            // Stops at the first token that is not hex, or once code passes high; the outer loop's
            // increment then steps over the token that stopped it, normally the closing ].
            for (++i; i < tokens.size() && tokens[i].kind == CMapToken::Hex && code <= high;
                 ++i, ++code)
                font.text[code] = fromUtf16(utf16Of(tokens[i].value));
            pending.clear();
        } else {
            pending.clear();
        }
    }
}

// Glyph names a simple font's /Differences may give, as far as they name
// their character plainly.
char32_t charOfGlyphName(const std::string& name)
{
    // Names keep their slash, so /A has two characters and gives A; only a letter or digit is
    // taken this way.
    if (name.size() == 2 && std::isalnum(static_cast<unsigned char>(name[1])))
        return char32_t(static_cast<unsigned char>(name[1]));
    // Reads 1 to 6 uppercase hex digits from the position given. An empty or longer tail, or any
    // other character, gives 0, which the caller takes as no character.
    const auto hex = [&](std::size_t from) -> char32_t {
        if (name.size() <= from || name.size() > from + 6)
            return 0;
        char32_t value = 0;
        for (std::size_t i = from; i < name.size(); ++i) {
            const char c = name[i];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return 0;
            value = value * 16 + char32_t(digit);
        }
        return value;
    };
    // /uni0041 gives 0x41. Longer names such as /u1F600 fall through to the next test and give
    // 0x1F600.
    if (name.rfind("/uni", 0) == 0 && name.size() == 8)
        return hex(4);
    if (name.rfind("/u", 0) == 0 && name.size() >= 6)
        return hex(2);
    if (name == "/space")
        return U' ';
    return 0;
}

// Counts decoded content over the whole file, as the removal does.
class Budget
{
public:
    // Adds to a running total for the whole file and throws Refusal once it passes
    // limits::totalContentBytes; the message gives the limit in MB by shifting 20 bits.
    void count(std::size_t bytes)
    {
        m_total += bytes;
        if (m_total > limits::totalContentBytes)
            throw Refusal("The PDF holds more than " +
                          std::to_string(limits::totalContentBytes >> 20) +
                          " MB of drawing instructions in all, more than the tool accepts.");
    }

private:
    std::size_t m_total = 0;
};

// The decoded data of the streams, joined; false when one does not decode.
bool decodeStreams(const std::vector<QPDFObjectHandle>& parts, std::string& data, Budget& budget)
{
    // Starts from empty; parts that are not streams are skipped, and a newline separates parts, so
    // a token cannot run from one part into the next.
    data.clear();
    for (QPDFObjectHandle part : parts) {
        if (!part.isStream())
            continue;
        if (!data.empty())
            data += '\n';
        const bool hasFilter = !part.getDict().getKey("/Filter").isNull();
        const StreamRead how = appendDecoded(part, data);
        budget.count(data.size());
        // One part that was not read, or that has a /Filter but did not come back filtered, makes
        // the whole content unreadable.
        if (!how.read || (hasFilter && !how.filtered))
            return false;
    }
    return true;
}

// What a content drew: a picture, and whether anything visible.
struct Seen {
    // Set by an image XObject or an inline image anywhere in the content, its forms or the
    // annotation appearances read.
    bool picture = false;
    // Set by a non-white fill or stroke, a shading, painted text or content that could not be
    // decoded.
    bool visible = false;
};

// What q saves and Q restores. The text matrices are not here: they live in the Reader and are
// reset at BT.
struct State {
    Matrix ctm;
    Colour fill, stroke;
    // The Tr value; modes 3 and 7 paint no glyphs.
    int renderMode = 0;
    double charSpacing = 0, wordSpacing = 0, scale = 1, leading = 0, rise = 0, size = 0;
    const Font* font = nullptr;
};

// One operand of a content operator, as far as the reading needs it.
struct Operand {
    // Other marks placeholders, such as a skipped dictionary or a boolean, so that counting
    // operands back from the operator still lines up.
    enum Kind { Number, Name, String, Array, Other } kind = Other;
    double number = 0;
    std::string value;          // a name or a string's bytes
    std::vector<Operand> items; // an array's numbers and strings
};

// Reads content streams operator by operator. A non-collecting reader stops at the first visible
// mark by throwing StopReading. A collecting reader reads to the end and gathers TextRuns. Its
// caches last as long as the reader, so one reader serves every page of a pass.
class Reader
{
public:
    explicit Reader(bool collect) : m_collect(collect) {}

    // What the page draws; runs gets its invisible text when collecting.
    Seen readPage(QPDFPageObjectHelper& page, std::vector<TextRun>* runs);

private:
    void readContent(const std::string& content, QPDFObjectHandle resources, State state,
                     Seen& seen, int depth);
    void drawXObject(const std::string& name, QPDFObjectHandle resources, const State& state,
                     Seen& seen, int depth);
    Seen readForm(QPDFObjectHandle form, QPDFObjectHandle callerResources, const State& state,
                  int depth);
    void readAnnotations(QPDFPageObjectHelper& page, Seen& seen);
    Space spaceOf(const std::string& name, QPDFObjectHandle resources);
    bool isWhite(const Colour& colour, const std::vector<Operand>& operands) const;
    const Font* fontOf(const std::string& name, QPDFObjectHandle resources);
    void loadFont(QPDFObjectHandle dict, Font& font);
    void show(const std::vector<Operand>& pieces, State& state, Seen& seen);

    bool m_collect;
    Budget m_budget;
    // Where show appends runs: it points into the Read being filled while a page is read, and is
    // null otherwise, so shows then collect nothing.
    std::vector<TextRun>* m_runs = nullptr;
    // The text matrix and text line matrix. They are reset at BT and at each page, and readForm
    // saves and restores them around a form.
    Matrix m_tm, m_tlm;
    // The forms on the current drawing path; a form already on it is not entered again.
    std::set<QPDFObjGen> m_activeForms;
    // Form results keyed by form, fill and stroke (space times two plus white), render mode and
    // indirect resources.
    std::map<std::tuple<QPDFObjGen, int, int, int, QPDFObjGen>, Seen> m_forms;
    std::map<QPDFObjGen, Font> m_fonts;
    // Direct font dictionaries have no object number to key on, so each use loads a new Font. A
    // deque keeps earlier Fonts at their addresses as it grows, which matters because State holds
    // pointers to them.
    std::deque<Font> m_directFonts;
    // What each content drew, with the resources it drew from.
    using ContentKey = std::pair<std::vector<QPDFObjGen>, std::string>;
    struct Read {
        Seen seen;
        std::vector<TextRun> runs;
        // Content that cannot draw a picture (no Do, no inline image) is
        // read only when an annotation draws one: only then does it matter
        // whether it paints anything.
        bool unread = false;
    };
    // Keyed by the object numbers of the content streams and the resources: indirect resources by
    // object number, direct ones by their unparsed text.
    std::map<ContentKey, Read> m_pages;
};

// Any name: a Do may draw an image.
const ImageNames anyName{"/"};

// A form's drawing stops short where a caller's found something visible:
// nothing after that changes the answer.
struct StopReading {
};

// Looks up the page's content and resources in m_pages; on a miss it reads them, or marks them
// unread when they can draw no picture. If nothing is visible yet, the annotation appearances are
// read next. If those draw a picture over unread content, the content is read after all, since
// whether it paints now decides the page.
Seen Reader::readPage(QPDFPageObjectHelper& page, std::vector<TextRun>* runs)
{
    QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
    std::vector<QPDFObjectHandle> parts;
    if (contents.isStream())
        parts.push_back(contents);
    else if (contents.isArray())
        parts = contents.getArrayAsVector();
    // getAttribute finds /Resources on the page or inherited from an ancestor; false leaves a
    // shared dictionary uncopied.
    QPDFObjectHandle resources = page.getAttribute("/Resources", false);
    // Pages drawing the same content with the same resources are read once:
    // content shared by many pages costs its size once.
    ContentKey key;
    for (QPDFObjectHandle& part : parts) {
        if (part.isStream())
            key.first.push_back(part.getObjGen());
    }
    // Equal direct dictionaries on two pages unparse to the same text and so share one result.
    key.second = resources.isIndirect() ? resources.getObjGen().unparse(' ') : resources.unparse();
    auto known = m_pages.find(key);
    if (known == m_pages.end()) {
        Read read;
        m_runs = runs != nullptr ? &read.runs : nullptr;
        // Each page starts with identity text matrices, as BT would set them.
        m_tm = m_tlm = Matrix();
        std::string data;
        if (!decodeStreams(parts, data, m_budget)) {
            // What cannot be read may be anything.
            read.seen.visible = true;
        } else if (!m_collect && !mayDrawImages(data, anyName)) {
            read.unread = true;
        } else {
            try {
                readContent(data, resources, State(), read.seen, 0);
            } catch (const StopReading&) {
            }
        }
        m_runs = nullptr;
        known = m_pages.emplace(std::move(key), std::move(read)).first;
    }
    // A copy: annotations add to it for this page only, while the cached result stays that of the
    // content alone.
    Seen seen = known->second.seen;
    if (runs != nullptr)
        *runs = known->second.runs;
    // Annotations stay as they are: their text is not the page's.
    if (!seen.visible && !m_collect)
        readAnnotations(page, seen);
    // Only here is skipped content read: an annotation drew a picture and nothing visible has been
    // found, so whether the content paints decides the page.
    if (known->second.unread && seen.picture && !seen.visible) {
        Read& read = known->second;
        read.unread = false;
        std::string data;
        // The first decode of these parts succeeded, so its result is not checked again.
        decodeStreams(parts, data, m_budget);
        m_tm = m_tlm = Matrix();
        try {
            readContent(data, resources, State(), read.seen, 0);
        } catch (const StopReading&) {
        }
        // Only visible is taken from the content; picture is already true from the annotation.
        seen.visible = read.seen.visible;
    }
    return seen;
}

// Annotations show their appearances on the page: a stamp or a filled field
// is visible in the copy.
void Reader::readAnnotations(QPDFPageObjectHelper& page, Seen& seen)
{
    QPDFObjectHandle annotations = page.getObjectHandle().getKey("/Annots");
    if (!annotations.isArray())
        return;
    for (QPDFObjectHandle annotation : annotations.aitems()) {
        // Popup annotations are skipped, as are entries that are not dictionaries.
        if (!annotation.isDictionary() || annotation.getKey("/Subtype").isNameAndEquals("/Popup"))
            continue;
        QPDFObjectHandle flags = annotation.getKey("/F");
        // Hidden (2) or not shown on screen (32).
        if (flags.isInteger() && (flags.getIntValue() & (2 | 32)) != 0)
            continue;
        // The normal appearance. When it is a dictionary of states, /AS picks the one shown; a
        // name missing from it gives no stream, and the annotation is skipped.
        QPDFObjectHandle appearance = annotation.getKey("/AP").getKey("/N");
        if (appearance.isDictionary() && annotation.getKey("/AS").isName())
            appearance = appearance.getKey(annotation.getKey("/AS").getName());
        if (!appearance.isStream())
            continue;
        // Read as a form with no caller resources and a fresh state at depth 1, so only the
        // appearance's own /Resources can supply what it draws.
        const Seen drawn = readForm(appearance, QPDFObjectHandle::newNull(), State(), 1);
        seen.picture = seen.picture || drawn.picture;
        seen.visible = seen.visible || drawn.visible;
        // One visible appearance settles the page, so later annotations are not read.
        if (seen.visible)
            return;
    }
}

// Sorts a colour space into the kinds that isWhite tells apart. Device names and their short forms
// map directly. Other names are looked up in /ColorSpace: a name found there is resolved again
// without resources, so only device names count, and an array is judged by its family.
Space Reader::spaceOf(const std::string& name, QPDFObjectHandle resources)
{
    if (name == "/DeviceGray" || name == "/G" || name == "/CalGray")
        return Space::Gray;
    if (name == "/DeviceRGB" || name == "/RGB" || name == "/CalRGB")
        return Space::Rgb;
    if (name == "/DeviceCMYK" || name == "/CMYK")
        return Space::Cmyk;
    QPDFObjectHandle space = resources.isDictionary() ? resources.getKey("/ColorSpace").getKey(name)
                                                      : QPDFObjectHandle::newNull();
    // A name that refers to itself is Other, so /X pointing to /X does not recurse.
    if (space.isName())
        return space.getName() == name ? Space::Other : spaceOf(space.getName(), {});
    if (!space.isArray() || space.getArrayNItems() < 2 || !space.getArrayItem(0).isName())
        return Space::Other;
    const std::string family = space.getArrayItem(0).getName();
    QPDFObjectHandle second = space.getArrayItem(1);
    if (family == "/CalGray")
        return Space::Gray;
    if (family == "/CalRGB")
        return Space::Rgb;
    // ICCBased spaces are judged by their component count: 1, 3 or 4 are treated as gray, RGB or
    // CMYK, and any other count is Other.
    if (family == "/ICCBased" && second.isStream()) {
        QPDFObjectHandle n = second.getDict().getKey("/N");
        const long long components = n.isInteger() ? n.getIntValue() : 0;
        return components == 1   ? Space::Gray
               : components == 3 ? Space::Rgb
               : components == 4 ? Space::Cmyk
                                 : Space::Other;
    }
    // A Separation of /None, or a DeviceN whose colorants are all /None, paints nothing, so any
    // tint in it counts as white.
    if (family == "/Separation")
        return second.isNameAndEquals("/None") ? Space::Nothing : Space::Tint;
    if (family == "/DeviceN" && second.isArray()) {
        for (QPDFObjectHandle colorant : second.aitems()) {
            if (!colorant.isNameAndEquals("/None"))
                return Space::Tint;
        }
        return Space::Nothing;
    }
    return Space::Other;
}

// White means gray 1, RGB 1 1 1, CMYK 0 0 0 0, or every tint 0. Values past the range count too,
// so 1.2 g is white. The count must match exactly, and a name among the operands (a pattern) is
// never white.
bool Reader::isWhite(const Colour& colour, const std::vector<Operand>& operands) const
{
    std::vector<double> values;
    for (const Operand& operand : operands) {
        if (operand.kind != Operand::Number)
            return false; // a pattern
        values.push_back(operand.number);
    }
    const auto all = [&](auto test, std::size_t count) {
        if (values.size() != count)
            return false;
        for (const double v : values) {
            if (!test(v))
                return false;
        }
        return true;
    };
    const auto full = [](double v) { return v >= 1; };
    const auto none = [](double v) { return v <= 0; };
    switch (colour.space) {
    case Space::Gray:
        return all(full, 1);
    case Space::Rgb:
        return all(full, 3);
    case Space::Cmyk:
        return all(none, 4);
    case Space::Tint:
        // Any number of tint components, but at least one: 0 scn in a Separation space is white,
        // 0.2 scn is not.
        return !values.empty() && all(none, values.size());
    case Space::Nothing:
        return true;
    case Space::Other:
        return false;
    }
    return false;
}

// Fills a Font from its dictionary. ToUnicode is read first, so /Differences later fills only
// codes it left open. Then come Type0 widths from the descendant's /DW and /W, or simple-font
// widths from /Widths, or built-in widths for standard fonts that have none.
void Reader::loadFont(QPDFObjectHandle dict, Font& font)
{
    const std::string subtype =
        dict.getKey("/Subtype").isName() ? dict.getKey("/Subtype").getName() : std::string();
    std::string data;
    QPDFObjectHandle toUnicode = dict.getKey("/ToUnicode");
    if (toUnicode.isStream() && decodeStreams({toUnicode}, data, m_budget))
        readToUnicode(data, font);
    // Type0 fonts use two-byte codes and no WinAnsi fallback; the default width is 1000 unless the
    // descendant gives /DW.
    if (subtype == "/Type0") {
        font.codeBytes = 2;
        font.winAnsi = false;
        font.defaultWidth = 1000;
        QPDFObjectHandle descendant = dict.getKey("/DescendantFonts");
        if (descendant.isArray() && descendant.getArrayNItems() > 0)
            descendant = descendant.getArrayItem(0);
        if (!descendant.isDictionary())
            return;
        if (descendant.getKey("/DW").isNumber())
            font.defaultWidth = descendant.getKey("/DW").getNumericValue();
        QPDFObjectHandle w = descendant.getKey("/W");
        if (!w.isArray())
            return;
        std::vector<QPDFObjectHandle> items = w.getArrayAsVector();
        // /W holds runs of two forms. c [w1 w2 ...] sets widths from c on, so 1 [500 600] gives 1
        // as 500 and 2 as 600. c1 c2 w gives every CID from c1 to c2 the width w, so 10 12 700
        // covers 10, 11 and 12. The first malformed entry ends the reading.
        for (std::size_t i = 0; i + 1 < items.size();) {
            if (!items[i].isInteger())
                break;
            const long long first = items[i].getIntValue();
            if (items[i + 1].isArray()) {
                long long cid = first;
                for (QPDFObjectHandle width : items[i + 1].aitems()) {
                    if (width.isNumber() && cid >= 0)
                        font.widths[unsigned(cid)] = width.getNumericValue();
                    ++cid;
                }
                i += 2;
            } else if (i + 2 < items.size() && items[i + 1].isInteger() &&
                       items[i + 2].isNumber()) {
                // A range is capped at 65536 CIDs past its start, so a huge c2 cannot grow the map
                // without bound; a negative start begins at 0.
                const long long last = std::min(items[i + 1].getIntValue(), first + 65535);
                for (long long cid = std::max(0LL, first); cid <= last; ++cid)
                    font.widths[unsigned(cid)] = items[i + 2].getNumericValue();
                i += 3;
            } else {
                break;
            }
        }
        return;
    }
    // Type3 widths are in glyph space, scaled by the FontMatrix's first entry: with 0.01 there, a
    // width of 50 gives 0.5.
    if (subtype == "/Type3") {
        QPDFObjectHandle fontMatrix = dict.getKey("/FontMatrix");
        if (fontMatrix.isArray() && fontMatrix.getArrayNItems() == 6 &&
            fontMatrix.getArrayItem(0).isNumber())
            font.glyphScale = fontMatrix.getArrayItem(0).getNumericValue();
    }
    QPDFObjectHandle encoding = dict.getKey("/Encoding");
    QPDFObjectHandle differences =
        encoding.isDictionary() ? encoding.getKey("/Differences") : QPDFObjectHandle::newNull();
    // /Differences gives a code and then names for it and the codes after it: [65 /A /B] gives 65
    // the text A and 66 the text B.
    if (differences.isArray()) {
        unsigned code = 0;
        for (QPDFObjectHandle item : differences.aitems()) {
            if (item.isInteger()) {
                code = unsigned(std::max(0LL, item.getIntValue()));
            } else if (item.isName()) {
                const char32_t c = charOfGlyphName(item.getName());
                // A ToUnicode map says it better.
                if (c != 0 && font.text.count(code) == 0 && font.ranges.empty())
                    font.text[code] = std::u32string(1, c);
                ++code;
            }
        }
    }
    QPDFObjectHandle widths = dict.getKey("/Widths");
    QPDFObjectHandle firstChar = dict.getKey("/FirstChar");
    QPDFObjectHandle missing = dict.getKey("/FontDescriptor").getKey("/MissingWidth");
    // Codes outside /Widths take MissingWidth, or 0 when the descriptor has none.
    font.defaultWidth = missing.isNumber() ? missing.getNumericValue() : 0;
    // Only codes 0 to 255 are stored; with FirstChar 32, the first number goes to code 32.
    if (widths.isArray() && firstChar.isInteger()) {
        long long code = firstChar.getIntValue();
        for (QPDFObjectHandle width : widths.aitems()) {
            if (width.isNumber() && code >= 0 && code < 256)
                font.widths[unsigned(code)] = width.getNumericValue();
            ++code;
        }
        return;
    }
    // The standard fonts come without widths.
    const std::string base =
        dict.getKey("/BaseFont").isName() ? dict.getKey("/BaseFont").getName() : std::string();
    // Without /Widths, a base font named with Courier gives 600 to every code. All others take
    // helveticaWidths, indexed from code 32, for codes 32 to 255, and 500 for the rest.
    const bool courier = base.find("Courier") != std::string::npos;
    font.defaultWidth = courier ? 600 : 500;
    if (!courier) {
        for (unsigned code = 32; code < 256; ++code)
            font.widths[code] = helveticaWidths[code - 32];
    }
}

// A missing or unknown font maps to one shared empty Font (widths 0, WinAnsi text). Indirect fonts
// are cached by object and loaded once; direct ones are loaded again on each Tf.
const Font* Reader::fontOf(const std::string& name, QPDFObjectHandle resources)
{
    static const Font none;
    QPDFObjectHandle dict = resources.isDictionary() ? resources.getKey("/Font").getKey(name)
                                                     : QPDFObjectHandle::newNull();
    if (!dict.isDictionary())
        return &none;
    if (!dict.isIndirect()) {
        m_directFonts.emplace_back();
        loadFont(dict, m_directFonts.back());
        return &m_directFonts.back();
    }
    const auto [at, added] = m_fonts.emplace(dict.getObjGen(), Font());
    if (added)
        loadFont(dict, at->second);
    return &at->second;
}

// A text-showing operator: visible in a render mode that paints, otherwise
// (when collecting) a run of invisible text from where it starts to where
// it ends.
void Reader::show(const std::vector<Operand>& pieces, State& state, Seen& seen)
{
    // A show with no non-empty string changes neither the result nor the text position.
    bool anything = false;
    for (const Operand& piece : pieces)
        anything = anything || (piece.kind == Operand::String && !piece.value.empty());
    if (!anything)
        return;
    // Any mode other than 3 (invisible) and 7 (clip only) counts as visible, whatever the fill
    // colour.
    const bool painted = state.renderMode != 3 && state.renderMode != 7;
    if (painted) {
        seen.visible = true;
        return;
    }
    if (m_runs == nullptr)
        return;
    static const Font unknown;
    const Font& font = state.font != nullptr ? *state.font : unknown;
    const Matrix start = m_tm;
    TextRun run;
    // Moves the text matrix by tx along its own x axis, so a and b carry any scaling or rotation
    // of the text.
    const auto advance = [&](double tx) {
        m_tm.e += tx * m_tm.a;
        m_tm.f += tx * m_tm.b;
    };
    for (const Operand& piece : pieces) {
        if (piece.kind == Operand::Number) {
            // TJ numbers are in thousandths of a text unit and move backwards: -500 at size 12 and
            // 100 percent scale moves 6 units forward.
            const double tx = -piece.number / 1000 * state.size * state.scale;
            // A gap of a quarter em or more parts words.
            if (piece.number <= -250 && !run.text.empty() && run.text.back() != U' ')
                run.text += U' ';
            advance(tx);
            continue;
        }
        if (piece.kind != Operand::String)
            continue;
        const std::string& bytes = piece.value;
        const std::size_t step = std::size_t(font.codeBytes);
        // Only whole codes are read: a trailing odd byte under a two-byte font is ignored.
        for (std::size_t i = 0; i + step <= bytes.size(); i += step) {
            const unsigned code = codeOf(bytes.substr(i, step));
            // Glyph width times size, plus Tc, plus Tw for the one-byte code 32, all times the Tz
            // scale: width 0.5 at size 10 with Tc 1 advances 6.
            double tx = font.width(code) * state.size + state.charSpacing;
            if (step == 1 && code == 32)
                tx += state.wordSpacing;
            advance(tx * state.scale);
            font.appendText(code, run.text);
        }
    }
    if (run.text.empty())
        return;
    // Both ends go through the CTM to page space at the baseline raised by Ts. Up is the text's y
    // axis times the size: at size 12 with identity matrices it is (0, 12).
    const Matrix startToPage = start.then(state.ctm);
    const Matrix endToPage = m_tm.then(state.ctm);
    startToPage.apply(0, state.rise, run.x0, run.y0);
    endToPage.apply(0, state.rise, run.x1, run.y1);
    run.upX = state.size * startToPage.c;
    run.upY = state.size * startToPage.d;
    m_runs->push_back(std::move(run));
}

// Reads a form's content with its /Matrix applied, using its own resources, or the caller's when
// it has none. The caller's text matrices are saved and restored around it. Results are cached
// only when not collecting and the resources can be keyed: the form's own, indirect ones, or none
// at all. Direct caller resources would all share one empty key, so such forms are read each time.
Seen Reader::readForm(QPDFObjectHandle form, QPDFObjectHandle callerResources, const State& state,
                      int depth)
{
    Seen seen;
    // Forms that draw each other, or nest beyond reason, draw no further.
    if (depth > limits::treeDepth || !m_activeForms.insert(form.getObjGen()).second)
        return seen;
    QPDFObjectHandle own = form.getDict().getKey("/Resources");
    QPDFObjectHandle resources = own.isDictionary() ? own : callerResources;
    // Without text to collect, a form's answer depends only on the colours
    // and render mode it starts with: read once for each.
    std::tuple<QPDFObjGen, int, int, int, QPDFObjGen> key{
        form.getObjGen(), int(state.fill.space) * 2 + int(state.fill.white),
        int(state.stroke.space) * 2 + int(state.stroke.white), state.renderMode,
        resources.isIndirect() ? resources.getObjGen() : QPDFObjGen()};
    const bool cacheable =
        !m_collect && (own.isDictionary() || resources.isIndirect() || !resources.isDictionary());
    if (cacheable) {
        const auto known = m_forms.find(key);
        if (known != m_forms.end()) {
            // The form leaves the path before a cached result is returned, just as at the end.
            m_activeForms.erase(form.getObjGen());
            return known->second;
        }
    }
    std::string data;
    if (!decodeStreams({form}, data, m_budget)) {
        seen.visible = true;
    } else {
        State inner = state;
        // /Matrix first, then the caller's CTM: a form with [1 0 0 1 50 0] drawn under a scale of
        // 2 has its origin at (100, 0).
        inner.ctm = matrixOf(form.getDict().getKey("/Matrix")).then(state.ctm);
        const Matrix tm = m_tm;
        const Matrix tlm = m_tlm;
        try {
            readContent(data, resources, inner, seen, depth);
        } catch (const StopReading&) {
        }
        m_tm = tm;
        m_tlm = tlm;
    }
    m_activeForms.erase(form.getObjGen());
    if (cacheable)
        m_forms.emplace(key, seen);
    return seen;
}

void Reader::drawXObject(const std::string& name, QPDFObjectHandle resources, const State& state,
                         Seen& seen, int depth)
{
    QPDFObjectHandle xobject = resources.isDictionary() ? resources.getKey("/XObject").getKey(name)
                                                        : QPDFObjectHandle::newNull();
    if (!xobject.isStream())
        return;
    QPDFObjectHandle subtype = xobject.getDict().getKey("/Subtype");
    // An image marks a picture but not something visible: a page counts as image-only when images
    // are all it draws.
    if (subtype.isNameAndEquals("/Image")) {
        seen.picture = true;
    } else if (subtype.isNameAndEquals("/Form")) {
        const Seen drawn = readForm(xobject, resources, state, depth + 1);
        seen.picture = seen.picture || drawn.picture;
        seen.visible = seen.visible || drawn.visible;
    }
}

// Tokenizes content and gathers operands until an operator word, then applies that operator to the
// state. A dictionary becomes one Other operand and its contents are skipped. An array becomes one
// Array operand holding its numbers and strings, with nested arrays folded into it. Painting
// operators check the fill and stroke colours; a visible one is recorded, and when not collecting
// it also throws StopReading to end the read.
void Reader::readContent(const std::string& content, QPDFObjectHandle resources, State state,
                         Seen& seen, int depth)
{
    // BufferInputSource gets false, so it does not own the buffer; content must stay alive for the
    // whole read, which it does as a parameter.
    Buffer buffer(reinterpret_cast<unsigned char*>(const_cast<char*>(content.data())),
                  content.size());
    auto input = std::make_shared<BufferInputSource>("content stream", &buffer, false);
    QPDFTokenizer tokenizer;
    // Lets the end of the data come back as tt_eof, which ends the loop.
    tokenizer.allowEOF();
    static const std::string context;
    std::vector<State> saved;
    std::vector<Operand> operands;
    // Inside an array operand (TJ's), and inside dictionaries (skipped).
    bool inArray = false;
    int dictionaryDepth = 0;
    // Takes the last count operands in order, all of them numbers: for 1 0 0 1 72 720 cm, v gets
    // 1, 0, 0, 1, 72 and 720. Earlier extra operands are ignored.
    const auto numbers = [&operands](std::size_t count, double* out) {
        if (operands.size() < count)
            return false;
        for (std::size_t i = 0; i < count; ++i) {
            const Operand& operand = operands[operands.size() - count + i];
            if (operand.kind != Operand::Number)
                return false;
            out[i] = operand.number;
        }
        return true;
    };
    // A collecting reader does not stop, since later shows may still be invisible text to collect.
    const auto visible = [&seen, this] {
        seen.visible = true;
        if (!m_collect)
            throw StopReading();
    };
    for (;;) {
        const QPDFTokenizer::Token token = tokenizer.readToken(input, context, true);
        const auto type = token.getType();
        if (type == QPDFTokenizer::tt_eof)
            break;
        // Inside a dictionary only nesting is tracked; every other token is dropped until the
        // outermost >> closes it.
        if (dictionaryDepth > 0) {
            if (type == QPDFTokenizer::tt_dict_open)
                ++dictionaryDepth;
            else if (type == QPDFTokenizer::tt_dict_close)
                --dictionaryDepth;
            continue;
        }
        Operand operand;
        switch (type) {
        // One placeholder stands for the whole dictionary, so operators such as BDC still see the
        // right number of operands.
        case QPDFTokenizer::tt_dict_open:
            dictionaryDepth = 1;
            operands.push_back(Operand());
            continue;
        // Only the outermost [ opens an operand, and inner arrays fold their items into it; any ]
        // ends the array.
        case QPDFTokenizer::tt_array_open:
            if (!inArray)
                operands.push_back({Operand::Array, 0, {}, {}});
            inArray = true;
            continue;
        case QPDFTokenizer::tt_array_close:
            inArray = false;
            continue;
        case QPDFTokenizer::tt_integer:
        case QPDFTokenizer::tt_real:
            operand.kind = Operand::Number;
            operand.number = std::atof(token.getValue().c_str());
            break;
        case QPDFTokenizer::tt_name:
            operand.kind = Operand::Name;
            operand.value = token.getValue();
            break;
        case QPDFTokenizer::tt_string:
            operand.kind = Operand::String;
            operand.value = token.getValue();
            break;
        case QPDFTokenizer::tt_word:
            break;
        // Booleans, null, braces and bad tokens become placeholders outside an array and are
        // dropped inside one.
        default:
            if (inArray)
                continue;
            operands.push_back(Operand());
            continue;
        }
        if (type != QPDFTokenizer::tt_word) {
            if (inArray && !operands.empty())
                operands.back().items.push_back(std::move(operand));
            else
                operands.push_back(std::move(operand));
            continue;
        }
        // An operator ends any array left open, so a missing ] cannot take in operands that come
        // later.
        inArray = false;
        const std::string& op = token.getValue();
        double v[6];
        if (op == "q") {
            // At most 4096 states are saved; a q beyond that saves nothing.
            if (saved.size() < 4096)
                saved.push_back(state);
        } else if (op == "Q") {
            // A Q with nothing saved is ignored.
            if (!saved.empty()) {
                state = saved.back();
                saved.pop_back();
            }
        } else if (op == "cm") {
            // The new matrix applies before the current CTM.
            if (numbers(6, v))
                state.ctm = Matrix{v[0], v[1], v[2], v[3], v[4], v[5]}.then(state.ctm);
        } else if (op == "g" || op == "G") {
            Colour& colour = op == "g" ? state.fill : state.stroke;
            colour.space = Space::Gray;
            // The space is set before isWhite runs, so the operands are judged in it: 1 g is
            // white, 0.9 g is not.
            colour.white = isWhite(colour, operands);
        } else if (op == "rg" || op == "RG") {
            Colour& colour = op == "rg" ? state.fill : state.stroke;
            colour.space = Space::Rgb;
            colour.white = isWhite(colour, operands);
        } else if (op == "k" || op == "K") {
            Colour& colour = op == "k" ? state.fill : state.stroke;
            colour.space = Space::Cmyk;
            colour.white = isWhite(colour, operands);
        } else if (op == "cs" || op == "CS") {
            Colour& colour = op == "cs" ? state.fill : state.stroke;
            if (!operands.empty() && operands.back().kind == Operand::Name)
                colour.space = spaceOf(operands.back().value, resources);
            else
                colour.space = Space::Other;
            // A new space leaves the colour not white, except in a /None space, where any tint
            // paints nothing.
            colour.white = colour.space == Space::Nothing;
        } else if (op == "sc" || op == "scn" || op == "SC" || op == "SCN") {
            // The colour keeps its space and only its components change.
            Colour& colour = op[0] == 's' ? state.fill : state.stroke;
            colour.white = isWhite(colour, operands);
        } else if (op == "f" || op == "F" || op == "f*") {
            if (!state.fill.white)
                visible();
        } else if (op == "S" || op == "s") {
            if (!state.stroke.white)
                visible();
        } else if (op == "B" || op == "B*" || op == "b" || op == "b*") {
            if (!state.fill.white || !state.stroke.white)
                visible();
        } else if (op == "sh") {
            // A shading counts as visible whatever its colours.
            visible();
        } else if (op == "Do") {
            if (!operands.empty() && operands.back().kind == Operand::Name)
                drawXObject(operands.back().value, resources, state, seen, depth);
            // A form that drew something visible ends this content as well.
            if (seen.visible && !m_collect)
                throw StopReading();
        } else if (op == "BI") {
            // BI marks a picture at once; the image data itself is skipped at ID.
            seen.picture = true;
        } else if (op == "ID") {
            // One white-space byte ends the operator; the data follows.
            char separator = 0;
            input->read(&separator, 1);
            // expectInlineImage makes the next token the image data, so binary bytes are not read
            // as operators; the read after it takes that token and drops it.
            tokenizer.expectInlineImage(input);
            tokenizer.readToken(input, context, true);
        } else if (op == "Tr") {
            // Tr is followed even when not collecting, since it decides whether text paints.
            if (numbers(1, v))
                state.renderMode = int(v[0]);
        } else if (op == "Tj" || op == "TJ" || op == "'" || op == "\"") {
            if (op == "'" || op == "\"") {
                // The " operator also sets word and character spacing from its first two operands.
                // Both ' and " move to the next line first, as T* does.
                if (op == "\"" && operands.size() >= 3 &&
                    operands[operands.size() - 3].kind == Operand::Number &&
                    operands[operands.size() - 2].kind == Operand::Number) {
                    state.wordSpacing = operands[operands.size() - 3].number;
                    state.charSpacing = operands[operands.size() - 2].number;
                }
                // Moves to the next line by the leading: after 14 TL, the new line starts 14 units
                // lower.
                m_tlm = Matrix{1, 0, 0, 1, 0, -state.leading}.then(m_tlm);
                m_tm = m_tlm;
            }
            if (!operands.empty()) {
                const Operand& last = operands.back();
                // TJ shows the strings and numbers of its array; the other three show their last
                // operand.
                if (last.kind == Operand::Array)
                    show(last.items, state, seen);
                else
                    show({last}, state, seen);
            }
            if (seen.visible && !m_collect)
                throw StopReading();
        } else if (m_collect) {
            // The text state and position, needed only for the runs.
            if (op == "BT") {
                m_tm = m_tlm = Matrix();
            } else if (op == "Tf") {
                if (operands.size() >= 2 && operands[operands.size() - 2].kind == Operand::Name &&
                    numbers(1, v)) {
                    // Fonts are loaded only here, when collecting; the detector never needs widths
                    // or text.
                    state.font = fontOf(operands[operands.size() - 2].value, resources);
                    state.size = v[0];
                }
            } else if (op == "Tc") {
                if (numbers(1, v))
                    state.charSpacing = v[0];
            } else if (op == "Tw") {
                if (numbers(1, v))
                    state.wordSpacing = v[0];
            } else if (op == "Tz") {
                // Tz is a percentage: 50 halves horizontal advances.
                if (numbers(1, v))
                    state.scale = v[0] / 100;
            } else if (op == "TL") {
                if (numbers(1, v))
                    state.leading = v[0];
            } else if (op == "Ts") {
                if (numbers(1, v))
                    state.rise = v[0];
            } else if (op == "Td" || op == "TD") {
                if (numbers(2, v)) {
                    // TD also sets the leading: 0 -14 TD gives a leading of 14.
                    if (op == "TD")
                        state.leading = -v[1];
                    // Td moves from the start of the current line: 72 720 Td after BT puts the
                    // line at (72, 720).
                    m_tlm = Matrix{1, 0, 0, 1, v[0], v[1]}.then(m_tlm);
                    m_tm = m_tlm;
                }
            } else if (op == "Tm") {
                if (numbers(6, v))
                    m_tm = m_tlm = Matrix{v[0], v[1], v[2], v[3], v[4], v[5]};
            } else if (op == "T*") {
                m_tlm = Matrix{1, 0, 0, 1, 0, -state.leading}.then(m_tlm);
                m_tm = m_tlm;
            }
        }
        // Every operator, known or not, uses up the operands before it.
        operands.clear();
    }
}

} // namespace

// found.pages holds zero-based indexes in page order. When collecting is asked for, a second
// reader with its own caches and budget rereads only those pages; text is kept only for pages that
// have runs.
ImageOnlyPages findImageOnlyPages(QPDF& pdf, bool collectInvisibleText)
{
    ImageOnlyPages found;
    // The drafting reads the same content next.
    startSharingDecoded();
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    found.pageCount = pages.size();
    // One detector reads all pages, so its caches and its budget span the whole file.
    Reader detector(false);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const Seen seen = detector.readPage(pages[i], nullptr);
        if (seen.picture && !seen.visible)
            found.pages.push_back(i);
    }
    if (!collectInvisibleText)
        return found;
    Reader collector(true);
    for (const std::size_t i : found.pages) {
        std::vector<TextRun> runs;
        collector.readPage(pages[i], &runs);
        if (!runs.empty())
            found.invisibleText.emplace(i, std::move(runs));
    }
    return found;
}

// Lists pages from one, with consecutive pages joined into ranges: pages 0, 1, 2 and 4 of 10 give
// image-only pages: 1-3,5 of 10. No pages give an empty string.
std::string imageOnlyLine(const ImageOnlyPages& found)
{
    if (found.pages.empty())
        return std::string();
    std::string line = "image-only pages: ";
    for (std::size_t i = 0; i < found.pages.size();) {
        std::size_t j = i;
        while (j + 1 < found.pages.size() && found.pages[j + 1] == found.pages[j] + 1)
            ++j;
        if (i > 0)
            line += ',';
        line += std::to_string(found.pages[i] + 1);
        if (j > i)
            line += '-' + std::to_string(found.pages[j] + 1);
        i = j + 1;
    }
    return line + " of " + std::to_string(found.pageCount);
}

} // namespace cpdf
