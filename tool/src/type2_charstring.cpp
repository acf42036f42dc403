/*
 * Converts the glyph programs of a parsed Type 1 Font into Type 2 charstrings.
 * GlyphConverter::convert has the Interpreter run one glyph, following subroutines, flex, hint
 * replacement and seac accents, and record its drawing as Items in absolute 1/65536 units along
 * with the hint sets in force. It then gathers every stem of those sets, sorted and without
 * duplicates, and writes them as one stem declaration. Next it replays the Items through a Writer,
 * which emits relative operands, joins runs of the same kind under one operator, and adds hintmask
 * bytes where the set changes. Work keeps the interpreter and buffers between calls, and the
 * budget reference is shared across them; anything unsupported throws NotConvertible.
 */
#include "type2_charstring.h"

#include "cff_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace cpdf::type1
{

namespace
{

// Coordinates in 1/65536 units, the precision of the compact format: sums
// of integers stay exact, quotients (div) are rounded once.
using Units = long long;
// One unit of 1.0, so 0.5 is 32768 and 0.001 is about 65.5.
constexpr Units One = 65536;

// Example: 0.001 scales to 65.536, plus 0.5 gives 66.036, which truncates to 66; -1.5 gives
// exactly -98304.
Units toUnits(double value)
{
    // NaN fails both comparisons, so the negated test rejects it along with values beyond ±1e9.
    if (!(value >= -1e9 && value <= 1e9)) // also NaN
        throw NotConvertible("number out of range");
    // Converting double to long long truncates toward zero, which is why 0.5 is added or
    // subtracted first.
    const double scaled = value * double(One);
    // Rounded half away from zero, as llround would, without its cost.
    return Units(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

// An integer from -32768 to 32767 in the shortest form, at out; returns
// the bytes written (at most 3).
std::size_t putSmallInteger(char* out, int v)
{
    // One byte, v + 139: -107 becomes 32, 0 becomes 139, 107 becomes 246.
    if (v >= -107 && v <= 107) {
        out[0] = char(v + 139);
        return 1;
    }
    // Two bytes, first 247..250: 108 gives 247 0, and 1131 gives 250 255.
    if (v >= 108 && v <= 1131) {
        out[0] = char(((v - 108) >> 8) + 247);
        out[1] = char((v - 108) & 0xff);
        return 2;
    }
    // The negative mirror, first byte 251..254: -108 gives 251 0.
    if (v >= -1131 && v <= -108) {
        out[0] = char(((-v - 108) >> 8) + 251);
        out[1] = char((-v - 108) & 0xff);
        return 2;
    }
    // Byte 28, then the value as 16 bits, high byte first.
    out[0] = char(28);
    out[1] = char((v >> 8) & 0xff);
    out[2] = char(v & 0xff);
    return 3;
}

// A number of a glyph program at out; returns the bytes written (at most 5).
std::size_t putUnits(char* out, Units value)
{
    // Whole numbers that fit 16 bits take the integer forms: 3.0 is 196608 units and is written as
    // the single byte 142.
    if (value % One == 0 && value / One >= -32768 && value / One <= 32767)
        return putSmallInteger(out, int(value / One));
    // A fractional value is written as 16.16 fixed point, so its integer part must fit a signed
    // 16-bit range.
    if (value < -32768 * One || value >= 32768 * One)
        throw NotConvertible("number out of range");
    // Fixed point is the unit count itself in two's complement: 0.5 is 32768 and is written as 255
    // 0 0 128 0.
    const auto fixed = std::uint32_t(std::int32_t(value));
    out[0] = char(255);
    out[1] = char(fixed >> 24);
    out[2] = char((fixed >> 16) & 0xff);
    out[3] = char((fixed >> 8) & 0xff);
    out[4] = char(fixed & 0xff);
    return 5;
}

// An absolute position in Units, after side bearing and accent offsets are applied.
struct Point {
    Units x = 0;
    Units y = 0;
};

// A stem's position includes the side bearing. The order (position, then width) is what sortUnique
// and the lower_bound in maskOf depend on.
struct Stem {
    Units position = 0;
    Units width = 0;
    bool operator<(const Stem& other) const
    {
        return position != other.position ? position < other.position : width < other.width;
    }
    bool operator==(const Stem& other) const
    {
        return position == other.position && width == other.width;
    }
};

// The stems in force at one point of a glyph.
struct HintSet {
    std::vector<Stem> horizontal;
    std::vector<Stem> vertical;
};

enum class Step { Move, Line, Curve, Flex, Hints };

// points hold only end and control points, absolute, never the start. hintSet indexes
// Interpreter::sets for a Hints step.
struct Item {
    Step step;
    std::array<Point, 6> points{}; // Move, Line: 1; Curve: 3; Flex: 6
    Units flexDepth = 0;
    std::size_t hintSet = 0;
};

// Runs Type 1 glyph programs, recording what they draw in absolute
// coordinates and which hints hold where.
class Interpreter
{
public:
    // budget is held by reference and decremented once per number or operator read, so its limit
    // spans every glyph run with it.
    Interpreter(const Font& font, const GlyphIndex& byName, long& budget)
        : m_font(font), m_byName(byName), m_budget(budget)
    {
    }

    // Runs a glyph of the font from the start; what an earlier glyph left
    // is gone, the room it took stays for this one.
    void runOuterGlyph(std::size_t glyph)
    {
        // sets is not cleared: its slots are overwritten as setCount grows again, so their storage
        // is reused.
        width = 0;
        items.clear();
        setCount = 0;
        m_subpathStart = Point{};
        m_flex = false;
        m_afterFlex = false;
        m_flexStart = Point{};
        m_flexPoints.clear();
        m_set.horizontal.clear();
        m_set.vertical.clear();
        m_hintsChanged = false;
        // outer is true, so hsbw or sbw sets width and seac is allowed.
        runGlyph(glyph, Point{}, true);
    }

    // The advance width from the outer glyph's hsbw or sbw, in font units.
    double width = 0;
    std::vector<Item> items;
    // The hint sets in force one after another: the first setCount of sets.
    std::vector<HintSet> sets;
    std::size_t setCount = 0;

private:
    // Resets the state of one glyph part. offset shifts an accent, and the side bearing starts
    // there until hsbw or sbw moves it. items, sets and the hint set carry over, so seac's two
    // parts go into one record.
    void runGlyph(std::size_t glyph, Point offset, bool outer)
    {
        m_offset = offset;
        m_current = offset;
        m_sb = offset;
        m_outer = outer;
        m_needMove = true;
        m_closed = false;
        m_done = false;
        m_depth = 0;
        m_results.clear();
        run(m_font.glyphProgram(glyph), 0);
        // A flex begun with othersubr 1 must end with othersubr 0 before the glyph ends.
        if (m_flex)
            throw NotConvertible("unfinished flex");
    }

    // Counts from the bottom of the stack, because Type 1 operators take their operands in the
    // order they were pushed.
    double arg(std::size_t i) const
    {
        if (i >= m_depth)
            throw NotConvertible("too few operands");
        return m_stack[i];
    }
    // Takes from the top; callsubr, div and callothersubr read their operands this way.
    double pop()
    {
        if (m_depth == 0)
            throw NotConvertible("too few operands");
        return m_stack[--m_depth];
    }
    void push(double value)
    {
        if (m_depth >= MaxStack)
            throw NotConvertible("operand stack overflow");
        m_stack[m_depth++] = value;
    }

    void addStem(bool horizontal, double position, double width)
    {
        // Example: vstem 20 30 with the side bearing x at 50 gives a stem at 70 with width 30,
        // each times One.
        const Stem stem{toUnits(position) + (horizontal ? m_sb.y : m_sb.x), toUnits(width)};
        (horizontal ? m_set.horizontal : m_set.vertical).push_back(stem);
        // Only a flag: noteHints records the set just before the next drawing, so consecutive stem
        // operators form one set.
        m_hintsChanged = true;
    }

    // Snapshots the current set into slot setCount, reusing a slot left by an earlier glyph when
    // one exists, and leaves a Hints item that points at it.
    void noteHints()
    {
        if (!m_hintsChanged)
            return;
        m_hintsChanged = false;
        Item item{Step::Hints};
        item.hintSet = setCount;
        if (setCount < sets.size())
            sets[setCount] = m_set;
        else
            sets.push_back(m_set);
        ++setCount;
        items.push_back(item);
    }

    // Inside a flex, a move only collects its point: the reference point first, then six curve
    // points, for seven in all.
    void moveBy(double dx, double dy)
    {
        m_current.x += toUnits(dx);
        m_current.y += toUnits(dy);
        if (m_flex) {
            m_flexPoints.push_back(m_current);
            if (m_flexPoints.size() > 7)
                throw NotConvertible("flex of more than seven points");
            return;
        }
        // Hints changed before a move are recorded ahead of its Move item.
        noteHints();
        Item item{Step::Move};
        item.points[0] = m_current;
        items.push_back(item);
        m_subpathStart = m_current;
        m_closed = false;
        m_needMove = false;
    }

    // A segment with no subpath open starts one: at the current point at
    // first, after closepath where the closed subpath started (as renderers
    // of Type 1 fonts do; the segment's end stays relative to the current
    // point).
    void beginSegment(Point from)
    {
        // Between othersubr 1 and 0, only moves are allowed.
        if (m_flex)
            throw NotConvertible("drawing inside flex");
        noteHints();
        if (m_needMove) {
            Item item{Step::Move};
            // Example: after closepath with no move, the next line starts its subpath at the
            // closed subpath's first point, while its end is still measured from m_current.
            item.points[0] = m_closed ? m_subpathStart : from;
            items.push_back(item);
            m_subpathStart = item.points[0];
            m_needMove = false;
        }
    }

    void lineBy(double dx, double dy)
    {
        beginSegment(m_current);
        m_current.x += toUnits(dx);
        m_current.y += toUnits(dy);
        Item item{Step::Line};
        item.points[0] = m_current;
        items.push_back(item);
    }

    void curveBy(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3)
    {
        beginSegment(m_current);
        Item item{Step::Curve};
        Point p = m_current;
        // Each pair is relative to the point before it, so the control points accumulate in p.
        const double d[6] = {dx1, dy1, dx2, dy2, dx3, dy3};
        for (int i = 0; i < 3; ++i) {
            p.x += toUnits(d[2 * i]);
            p.y += toUnits(d[2 * i + 1]);
            item.points[std::size_t(i)] = p;
        }
        m_current = p;
        items.push_back(item);
    }

    // The segment starts at the point where the flex began, because the collected moves have
    // already moved m_current. The reference point, the first of the seven, is dropped and the six
    // curve points are kept.
    void endFlex(double depth)
    {
        if (!m_flex || m_flexPoints.size() != 7)
            throw NotConvertible("flex without its seven points");
        m_flex = false;
        beginSegment(m_flexStart);
        Item item{Step::Flex};
        std::copy(m_flexPoints.begin() + 1, m_flexPoints.end(), item.points.begin());
        item.flexDepth = toUnits(depth);
        items.push_back(item);
        m_current = m_flexPoints.back();
        // A setcurrentpoint that follows is ignored, since the flex already left m_current at its
        // end.
        m_afterFlex = true;
    }

    void callOtherSubr()
    {
        // The operands are laid out as args… count number, so number is on top.
        const double number = pop();
        const double count = pop();
        if (count < 0 || count > double(m_depth))
            throw NotConvertible("too few operands");
        // The arguments stay in place above the stack's new top.
        m_depth -= std::size_t(count);
        // The arguments are read in place: the depth only went down, and nothing is pushed before
        // they are used.
        const double* const args = m_stack.data() + m_depth;
        // m_results is popped from the back, so the first pop yields args[1] and the second yields
        // args[2].
        if (number == 0 && count == 3) {
            endFlex(args[0]);
            // pop pop then yield x and y for setcurrentpoint.
            m_results.assign({args[2], args[1]});
        } else if (number == 1 && count == 0) {
            // Starts collecting flex points from the current point.
            m_flex = true;
            m_flexStart = m_current;
            m_flexPoints.clear();
        } else if (number == 2 && count == 0) {
            // A flex point: the move before it recorded it.
        } else if (number == 3 && count == 1) {
            // Hint replacement: the subroutine it names declares the new set.
            m_set.horizontal.clear();
            m_set.vertical.clear();
            m_hintsChanged = true;
            // The subroutine number comes back through pop, so that the program's own callsubr can
            // run the subroutine that declares the new stems.
            m_results.assign({args[0]});
        } else {
            // Only othersubrs 0 to 3, each with its own argument count, are understood.
            throw NotConvertible("a font subroutine of the font's own");
        }
    }

    // Operands are asb adx ady bchar achar. The base part is drawn at the origin and the accent is
    // shifted by adx + sbx - asb. Example: sbx 50, asb 20, adx 100 shifts the accent 130 units,
    // before its own hsbw adds its side bearing.
    void seac()
    {
        if (!m_outer)
            throw NotConvertible("accented part of an accented glyph");
        const double asb = arg(0);
        const double adx = arg(1);
        const double ady = arg(2);
        const auto part = [&](double code) {
            // A code is mapped to a name through the standard encoding, then looked up by name in
            // the font.
            if (code < 0 || code > 255)
                throw NotConvertible("accent code out of range");
            const auto found = m_byName.find(cff::standardEncoding[std::size_t(code)]);
            if (found == m_byName.end())
                throw NotConvertible("accent part missing");
            return found->second;
        };
        const std::size_t base = part(arg(3));
        const std::size_t accent = part(arg(4));
        // Saved first, because runGlyph resets m_sb.
        const Units sbx = m_sb.x;
        // outer is false, so the parts' hsbw does not overwrite width and a nested seac throws.
        runGlyph(base, Point{}, false);
        // The accent's hints are its own.
        m_set.horizontal.clear();
        m_set.vertical.clear();
        m_hintsChanged = true;
        runGlyph(accent, Point{toUnits(adx) + sbx - toUnits(asb), toUnits(ady)}, false);
        // Makes the enclosing run levels stop as well.
        m_done = true;
    }

    void run(std::string_view program, int depth)
    {
        // Subroutine nesting stops at ten levels below the glyph program.
        if (depth > 10)
            throw NotConvertible("subroutines nested too deeply");
        const auto* bytes = reinterpret_cast<const unsigned char*>(program.data());
        const std::size_t size = program.size();
        std::size_t i = 0;
        // Reads an operand byte, throwing if the program ends in the middle of a number.
        const auto next = [&] {
            if (i >= size)
                throw NotConvertible("glyph program cut short");
            return bytes[i++];
        };
        while (i < size) {
            if (--m_budget < 0)
                throw NotConvertible("glyph programs too long");
            const unsigned v = bytes[i++];
            if (v >= 32) {
                double value;
                // The same encodings that putSmallInteger writes: 32 to 246 are -107 to 107, and
                // 247 0 is 108.
                if (v <= 246) {
                    value = int(v) - 139;
                } else if (v <= 250) {
                    value = (int(v) - 247) * 256 + next() + 108;
                } else if (v <= 254) {
                    value = -(int(v) - 251) * 256 - next() - 108;
                } else {
                    // Byte 255 introduces a 32-bit signed integer here, not a fixed-point value.
                    std::uint32_t n = 0;
                    for (int k = 0; k < 4; ++k)
                        n = (n << 8) | next();
                    value = std::int32_t(n);
                }
                push(value);
                continue;
            }
            // Most operators empty the stack after they run. callsubr, div, callothersubr and pop
            // leave it in place, because their results or operands stay there for later operators.
            bool clear = true;
            // The after-flex flag lasts for one operator only, but callsubr and pop carry it on,
            // so that a flex end of the form pop pop setcurrentpoint still sees it.
            const bool afterFlex = m_afterFlex;
            m_afterFlex = false;
            switch (v) {
            case 1: // hstem
                addStem(true, arg(0), arg(1));
                break;
            case 3: // vstem
                addStem(false, arg(0), arg(1));
                break;
            case 4: // vmoveto
                moveBy(0, arg(0));
                break;
            case 5: // rlineto
                lineBy(arg(0), arg(1));
                break;
            case 6: // hlineto
                lineBy(arg(0), 0);
                break;
            case 7: // vlineto
                lineBy(0, arg(0));
                break;
            case 8: // rrcurveto
                curveBy(arg(0), arg(1), arg(2), arg(3), arg(4), arg(5));
                break;
            case 9: // closepath: the current point stays where it is
                // Marks closed if a subpath was open, or keeps the mark if one was already closed,
                // so that a repeated closepath still returns to the subpath's start.
                m_closed = !m_needMove || m_closed;
                m_needMove = true;
                break;
            case 10: { // callsubr
                const double index = pop();
                std::string_view subr;
                if (index < 0 || index >= double(m_font.subrCount()) ||
                    !m_font.subr(std::size_t(index), subr))
                    throw NotConvertible("missing subroutine");
                run(subr, depth + 1);
                // An endchar or seac inside a subroutine ends the whole glyph.
                if (m_done)
                    return;
                m_afterFlex = m_afterFlex || afterFlex;
                // Subroutines share the caller's stack in both directions.
                clear = false;
                break;
            }
            case 11: // return
                return;
            case 12:
                switch (next()) {
                case 0: // dotsection: hints for old printers
                    break;
                case 1: // vstem3
                case 2: // hstem3
                    for (std::size_t k = 0; k < 6; k += 2)
                        addStem(bytes[i - 1] == 2, arg(k), arg(k + 1));
                    break;
                case 6:
                    seac();
                    // seac has drawn the whole glyph, so nothing after it runs.
                    return;
                case 7: // sbw
                    // sbw gives both coordinates of the side bearing and then the width.
                    m_sb = Point{m_offset.x + toUnits(arg(0)), m_offset.y + toUnits(arg(1))};
                    m_current = m_sb;
                    if (m_outer)
                        width = arg(2);
                    break;
                case 12: { // div
                    const double b = pop();
                    const double a = pop();
                    if (b == 0)
                        throw NotConvertible("division by zero");
                    // The quotient stays a double until toUnits, so it is rounded only once.
                    push(a / b);
                    clear = false;
                    break;
                }
                case 16:
                    callOtherSubr();
                    clear = false;
                    break;
                case 17: // pop: a result of the last font subroutine
                    if (m_results.empty())
                        throw NotConvertible("pop without a result");
                    push(m_results.back());
                    m_results.pop_back();
                    clear = false;
                    m_afterFlex = afterFlex;
                    break;
                case 33: // setcurrentpoint; after flex the point is known
                    if (!afterFlex) {
                        m_current =
                            Point{m_offset.x + toUnits(arg(0)), m_offset.y + toUnits(arg(1))};
                    }
                    break;
                default:
                    throw NotConvertible("unknown operator");
                }
                break;
            case 13: // hsbw
                // hsbw sets only x; y stays at the part's offset.
                m_sb = Point{m_offset.x + toUnits(arg(0)), m_offset.y};
                m_current = m_sb;
                if (m_outer)
                    width = arg(1);
                break;
            case 14: // endchar
                m_done = true;
                return;
            case 21: // rmoveto
                moveBy(arg(0), arg(1));
                break;
            case 22: // hmoveto
                moveBy(arg(0), 0);
                break;
            case 30: // vhcurveto
                curveBy(0, arg(0), arg(1), arg(2), arg(3), 0);
                break;
            case 31: // hvcurveto
                curveBy(arg(0), 0, arg(1), arg(2), 0, arg(3));
                break;
            default:
                throw NotConvertible("unknown operator");
            }
            if (clear)
                m_depth = 0;
        }
    }

    const Font& m_font;
    const GlyphIndex& m_byName;
    long& m_budget;
    // Deeper stacks are rejected with an error instead of being grown.
    static constexpr std::size_t MaxStack = 48;
    std::array<double, MaxStack> m_stack{};
    std::size_t m_depth = 0;
    // Results of the last othersubr, for pop; the back element comes out first.
    std::vector<double> m_results;
    // Origin of the part being run: zero except for a seac accent.
    Point m_offset;
    Point m_current;
    Point m_sb;
    bool m_outer = true;
    bool m_needMove = true;
    // A subpath was closed, and no move has come since.
    bool m_closed = false;
    Point m_subpathStart;
    // Set by endchar or seac, so that every level of run returns.
    bool m_done = false;
    bool m_flex = false;
    bool m_afterFlex = false;
    Point m_flexStart;
    std::vector<Point> m_flexPoints;
    HintSet m_set;
    // Set when stems change; cleared once noteHints has recorded the set.
    bool m_hintsChanged = false;
};

// Type 2 operators.
enum : int {
    HStem = 1,
    VStem = 3,
    VMoveTo = 4,
    RLineTo = 5,
    HLineTo = 6,
    VLineTo = 7,
    RRCurveTo = 8,
    EndChar = 14,
    HStemHM = 18,
    HintMask = 19,
    VStemHM = 23,
    RMoveTo = 21,
    HMoveTo = 22,
    VHCurveTo = 30,
    HVCurveTo = 31,
    // An escape operator: emit writes the high byte 12 and then 35.
    Flex = 0x0c23,
};
// A run joined under one operator never exceeds 48 operands.
constexpr std::size_t MaxArgs = 48;
constexpr std::size_t MaxStems = 96;

// Writes the steps with the shortest operators, runs of the same kind
// joined under one operator.
class Writer
{
public:
    // args: room for the operands of a run, reused from glyph to glyph.
    Writer(std::string& out, std::vector<Units>& args) : m_out(out), m_args(args)
    {
        // The buffer comes from the caller and may hold the previous glyph's operands.
        m_args.clear();
    }

    // Flushes any pending run first, so that operators stay in order.
    void op(int code, const std::vector<Units>& args)
    {
        flush();
        emit(code, args.data(), args.size());
    }

    void moveTo(Point p)
    {
        flush();
        const Units dx = p.x - m_at.x;
        const Units dy = p.y - m_at.y;
        const Units both[] = {dx, dy};
        // A zero-length move falls to the dx == 0 case and becomes vmoveto 0.
        if (dy == 0 && dx != 0)
            emit(HMoveTo, &dx, 1);
        else if (dx == 0)
            emit(VMoveTo, &dy, 1);
        else
            emit(RMoveTo, both, 2);
        m_at = p;
    }

    void lineTo(Point p)
    {
        const Units dx = p.x - m_at.x;
        const Units dy = p.y - m_at.y;
        // m_at always holds the absolute end of the last segment, since the operands are deltas
        // from it.
        m_at = p;
        if (dx != 0 && dy != 0) {
            add(RLineTo, {dx, dy});
            return;
        }
        // A zero-length line counts as vertical and becomes a vlineto of 0.
        const bool horizontal = dy == 0 && dx != 0;
        // hlineto and vlineto alternate their direction with each argument.
        if ((m_pending == HLineTo || m_pending == VLineTo) && m_nextHorizontal == horizontal &&
            m_args.size() < MaxArgs) {
            m_args.push_back(horizontal ? dx : dy);
        } else {
            flush();
            m_pending = horizontal ? HLineTo : VLineTo;
            m_args.assign(1, horizontal ? dx : dy);
        }
        m_nextHorizontal = !horizontal;
    }

    void curveTo(const Point* p)
    {
        const Units d[6] = {p[0].x - m_at.x, p[0].y - m_at.y, p[1].x - p[0].x,
                            p[1].y - p[0].y, p[2].x - p[1].x, p[2].y - p[1].y};
        m_at = p[2];
        // A curve whose first control point is straight above or below counts as vertical even if
        // it does not move at all, so the vertical case is checked first.
        const bool startsVertical = d[0] == 0;
        const bool startsHorizontal = d[1] == 0 && !startsVertical;
        const bool endsHorizontal = d[5] == 0;
        const bool endsVertical = d[4] == 0 && !endsHorizontal;
        // vhcurveto takes dy1 dx2 dy2 dx3, and hvcurveto takes dx1 dx2 dy2 dy3: the zero deltas
        // are left out.
        if (startsVertical && endsHorizontal) {
            addAlternating(true, {d[1], d[2], d[3], d[4]});
        } else if (startsHorizontal && endsVertical) {
            addAlternating(false, {d[0], d[2], d[3], d[5]});
        } else {
            add(RRCurveTo, {d[0], d[1], d[2], d[3], d[4], d[5]});
        }
    }

    void flex(const Point* p, Units depth)
    {
        flush();
        // Six point pairs, each relative to the one before it, then the depth as given.
        Units args[13];
        Point from = m_at;
        for (int i = 0; i < 6; ++i) {
            args[2 * i] = p[i].x - from.x;
            args[2 * i + 1] = p[i].y - from.y;
            from = p[i];
        }
        args[12] = depth;
        emit(Flex, args, 13);
        m_at = p[5];
    }

    // The mask bytes follow the operator directly, with no operands.
    void hintMask(const std::string& mask)
    {
        flush();
        m_out += char(HintMask);
        m_out += mask;
    }

    void end()
    {
        flush();
        emit(EndChar, nullptr, 0);
    }

private:
    void add(int code, std::initializer_list<Units> args)
    {
        // Joins the pending run only if it has the same operator and stays within 48 operands.
        if (m_pending != code || m_args.size() + args.size() > MaxArgs)
            flush();
        m_pending = code;
        m_args.insert(m_args.end(), args.begin(), args.end());
    }

    // vhcurveto and hvcurveto alternate: a curve that starts vertically and
    // ends horizontally may be followed by one that starts horizontally.
    void addAlternating(bool startsVertical, std::initializer_list<Units> args)
    {
        // Joins the pending run only when this curve starts in the direction the run expects next
        // and four more operands fit.
        if ((m_pending == VHCurveTo || m_pending == HVCurveTo) &&
            m_nextVertical == startsVertical && m_args.size() + 4 <= MaxArgs) {
            m_args.insert(m_args.end(), args.begin(), args.end());
        } else {
            flush();
            m_pending = startsVertical ? VHCurveTo : HVCurveTo;
            m_args.assign(args);
        }
        m_nextVertical = !startsVertical;
    }

    void flush()
    {
        if (m_pending < 0)
            return;
        emit(m_pending, m_args.data(), m_args.size());
        m_pending = -1;
        m_args.clear();
    }

    void emit(int code, const Units* args, std::size_t count)
    {
        // Room for the longest form, cut to what was written.
        const std::size_t start = m_out.size();
        // Each number takes at most 5 bytes and the operator at most 2.
        m_out.resize(start + count * 5 + 2);
        char* const begin = m_out.data() + start;
        char* at = begin;
        for (std::size_t i = 0; i < count; ++i)
            at += putUnits(at, args[i]);
        if (code > 0xff)
            *at++ = char(code >> 8);
        *at++ = char(code & 0xff);
        m_out.resize(start + std::size_t(at - begin));
    }

    std::string& m_out;
    Point m_at;
    int m_pending = -1;
    std::vector<Units>& m_args;
    bool m_nextHorizontal = false;
    bool m_nextVertical = false;
};

// Stems as Type 2 lists them: each edge relative to the one before.
void stemArguments(const std::vector<Stem>& stems, std::vector<Units>& args)
{
    args.clear();
    Units edge = 0;
    for (const Stem& stem : stems) {
        args.push_back(stem.position - edge);
        args.push_back(stem.width);
        edge = stem.position + stem.width;
    }
}

// One bit per stem of the sorted union, horizontal stems first, most significant bit first,
// rounded up to whole bytes. Example: with 3 horizontal and 6 vertical stems the mask is 2 bytes,
// and the second vertical stem is bit 4, 0x08 in the first byte.
void maskOf(const HintSet& set, const std::vector<Stem>& horizontal,
            const std::vector<Stem>& vertical, std::string& mask)
{
    mask.assign((horizontal.size() + vertical.size() + 7) / 8, '\0');
    const auto mark = [&](const std::vector<Stem>& all, const std::vector<Stem>& used,
                          std::size_t base) {
        for (const Stem& stem : used) {
            // Each stem of a set is in the union, which is built from every set, so lower_bound
            // lands on that stem itself.
            const auto at = std::lower_bound(all.begin(), all.end(), stem);
            const std::size_t bit = base + std::size_t(at - all.begin());
            mask[bit / 8] = char(mask[bit / 8] | (0x80 >> (bit % 8)));
        }
    };
    mark(horizontal, set.horizontal, 0);
    mark(vertical, set.vertical, horizontal.size());
}

void sortUnique(std::vector<Stem>& stems)
{
    // Sorting before unique makes equal stems adjacent, so only one of each remains.
    std::sort(stems.begin(), stems.end());
    stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
}

} // namespace

void appendSmallInteger(std::string& out, int v)
{
    char bytes[3];
    out.append(bytes, putSmallInteger(bytes, v));
}

// The value is rounded to 1/65536 and written in the shortest form that holds it.
void appendType2Number(std::string& out, double value)
{
    char bytes[5];
    out.append(bytes, putUnits(bytes, toUnits(value)));
}

// Buffers are kept between convert calls, so their storage is reused from glyph to glyph.
class GlyphConverter::Work
{
public:
    Work(const Font& font, const GlyphIndex& byName, long& budget)
        : interpreter(font, byName, budget)
    {
    }
    Interpreter interpreter;
    std::vector<Stem> horizontal;
    std::vector<Stem> vertical;
    std::vector<Units> args;
    std::vector<Units> stems;
    std::string mask;
    std::string lastMask;
};

GlyphConverter::GlyphConverter(const Font& font, const GlyphIndex& byName, long& budget)
    : m_work(std::make_unique<Work>(font, byName, budget))
{
}

GlyphConverter::~GlyphConverter() = default;

// Appends one glyph's charstring to out and returns its advance width, in font units, as hsbw or
// sbw gave it.
double GlyphConverter::convert(std::size_t glyph, std::string& out)
{
    Interpreter& interpreter = m_work->interpreter;
    interpreter.runOuterGlyph(glyph);

    std::vector<Stem>& horizontal = m_work->horizontal;
    std::vector<Stem>& vertical = m_work->vertical;
    horizontal.clear();
    vertical.clear();
    // The union of every set in force during the glyph; a Type 2 charstring declares all stems
    // once, up front.
    for (std::size_t i = 0; i < interpreter.setCount; ++i) {
        const HintSet& set = interpreter.sets[i];
        horizontal.insert(horizontal.end(), set.horizontal.begin(), set.horizontal.end());
        vertical.insert(vertical.end(), set.vertical.begin(), set.vertical.end());
    }
    sortUnique(horizontal);
    sortUnique(vertical);
    // At most 96 stems in all, and 24 per direction, since each stem takes two of the 48 operands.
    if (horizontal.size() + vertical.size() > MaxStems || horizontal.size() > MaxArgs / 2 ||
        vertical.size() > MaxArgs / 2)
        throw NotConvertible("too many hints");
    // Masks are needed only when hints change within the glyph; with one set, the Hints items are
    // skipped.
    const bool masks = interpreter.setCount > 1;

    std::vector<Units>& args = m_work->args;
    Writer writer(out, args);
    std::vector<Units>& stems = m_work->stems;
    if (!horizontal.empty()) {
        stemArguments(horizontal, stems);
        writer.op(masks ? HStemHM : HStem, stems);
    }
    if (!vertical.empty()) {
        stemArguments(vertical, stems);
        writer.op(masks ? VStemHM : VStem, stems);
    }
    std::string& mask = m_work->mask;
    std::string& lastMask = m_work->lastMask;
    // Cleared for each glyph, so that the first mask is compared with nothing carried over from
    // the previous glyph.
    lastMask.clear();
    const Item* pendingMove = nullptr;
    for (const Item& item : interpreter.items) {
        if (item.step == Step::Move) {
            // A move nothing is drawn after counts for nothing.
            pendingMove = &item;
            continue;
        }
        if (item.step == Step::Hints) {
            if (!masks)
                continue;
            maskOf(interpreter.sets[item.hintSet], horizontal, vertical, mask);
            // A set that gives the same mask as the one in force adds nothing.
            if (mask == lastMask)
                continue;
            // The move that came before the hint change is written ahead of the mask, keeping the
            // order of the items.
            if (pendingMove != nullptr) {
                writer.moveTo(pendingMove->points[0]);
                pendingMove = nullptr;
            }
            writer.hintMask(mask);
            lastMask = mask;
            continue;
        }
        if (pendingMove != nullptr) {
            writer.moveTo(pendingMove->points[0]);
            pendingMove = nullptr;
        }
        switch (item.step) {
        case Step::Line:
            writer.lineTo(item.points[0]);
            break;
        case Step::Curve:
            writer.curveTo(item.points.data());
            break;
        case Step::Flex:
            writer.flex(item.points.data(), item.flexDepth);
            break;
        default:
            break;
        }
    }
    // endchar also flushes the last pending run.
    writer.end();
    return interpreter.width;
}

} // namespace cpdf::type1
