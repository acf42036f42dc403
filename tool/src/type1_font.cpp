#include "type1_font.h"

#include <qpdf/QUtil.hh>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace cpdf::type1
{

namespace
{

constexpr unsigned short EexecKey = 55665;
constexpr unsigned short CharStringKey = 4330;
// Subroutines a font may declare; real fonts have a few thousand at most.
constexpr long MaxSubrs = 65536;
constexpr long MaxGlyphs = 65536;

// Bytes a glyph program starts with to hide it; with lenIV -1 there are
// none, and the programs are not encrypted at all.
std::size_t leadOf(long lenIV)
{
    return lenIV < 0 ? 0 : std::size_t(lenIV);
}

// Decrypts data into out, skip leading bytes dropped; returns the bytes
// written.
//
// Each byte's key comes from the one before: r' = (c + r) * 52845 + 22719,
// modulo 65536. Step by step that is a multiplication the next byte waits
// for; two steps at once, r'' = 52845² r + (52845 t + t') with t = 52845 c +
// 22719, need one such wait per two bytes. The low 16 bits of sums and
// products depend only on the low 16 bits of what goes in, so the keys are
// never cut to 16 bits: only their bits 8 to 15 are used.
std::size_t decryptInto(std::string_view data, unsigned key, std::size_t skip, char* out)
{
    if (skip >= data.size())
        return 0;
    constexpr std::uint32_t Multiplier = 52845;
    constexpr std::uint32_t Increment = 22719;
    constexpr std::uint32_t Squared = Multiplier * Multiplier;
    const auto* cipher = reinterpret_cast<const unsigned char*>(data.data());
    const auto* const end = cipher + data.size();
    std::uint32_t r = key;
    for (const auto* const stop = cipher + skip; cipher < stop; ++cipher)
        r = (*cipher + r) * Multiplier + Increment;
    char* o = out;
    for (; end - cipher >= 2; cipher += 2, o += 2) {
        const std::uint32_t c0 = cipher[0];
        const std::uint32_t c1 = cipher[1];
        const std::uint32_t t0 = c0 * Multiplier + Increment;
        const std::uint32_t t1 = c1 * Multiplier + Increment;
        const std::uint32_t r1 = r * Multiplier + t0;
        o[0] = static_cast<char>(c0 ^ (r >> 8));
        o[1] = static_cast<char>(c1 ^ (r1 >> 8));
        r = r * Squared + (t0 * Multiplier + t1);
    }
    if (cipher < end)
        *o++ = static_cast<char>(*cipher ^ (r >> 8));
    return std::size_t(o - out);
}

std::string decrypt(std::string_view data, unsigned key, std::size_t skip)
{
    std::string plain(skip >= data.size() ? 0 : data.size() - skip, '\0');
    decryptInto(data, key, skip, plain.data());
    return plain;
}

// A glyph program or subroutine as the font stores it: encrypted, unless
// lenIV is -1.
std::size_t plainInto(std::string_view data, long lenIV, char* out)
{
    if (lenIV < 0) {
        std::memcpy(out, data.data(), data.size());
        return data.size();
    }
    return decryptInto(data, CharStringKey, leadOf(lenIV), out);
}

std::size_t plainSize(std::size_t stored, long lenIV)
{
    return stored > leadOf(lenIV) ? stored - leadOf(lenIV) : 0;
}

// Character classes of PostScript, looked up: the tokenizer asks for every
// byte of the private part.
enum CharClass : unsigned char { Regular = 0, Space = 1, Delimiter = 2 };
constexpr std::array<unsigned char, 256> charClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (const char c : {' ', '\t', '\r', '\n', '\f', '\0'})
        classes[static_cast<unsigned char>(c)] = Space;
    for (const char c : {'(', ')', '<', '>', '[', ']', '{', '}', '/', '%'})
        classes[static_cast<unsigned char>(c)] = Delimiter;
    return classes;
}();

// What skipping a procedure looks at: brackets, braces, strings, comments.
constexpr std::array<bool, 256> structural = [] {
    std::array<bool, 256> marks{};
    for (const char c : {'[', ']', '{', '}', '(', '<', '%'})
        marks[static_cast<unsigned char>(c)] = true;
    return marks;
}();

bool isSpace(char c)
{
    return charClasses[static_cast<unsigned char>(c)] == Space;
}

bool isRegular(char c)
{
    return charClasses[static_cast<unsigned char>(c)] == Regular;
}

// PostScript tokens of a font program; after "n RD" (or "n -|") the n bytes
// that follow one space come as a binary token.
class Tokens
{
public:
    enum Kind { End, Name, Number, Word, Open, Close, Binary, Other };
    struct Token {
        Kind kind = End;
        std::string_view text;
        double number = 0;
    };

    explicit Tokens(std::string_view text) : m_text(text) {}

    // Passes over the next value without making tokens of it: for an array
    // or procedure, up to its matching end, read by the rules read() has
    // for strings and comments. The font's own PostScript procedures
    // (OtherSubrs) are most of some fonts' text and of no use here.
    void skipValue()
    {
        const char* const begin = m_text.data();
        const char* const end = begin + m_text.size();
        const char* p = begin + m_at;
        while (p < end && (isSpace(*p) || *p == '%')) {
            if (*p == '%')
                while (p < end && *p != '\n' && *p != '\r')
                    ++p;
            else
                ++p;
        }
        if (p == end || (*p != '[' && *p != '{')) {
            m_at = std::size_t(p - begin);
            next();
            return;
        }
        long depth = 0;
        while (p < end) {
            const char c = *p++;
            if (!structural[static_cast<unsigned char>(c)])
                continue;
            if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}') {
                if (--depth == 0)
                    break;
            } else if (c == '%') {
                while (p < end && *p != '\n' && *p != '\r')
                    ++p;
            } else if (c == '(') {
                for (int nesting = 1; p < end && nesting > 0; ++p) {
                    if (*p == '\\') {
                        if (++p == end)
                            break;
                    } else if (*p == '(') {
                        ++nesting;
                    } else if (*p == ')') {
                        --nesting;
                    }
                }
            } else if (c == '<') {
                if (p < end && *p == '<')
                    ++p;
                else
                    while (p < end && *p++ != '>') {
                    }
            }
        }
        m_at = std::size_t(p - begin);
        m_previous = Token{Close, std::string_view(p - 1, 1), 0};
    }

    Token next()
    {
        Token token = read();
        if (token.kind == Word && (token.text == "RD" || token.text == "-|") &&
            m_previous.kind == Number && m_previous.number >= 0) {
            const auto length = std::size_t(m_previous.number);
            ++m_at; // the one space before the data
            if (m_at > m_text.size() || m_text.size() - m_at < length) {
                m_at = m_text.size();
                token = Token{};
            } else {
                token = Token{Binary, m_text.substr(m_at, length), 0};
                m_at += length;
            }
        }
        m_previous = token;
        return token;
    }

