#pragma once

#include <QHash>
#include <QString>

// The results one batch run has written, each with the input it was made
// from, so that a later, different input never silently replaces one (two
// inputs of the same name in different folders saved to one folder).
class WrittenResults
{
public:
    void remember(const QString& output, const QString& input);

    // The earlier input whose result lies at output, as it was given; empty
    // when there is none or it is this same input (its result is made again).
    QString earlierInputAt(const QString& output, const QString& input) const;

    // One spelling per file: absolute, cleaned, its folder with links resolved
    // when it exists, and case-folded where file names ignore case.
    static QString PathKey(const QString& path);

private:
    struct Writer {
        QString input; // as given
        QString key;
    };
    QHash<QString, Writer> m_writers; // by the output's key
};
