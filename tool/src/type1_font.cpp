#include "type1_font.h"

#include <array>
#include <cctype>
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

std::string decrypt(std::string_view data, unsigned short key, long skip)
{
    const std::size_t dropped = skip <= 0 ? 0 : std::size_t(skip);
    if (dropped >= data.size())
        return std::string();
    std::string plain(data.size() - dropped, '\0');
    unsigned r = key;
    const auto* cipher = reinterpret_cast<const unsigned char*>(data.data());
    for (std::size_t i = 0; i < dropped; ++i)
        r = ((cipher[i] + r) * 52845u + 22719u) & 0xffffu;
    char* out = plain.data();
    for (std::size_t i = dropped; i < data.size(); ++i) {
        const unsigned c = cipher[i];
        *out++ = static_cast<char>(c ^ (r >> 8));
        r = ((c + r) * 52845u + 22719u) & 0xffffu;
    }
    return plain;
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
        for (;;) {
            while (m_at < m_text.size() && isSpace(m_text[m_at]))
                ++m_at;
            if (m_at >= m_text.size())
                return Token{};
            if (m_text[m_at] != '%')
                break;
            while (m_at < m_text.size() && m_text[m_at] != '\n' && m_text[m_at] != '\r')
                ++m_at;
        }
        const std::size_t start = m_at;
        const char c = m_text[m_at];
        if (c == '[' || c == '{') {
            ++m_at;
            return Token{Open, m_text.substr(start, 1), 0};
        }
        if (c == ']' || c == '}') {
            ++m_at;
            return Token{Close, m_text.substr(start, 1), 0};
        }
        if (c == '(') {
            int depth = 0;
            for (; m_at < m_text.size(); ++m_at) {
                const char s = m_text[m_at];
                if (s == '\\')
                    ++m_at;
                else if (s == '(')
                    ++depth;
                else if (s == ')' && --depth == 0) {
                    ++m_at;
                    break;
                }
            }
            return Token{Other, m_text.substr(start, m_at - start), 0};
        }
        if (c == '<' || c == '>') {
            ++m_at;
            if (m_at < m_text.size() && m_text[m_at] == c)
                ++m_at;
            else if (c == '<')
                while (m_at < m_text.size() && m_text[m_at++] != '>') {
                }
            return Token{Other, m_text.substr(start, m_at - start), 0};
        }
        if (c == '/')
            ++m_at;
        while (m_at < m_text.size() && isRegular(m_text[m_at]))
            ++m_at;
        if (m_at == start)
            ++m_at; // a lone delimiter such as ')'
        const std::string_view text = m_text.substr(start, m_at - start);
        if (c == '/')
            return Token{Name, text.substr(1), 0};
        // Most tokens are small integers: read without a copy.
        if (text.size() <= 9) {
            std::size_t i = text[0] == '-' ? 1 : 0;
            long value = 0;
            for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
                value = value * 10 + (text[i] - '0');
            if (i == text.size() && i > (text[0] == '-' ? 1u : 0u))
                return Token{Number, text, double(text[0] == '-' ? -value : value)};
        }
        // Words (dup, RD, NP, ...) never start like a number.
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.'))
            return Token{Word, text, 0};
        const std::string copy(text);
        char* end = nullptr;
        const double value = std::strtod(copy.c_str(), &end);
        if (end == copy.c_str() + copy.size())
            return Token{Number, text, value};
        return Token{Word, text, 0};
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

bool parsePrivate(std::string_view text, Font& font, EncryptedSubrs& subrs, long& lenIV)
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
        if (token.text == "lenIV") {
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
                if (font.charStrings.size() >= std::size_t(MaxGlyphs))
                    return false;
                font.charStrings.emplace_back(std::string(t.text),
                                              decrypt(data.text, CharStringKey, lenIV));
                do {
                    t = tokens.next();
                } while (t.kind == Tokens::Word && t.text != "end");
                if (t.kind == Tokens::Word)
                    break; // end
            }
            break;
        }
    }
    return sawCharStrings && !font.charStrings.empty();
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The encrypted part as bytes: some files store it in hexadecimal.
std::string encryptedBytes(std::string_view part)
{
    std::size_t start = 0;
    while (start < part.size() && isSpace(part[start]))
        ++start;
    part.remove_prefix(start);
    bool hex = part.size() >= 4;
    for (std::size_t i = 0; i < 4 && i < part.size(); ++i)
        hex = hex && hexValue(part[i]) >= 0;
    if (!hex)
        return std::string(part);
    std::string bytes;
    int high = -1;
    for (const char c : part) {
        const int value = hexValue(c);
        if (value < 0) {
            if (isSpace(c))
                continue;
            break;
        }
        if (high < 0) {
            high = value;
        } else {
            bytes += char(high * 16 + value);
            high = -1;
        }
    }
    return bytes;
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
    font.m_private = decrypt(encryptedBytes(program.substr(eexec + 5)), EexecKey, 4);
    EncryptedSubrs subrs;
    if (!parsePrivate(font.m_private, font, subrs, font.m_lenIV))
        return std::nullopt;
    font.m_subrs.resize(std::size_t(subrs.count));
    for (const auto& [index, data] : subrs.found) {
        Font::Subr& subr = font.m_subrs[std::size_t(index)];
        subr.offset = std::size_t(data.data() - font.m_private.data());
        subr.length = data.size();
    }
    return font;
}

const std::string* Font::subr(std::size_t index) const
{
    if (index >= m_subrs.size() || m_subrs[index].length == 0)
        return nullptr;
    Subr& subr = m_subrs[index];
    if (!subr.decrypted)
        subr.decrypted = decrypt(std::string_view(m_private).substr(subr.offset, subr.length),
                                 CharStringKey, m_lenIV);
    return &*subr.decrypted;
}

} // namespace cpdf::type1