private:
    Token read()
    {
        const char* const begin = m_text.data();
        const char* const end = begin + m_text.size();
        const char* p = begin + m_at;
        for (;;) {
            while (p < end && isSpace(*p))
                ++p;
            if (p >= end) {
                m_at = m_text.size();
                return Token{};
            }
            if (*p != '%')
                break;
            while (p < end && *p != '\n' && *p != '\r')
                ++p;
        }
        const char* const start = p;
        const auto token = [&](Kind kind, double number = 0) {
            m_at = std::size_t(p - begin);
            return Token{kind, std::string_view(start, std::size_t(p - start)), number};
        };
        const char c = *p;
        if (c == '[' || c == '{') {
            ++p;
            return token(Open);
        }
        if (c == ']' || c == '}') {
            ++p;
            return token(Close);
        }
        if (c == '(') {
            int depth = 0;
            for (; p < end; ++p) {
                if (*p == '\\') {
                    if (++p == end)
                        break;
                } else if (*p == '(') {
                    ++depth;
                } else if (*p == ')' && --depth == 0) {
                    ++p;
                    break;
                }
            }
            return token(Other);
        }
        if (c == '<' || c == '>') {
            ++p;
            if (p < end && *p == c)
                ++p;
            else if (c == '<')
                while (p < end && *p++ != '>') {
                }
            return token(Other);
        }
        if (c == '/')
            ++p;
        while (p < end && isRegular(*p))
            ++p;
        if (p == start)
            ++p; // a lone delimiter such as ')'
        if (c == '/') {
            Token name = token(Name);
            name.text.remove_prefix(1);
            return name;
        }
        // Most tokens are small integers: read without a copy.
        const std::size_t length = std::size_t(p - start);
        if (length <= 9) {
            const char* digit = start + (c == '-' ? 1 : 0);
            long value = 0;
            for (; digit < p && *digit >= '0' && *digit <= '9'; ++digit)
                value = value * 10 + (*digit - '0');
            if (digit == p && digit > start + (c == '-' ? 1 : 0))
                return token(Number, double(c == '-' ? -value : value));
        }
        // Words (dup, RD, NP, ...) never start like a number.
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'))
            return token(Word);
        const std::string copy(start, length);
        char* stop = nullptr;
        const double value = std::strtod(copy.c_str(), &stop);
        return token(stop == copy.c_str() + copy.size() ? Number : Word, value);
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    Token m_previous;
};

