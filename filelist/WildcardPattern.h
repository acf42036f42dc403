#pragma once

#include <QString>

// A file-name wildcard as the platform's directory search reads it: "*" any
// run of characters, "?" exactly one, letter case ignored, every other
// character itself. A final ".*" may also match nothing, so "*.*" matches
// every name, with or without a dot.
class WildcardPattern
{
public:
    explicit WildcardPattern(const QString& pattern);

    bool matches(const QString& name) const;

private:
    bool matchesWhole(const QString& name, const QString& pattern) const;

    QString m_pattern; // case-folded
    QString m_withoutDotStar;
    QString m_suffix; // set when the pattern is "*" + plain text
    bool m_suffixOnly = false;
};
