/*
 * Matches file names against a wildcard with letter case ignored. The constructor chooses between
 * a quick suffix test and a general glob match; the glob match gets a second try without a final
 * ".*".
 */
#include "filelist/WildcardPattern.h"

namespace
{

bool hasWildcard(QStringView text)
{
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

// Classic two-pointer glob match with one backtrack point per "*".
bool globMatch(QStringView name, QStringView pattern)
{
    // n and p walk the name and the pattern; starP remembers the latest "*" and starN how far into
    // the name it currently reaches. On a mismatch after a "*", the star takes one more character
    // and matching resumes just after it: "ab.pdf" against "*.pdf" retries from n=1, then from
    // n=2, where ".pdf" lines up.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars may match nothing, so "a*" accepts "a".
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

} // namespace

WildcardPattern::WildcardPattern(const QString& pattern) : m_pattern(pattern.toCaseFolded())
{
    // For "*.*" this keeps "*", so matches accepts "readme" on its second try.
    if (m_pattern.endsWith(QLatin1String(".*")))
        m_withoutDotStar = m_pattern.chopped(2);
    // "*.pdf" and the like: a plain suffix test, the common case by far.
    if (m_pattern.startsWith(QLatin1Char('*')) && !hasWildcard(QStringView(m_pattern).mid(1))) {
        m_suffixOnly = true;
        m_suffix = m_pattern.mid(1);
    }
}

bool WildcardPattern::matches(const QString& name) const
{
    if (m_suffixOnly)
        return name.endsWith(m_suffix, Qt::CaseInsensitive);
    const QString folded = name.toCaseFolded();
    if (matchesWhole(folded, m_pattern))
        return true;
    return m_pattern.endsWith(QLatin1String(".*")) && matchesWhole(folded, m_withoutDotStar);
}

bool WildcardPattern::matchesWhole(const QString& name, const QString& pattern) const
{
    return globMatch(name, pattern);
}