// The numbers of an array or procedure whose opening token was just read.
bool readNumbers(Tokens& tokens, std::vector<double>& values)
{
    for (int i = 0; i < 64; ++i) {
        const Tokens::Token token = tokens.next();
        if (token.kind == Tokens::Close)
            return true;
        if (token.kind != Tokens::Number)
            return false;
        values.push_back(token.number);
    }
    return false;
}

bool parseClearText(std::string_view text, Font& font)
{
    Tokens tokens(text);
    bool fontType1 = false;
    for (Tokens::Token token = tokens.next(); token.kind != Tokens::End; token = tokens.next()) {
        if (token.kind != Tokens::Name)
            continue;
        if (token.text == "FontType") {
            const Tokens::Token value = tokens.next();
            fontType1 = value.kind == Tokens::Number && value.number == 1;
        } else if (token.text == "FontName") {
            const Tokens::Token value = tokens.next();
            if (value.kind == Tokens::Name)
                font.name = std::string(value.text);
        } else if (token.text == "PaintType") {
            const Tokens::Token value = tokens.next();
            if (value.kind == Tokens::Number)
                font.paintType = int(value.number);
        } else if (token.text == "FontMatrix" || token.text == "FontBBox") {
            if (tokens.next().kind != Tokens::Open)
                return false;
            std::vector<double> values;
            if (!readNumbers(tokens, values))
                return false;
            if (token.text == "FontMatrix") {
                if (values.size() != 6)
                    return false;
                std::copy(values.begin(), values.end(), font.matrix.begin());
            } else {
                if (values.size() != 4)
                    return false;
                std::copy(values.begin(), values.end(), font.bbox.begin());
            }
        } else if (token.text == "Encoding") {
            Tokens::Token value = tokens.next();
            if (value.kind == Tokens::Word && value.text == "StandardEncoding") {
                font.standardEncoding = true;
                continue;
            }
            // "256 array ... dup code /name put ... readonly def"
            Tokens::Token previous[2];
            for (; value.kind != Tokens::End; value = tokens.next()) {
                if (value.kind == Tokens::Word && value.text == "def")
                    break;
                if (value.kind == Tokens::Word && value.text == "put" &&
                    previous[0].kind == Tokens::Number && previous[1].kind == Tokens::Name &&
                    previous[0].number >= 0 && previous[0].number < 256)
                    font.encoding.emplace_back(int(previous[0].number),
                                               std::string(previous[1].text));
                previous[0] = previous[1];
                previous[1] = value;
            }
        }
    }
    return fontType1;
}

