#ifndef CMDSEARCH_VXSEARCHKEYWORD_H
#define CMDSEARCH_VXSEARCHKEYWORD_H

#include <QChar>
#include <QString>

#include <vector>

// A search keyword with its case folding done once. Tells for a text what
// QString::compare and QString::startsWith with Qt::CaseInsensitive tell,
// code unit by code unit as Qt folds them, but folds only the text's side.
class VxSearchKeyword
{
public:
    enum Match : unsigned {
        // compare(text, keyword, Qt::CaseInsensitive) is 0.
        Equal = 0x1,
        // text.startsWith(keyword, Qt::CaseInsensitive).
        Prefix = 0x2,
    };

    explicit VxSearchKeyword(const QString &keyword);

    const QString &text() const;
    // The Match bits that hold for text. Inline: the search asks for every
    // command it offers, and most texts differ from the keyword early.
    unsigned matchOf(const QString &text) const
    {
        const int length = int(m_folded.size());
        if (length == 0)
            return matchOfEmptyKeyword(text);
        // Each unit folds to one value, so a shorter text can neither
        // equal the keyword nor start with it.
        if (text.size() < length)
            return 0;
        const QChar *units = text.constData();
        for (int i = 0; i < length; ++i) {
            if (foldedAt(units, i) != m_folded[size_t(i)])
                return 0;
        }
        return text.size() == length ? Equal | Prefix : unsigned(Prefix);
    }

private:
    // The folded form of text[i] as QString's case-insensitive comparison
    // sees it.
    static uint foldedAt(const QChar *text, int i)
    {
        const ushort unit = text[i].unicode();
        // Only A to Z fold among these; other units may fold to ASCII
        // letters (the Kelvin sign to k), so they take the full table.
        if (unit < 0x80)
            return uint(unit - 'A') < 26u ? uint(unit + ('a' - 'A')) : uint(unit);
        return foldedBeyondAscii(text, i);
    }
    static uint foldedBeyondAscii(const QChar *text, int i);
    unsigned matchOfEmptyKeyword(const QString &text) const;

    QString m_keyword;
    std::vector<uint> m_folded;
};

#endif
