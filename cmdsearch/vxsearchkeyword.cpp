#include "cmdsearch/vxsearchkeyword.h"

#include <QChar>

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

// A low surrogate after a high one stands for the pair's code point.
uint VxSearchKeyword::foldedBeyondAscii(const QChar *text, int i)
{
    const ushort unit = text[i].unicode();
    uint codePoint = unit;
    if (QChar::isLowSurrogate(unit) && i > 0 && QChar::isHighSurrogate(text[i - 1].unicode()))
        codePoint = QChar::surrogateToUcs4(text[i - 1].unicode(), unit);
    return QChar::toCaseFolded(codePoint);
}

unsigned VxSearchKeyword::matchOfEmptyKeyword(const QString &text) const
{
    // Qt treats null and empty keywords and texts in ways of their own; no
    // search has an empty keyword, so Qt may answer for them.
    return (QString::compare(text, m_keyword, Qt::CaseInsensitive) == 0 ? Equal : 0u)
        | (text.startsWith(m_keyword, Qt::CaseInsensitive) ? Prefix : 0u);
}