bool isHintEntry(std::string_view key)
{
    static constexpr std::string_view keys[] = {"BlueValues",       "OtherBlues",     "FamilyBlues",
                                                "FamilyOtherBlues", "BlueScale",      "BlueShift",
                                                "BlueFuzz",         "StdHW",          "StdVW",
                                                "StemSnapH",        "StemSnapV",      "ForceBold",
                                                "LanguageGroup",    "ExpansionFactor"};
    for (const std::string_view k : keys) {
        if (k == key)
            return true;
    }
    return false;
}

// The subroutines as the private part holds them, still encrypted.
struct EncryptedSubrs {
    long count = 0;
    std::vector<std::pair<long, std::string_view>> found;
};

bool parsePrivate(std::string_view text, Font& font, std::vector<GlyphPlace>& glyphs,
                  EncryptedSubrs& subrs, long& lenIV)
{
    Tokens tokens(text);
    bool sawCharStrings = false;
    // A token read past the end of an entry, to look at again.
    std::optional<Tokens::Token> again;
    for (;;) {
        const Tokens::Token token = again ? *again : tokens.next();
        again.reset();
        if (token.kind == Tokens::End)
            break;
        if (token.kind != Tokens::Name)
            continue;
        if (token.text == "OtherSubrs") {
            tokens.skipValue();
        } else if (token.text == "lenIV") {
            const Tokens::Token value = tokens.next();
            if (value.kind != Tokens::Number)
                return false;
            lenIV = long(value.number);
        } else if (isHintEntry(token.text)) {
            const Tokens::Token value = tokens.next();
            std::vector<double> values;
            if (value.kind == Tokens::Number)
                values.push_back(value.number);
            else if (value.kind == Tokens::Word && (value.text == "true" || value.text == "false"))
                values.push_back(value.text == "true" ? 1 : 0);
            else if (value.kind != Tokens::Open || !readNumbers(tokens, values))
                return false;
            font.hints.emplace_back(std::string(token.text), std::move(values));
        } else if (token.text == "Subrs") {
            const Tokens::Token count = tokens.next();
            if (count.kind != Tokens::Number || count.number < 0 || count.number > MaxSubrs)
                return false;
            subrs.count = long(count.number);
            subrs.found.reserve(std::size_t(count.number));
            // dup index length RD <data> NP, until something else comes.
            Tokens::Token t = tokens.next();
            if (t.kind == Tokens::Word && t.text == "array")
                t = tokens.next();
            while (t.kind == Tokens::Word && t.text == "dup") {
                const Tokens::Token index = tokens.next();
                if (index.kind != Tokens::Number) {
                    // "dup /CharStrings ...": the subroutines have ended.
                    t = index;
                    break;
                }
                const Tokens::Token length = tokens.next();
                const Tokens::Token data = tokens.next();
                if (length.kind != Tokens::Number || data.kind != Tokens::Binary ||
                    index.number < 0 || index.number >= count.number)
                    return false;
                subrs.found.emplace_back(long(index.number), data.text);
                // NP, "|", or "noaccess put"
                do {
                    t = tokens.next();
                } while (t.kind == Tokens::Word && t.text != "dup");
            }
            again = t;
        } else if (token.text == "CharStrings") {
            sawCharStrings = true;
            Tokens::Token t = tokens.next();
            // count dict dup begin, then /name length RD <data> ND ... end
            for (int i = 0; i < 8 && t.kind != Tokens::Name; ++i)
                t = tokens.next();
            while (t.kind == Tokens::Name) {
                const Tokens::Token length = tokens.next();
                const Tokens::Token data = tokens.next();
                if (length.kind != Tokens::Number || data.kind != Tokens::Binary)
                    return false;
                if (glyphs.size() >= std::size_t(MaxGlyphs))
                    return false;
                // Where the encrypted program is, until parse() decrypts it.
                glyphs.push_back(GlyphPlace{std::size_t(t.text.data() - text.data()), t.text.size(),
                                            std::size_t(data.text.data() - text.data()),
                                            data.text.size()});
                do {
                    t = tokens.next();
                } while (t.kind == Tokens::Word && t.text != "end");
                if (t.kind == Tokens::Word)
                    break; // end
            }
            break;
        }
    }
    return sawCharStrings && !glyphs.empty();
}

