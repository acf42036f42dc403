/*
 * Decodes file-system bytes into text, keeping each byte that is not part of a well-formed UTF-8
 * sequence as the lone surrogate 0xDC00 plus that byte, and encodes such text back into the same
 * bytes. sequenceLength applies strict UTF-8 rules, and isRaw finds the carried bytes, which
 * Bytes, HasRawBytes and Shown rely on.
 */
#include "core/NativeName.h"

#include <QByteArrayView>

namespace NativeName
{

namespace
{

constexpr char16_t RawFirst = 0xDC80;
constexpr char16_t RawLast = 0xDCFF;

// A lone low surrogate in the raw range; the low half of a pair (a character
// beyond the first plane, an emoji say) is none.
bool isRaw(QStringView text, qsizetype at)
{
    const char16_t c = text.at(at).unicode();
    // A carried byte is always 0x80 or above, since every lower byte decodes alone, so only
    // DC80..DCFF can hold one.
    return c >= RawFirst && c <= RawLast && (at == 0 || !text.at(at - 1).isHighSurrogate());
}

// Length of the well-formed UTF-8 sequence at data[0] (of size bytes), or 0.
int sequenceLength(const unsigned char* data, qsizetype size)
{
    const unsigned char lead = data[0];
    if (lead < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 could only start overlong two-byte forms, so they fall to the final else, as
    // do the continuation bytes 0x80..0xBF and 0xF5 and above.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong form
        if (lead == 0xED)
            high = 0x9F; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing past U+10FFFF
    } else {
        return 0;
    }
    // Only the second byte has a narrowed range; the others must be plain continuation bytes. A
    // sequence cut short at the end returns 0 here, and each of its bytes is then carried raw.
    if (size < length || data[1] < low || data[1] > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (data[i] < 0x80 || data[i] > 0xBF)
            return 0;
    return length;
}

} // namespace

QString Text(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    QString text;
    text.reserve(size);
    qsizetype start = 0; // of the well-formed run not yet decoded
    qsizetype i = 0;
    while (i < size) {
        const int length = sequenceLength(data + i, size - i);
        if (length > 0) {
            i += length;
            continue;
        }
        // Flushes the well-formed run before this byte, then carries the byte itself; e.g. bytes
        // 41 FF 42 give "A", U+DCFF, "B".
        text += QString::fromUtf8(bytes.constData() + start, i - start);
        text += QChar(char16_t(0xDC00 + data[i]));
        start = ++i;
    }
    text += QString::fromUtf8(bytes.constData() + start, size - start);
    return text;
}

QByteArray Bytes(const QString& path)
{
    if (!HasRawBytes(path))
        return path.toUtf8();
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!isRaw(path, i))
            continue;
        bytes += QStringView(path).mid(start, i - start).toUtf8();
        // Subtracting 0xDC00 gives back the original byte, e.g. U+DCE9 becomes 0xE9.
        bytes += char(path.at(i).unicode() - 0xDC00);
        start = i + 1;
    }
    bytes += QStringView(path).mid(start).toUtf8();
    return bytes;
}

bool HasRawBytes(const QString& path)
{
    for (qsizetype i = 0; i < path.size(); ++i)
        if (isRaw(path, i))
            return true;
    return false;
}

QString Shown(const QString& path)
{
    if (!HasRawBytes(path))
        return path;
    QString shown = path;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (isRaw(path, i))
            shown[i] = QChar::ReplacementCharacter;
    return shown;
}

} // namespace NativeName
