#include "cmdsearch/vxsearchkeyword.h"

#include <QChar>

namespace {

// The folded form of text[i] as QString's case-insensitive comparison sees
// it: a low surrogate after a high one stands for the pair's code point.
inline uint foldedAt(const QChar *text, int i)
{
    const ushort unit = text[i].unicode();
    // Only A to Z fold among these; other units may fold to ASCII letters
    // (the Kelvin sign to k), so they take the full table.
    if (unit < 0x80)
        return uint(unit - 'A') < 26u ? uint(unit + ('a' - 'A')) : uint(unit);
    uint codePoint = unit;
    if (QChar::isLowSurrogate(unit) && i > 0 && QChar::isHighSurrogate(text[i - 1].unicode()))
        codePoint = QChar::surrogateToUcs4(text[i - 1].unicode(), unit);
    return QChar::toCaseFolded(codePoint);
}

} // namespace

VxSearchKeyword::VxSearchKeyword(const QString &keyword)
    : m_keyword(keyword)
{
    m_folded.reserve(size_t(keyword.size()));
    for (int i = 0; i < keyword.size(); ++i)
        m_folded.push_back(foldedAt(keyword.constData(), i));
}

const QString &VxSearchKeyword::text() const
{
    return m_keyword;
}

unsigned VxSearchKeyword::matchOf(const QString &text) const
{
    const int length = int(m_folded.size());
    // Qt treats null and empty keywords and texts in ways of their own;
    // no search has an empty keyword, so Qt may answer for them.
    if (length == 0) {
        return (QString::compare(text, m_keyword, Qt::CaseInsensitive) == 0 ? Equal : 0u)
            | (text.startsWith(m_keyword, Qt::CaseInsensitive) ? Prefix : 0u);
    }
    // Each unit folds to one value, so a shorter text can neither equal
    // the keyword nor start with it.
    if (text.size() < length)
        return 0;
    const QChar *units = text.constData();
    for (int i = 0; i < length; ++i) {
        if (foldedAt(units, i) != m_folded[size_t(i)])
            return 0;
    }
    return text.size() == length ? Equal | Prefix : unsigned(Prefix);
}
