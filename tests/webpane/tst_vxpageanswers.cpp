// What an answer costs once escaped, against the envelope that is really
// written: the count that caps page answers must never fall short of it.

#include "testmain.h"

#include "webpane/vxpageanswers.h"

// Two data-driven tests share one yardstick. The first holds escapedLength to the size measured in
// a real envelope by writtenLength; the second takes escapedLength as exact and checks that
// escapedLengthAtLeast, which works on raw bytes, does not exceed it.
class TestPageAnswers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void escapedLengthIsTheEnvelopes_data();
    void escapedLengthIsTheEnvelopes();
    void lowerBoundFromBytes_data();
    void lowerBoundFromBytes();
};

namespace {

// The bytes "data" takes in the envelope, quotes left out.
qint64 writtenLength(const QString &text)
{
    // The difference of two envelopes cancels whatever surrounds the data. An empty map counts as
    // the four bytes of null and an empty text as the eleven of {"data":""}, so seven more come
    // off: for "ab", 13 - 4 - 7 = 2.
    QVariantMap empty, full{{QStringLiteral("data"), text}};
    return VxPageAnswers::envelopeJson(full).toUtf8().size() - VxPageAnswers::envelopeJson(empty).toUtf8().size()
        - qint64(QByteArray("{\"data\":\"\"}").size() - QByteArray("null").size());
}

} // namespace

void TestPageAnswers::escapedLengthIsTheEnvelopes_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("ASCII") << QStringLiteral("plain text / with a solidus");
    QTest::newRow("quotes and backslashes") << QStringLiteral("\"q\" \\b\\");
    QTest::newRow("short escapes") << QStringLiteral("\b\f\n\r\t");
    QString controls;
    // Starts at 0, so the text also holds a NUL, which must not end the count.
    for (ushort c = 0; c < 0x20; ++c)
        controls += QChar(c);
    QTest::newRow("every control character") << controls;
    QTest::newRow("DEL") << QStringLiteral("\x7f");
    QTest::newRow("two-byte") << QStringLiteral("\u00e9\u07ff");
    QTest::newRow("three-byte") << QStringLiteral("\u4e2d\u6587\uffff");
    QTest::newRow("line separators") << QStringLiteral("a\u2028b\u2029c");
    // Each of these is a surrogate pair, two QChars but one four-byte sequence in UTF-8.
    QTest::newRow("outside the BMP") << QStringLiteral("\U0001F600 \U00010000");
    QTest::newRow("replacement character") << QStringLiteral("\ufffd");
    QTest::newRow("mixed") << QStringLiteral("{\"k\":\"\u4e2d\x01\n\U0001F600\u2028\"}");
}

void TestPageAnswers::escapedLengthIsTheEnvelopes()
{
    QFETCH(QString, text);
    QCOMPARE(VxPageAnswers::escapedLength(text), writtenLength(text));
}

void TestPageAnswers::lowerBoundFromBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII, exact") << QByteArray("plain \"text\"\n\x01", 14);
    // The explicit size keeps the bytes from the NUL on.
    QTest::newRow("NUL") << QByteArray("a\0b", 3);
    QTest::newRow("three-byte") << QByteArray("\xe4\xb8\xad");
    QTest::newRow("line separator") << QByteArray("\xe2\x80\xa8");
    QTest::newRow("four-byte") << QByteArray("\xf0\x9f\x98\x80");
    QTest::newRow("invalid bytes") << QByteArray("\xff\xfe\x80");
    QTest::newRow("cut sequence") << QByteArray("x\xe4\xb8");
}

void TestPageAnswers::lowerBoundFromBytes()
{
    QFETCH(QByteArray, bytes);
    const qint64 bound = VxPageAnswers::escapedLengthAtLeast(bytes.constData(), bytes.size());
    // Decoding turns malformed input into U+FFFD, three bytes in UTF-8, so the exact length can
    // exceed the raw byte count.
    const qint64 exact = VxPageAnswers::escapedLength(QString::fromUtf8(bytes.constData(), bytes.size()));
    QVERIFY2(bound <= exact, qPrintable(QStringLiteral("%1 > %2").arg(bound).arg(exact)));
    // The row's name selects the stricter check: renaming it without "exact" would silently drop
    // the comparison.
    if (QByteArray(QTest::currentDataTag()).contains("exact"))
        QCOMPARE(bound, exact);
}

TELLBOX_TEST_MAIN(TestPageAnswers)

#include "tst_vxpageanswers.moc"
