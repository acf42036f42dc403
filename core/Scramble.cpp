/*
 * Adds or subtracts key byte codes byte by byte, with the key repeating along the bytes. The text
 * routines pass UTF-8 bytes through walk and carry the scrambled bytes as Latin-1 characters, so
 * that one character stands for one byte.
 */
#include "core/Scramble.h"

#include <QCoreApplication>

namespace Scramble
{

namespace
{

enum class Direction { Scramble, Unscramble };

// The wrap is by 255, not 256: scrambling 200 with key 100 gives 300 - 255 = 45, and unscrambling
// 45 with 100 gives -55 + 255 = 200.
int shifted(int code, int keyCode, Direction direction)
{
    if (direction == Direction::Scramble) {
        const int sum = code + keyCode;
        return sum > 255 ? sum - 255 : sum;
    }
    const int difference = code - keyCode;
    return difference <= 0 ? difference + 255 : difference;
}

QByteArray walk(const QByteArray& bytes, const QByteArray& key, Direction direction,
                bool yieldPerByte)
{
    // An empty key would make the modulo below divide by zero, so the bytes come back as they are.
    if (key.isEmpty())
        return bytes;
    QByteArray result(bytes.size(), Qt::Uninitialized);
    qsizetype keyAt = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (yieldPerByte)
            QCoreApplication::processEvents();
        const int code = static_cast<unsigned char>(bytes.at(i));
        const int keyCode = static_cast<unsigned char>(key.at(keyAt));
        keyAt = (keyAt + 1) % key.size();
        result[i] = static_cast<char>(shifted(code, keyCode, direction));
    }
    return result;
}

} // namespace

QByteArray ScrambleBytes(const QByteArray& bytes, const QByteArray& key)
{
    return walk(bytes, key, Direction::Scramble, false);
}

QByteArray UnscrambleBytes(const QByteArray& bytes, const QByteArray& key)
{
    return walk(bytes, key, Direction::Unscramble, false);
}

QString ScrambleText(const QString& text, const QString& key)
{
    return QString::fromLatin1(walk(text.toUtf8(), key.toUtf8(), Direction::Scramble, true));
}

QString UnscrambleText(const QString& scrambled, const QString& key)
{
    return QString::fromUtf8(walk(scrambled.toLatin1(), key.toUtf8(), Direction::Unscramble, true));
}

} // namespace Scramble