bool isHexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// The encrypted part in hexadecimal, as some files store it, as bytes;
// nullopt when it is binary. It ends at the first character that is neither
// a digit nor space.
std::optional<std::string> hexadecimalBytes(std::string_view part)
{
    if (part.size() < 4 || !std::all_of(part.begin(), part.begin() + 4, isHexDigit))
        return std::nullopt;
    std::size_t end = 0;
    while (end < part.size() && (isHexDigit(part[end]) || isSpace(part[end])))
        ++end;
    return QUtil::hex_decode(std::string(part.substr(0, end)));
}

} // namespace

std::optional<Font> parse(std::string_view program)
{
    // The clear text ends with "currentfile eexec"; Length1 is not always
    // exact, nor always there.
    const std::size_t eexec = program.find("eexec");
    if (eexec == std::string_view::npos)
        return std::nullopt;
    Font font;
    if (!parseClearText(program.substr(0, eexec), font))
        return std::nullopt;
    std::string_view encrypted = program.substr(eexec + 5);
    while (!encrypted.empty() && isSpace(encrypted.front()))
        encrypted.remove_prefix(1);
    const std::optional<std::string> hex = hexadecimalBytes(encrypted);
    font.m_private = decrypt(hex ? std::string_view(*hex) : encrypted, EexecKey, 4);
    EncryptedSubrs subrs;
    if (!parsePrivate(font.m_private, font, font.m_glyphs, subrs, font.m_lenIV))
        return std::nullopt;

    // The glyph programs decrypted into one string, one after another: each
    // glyph's place moves from the private part to that string.
    std::size_t plain = 0;
    for (const GlyphPlace& glyph : font.m_glyphs)
        plain += plainSize(glyph.length, font.m_lenIV);
    font.m_plain.resize(plain);
    plain = 0;
    for (GlyphPlace& glyph : font.m_glyphs) {
        glyph.length =
            plainInto(std::string_view(font.m_private).substr(glyph.program, glyph.length),
                      font.m_lenIV, font.m_plain.data() + plain);
        glyph.program = plain;
        plain += glyph.length;
    }

    // Room for every subroutine; each is decrypted there when first called.
    font.m_subrs.resize(std::size_t(subrs.count));
    plain = 0;
    for (const auto& [index, data] : subrs.found) {
        Font::Subr& subr = font.m_subrs[std::size_t(index)];
        subr.offset = std::size_t(data.data() - font.m_private.data());
        subr.length = data.size();
        subr.plain = plain;
        plain += plainSize(data.size(), font.m_lenIV);
    }
    font.m_subrPlain.resize(plain);
    return font;
}

bool Font::subr(std::size_t index, std::string_view& program) const
{
    if (index >= m_subrs.size() || m_subrs[index].length == 0)
        return false;
    Subr& subr = m_subrs[index];
    const std::string_view stored = std::string_view(m_private).substr(subr.offset, subr.length);
    if (!subr.decrypted) {
        plainInto(stored, m_lenIV, m_subrPlain.data() + subr.plain);
        subr.decrypted = true;
    }
    program = std::string_view(m_subrPlain).substr(subr.plain, plainSize(subr.length, m_lenIV));
    return true;
}

} // namespace cpdf::type1
