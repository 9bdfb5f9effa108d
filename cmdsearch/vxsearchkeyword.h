#ifndef CMDSEARCH_VXSEARCHKEYWORD_H
#define CMDSEARCH_VXSEARCHKEYWORD_H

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
    // The Match bits that hold for text.
    unsigned matchOf(const QString &text) const;

private:
    QString m_keyword;
    std::vector<uint> m_folded;
};

#endif
