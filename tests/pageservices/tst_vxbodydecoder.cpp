// The bounded body decoder: every Content-Encoding it knows, fed whole or a
// byte at a time, and the cap counted on what comes out of the inflater.

#include "testmain.h"

#include "pageservices/vxbodydecoder.h"

#include <QNetworkRequest>

#include "compressed.h"

// Feeds encoded bodies to VxBodyDecoder and checks what comes out, how much, and in which state it
// ends. The metatype lets that state sit in a column of a test table. Both table-driven tests call
// decode() until it returns false or the body is used up, then finish(), since a stream cut short
// cannot be told from one still arriving until the caller says it is over. The last test looks at
// the request side: which encodings are offered, and whether the offer was ours.
Q_DECLARE_METATYPE(VxBodyDecoder::Status)

class TestBodyDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodes_data();
    void decodes();
    void capCountedInsideTheInflater_data();
    void capCountedInsideTheInflater();
    void offeredOnlyWhenThePageNamesNone();
};

void TestBodyDecoder::decodes_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("byteByByte");
    QTest::addColumn<VxBodyDecoder::Status>("status");
    QTest::addColumn<QByteArray>("decoded");

    // The explicit length keeps what follows the embedded NUL; a length found by strlen would stop
    // after 10 bytes. 31 bytes, the literal's closing NUL among them, times 50 make 1550.
    const QByteArray text = QByteArray("some text \0 with a NUL and \xe4\xb8\xad", 31).repeated(50);
    for (const bool bytes : {false, true}) {
        const QByteArray how = bytes ? " byte by byte" : " whole";
        const auto row = [&](const char *name) -> QTestData & { return QTest::newRow(QByteArray(QByteArray(name) + how).constData()); };
        row("none") << QByteArray() << text << bytes << VxBodyDecoder::Decoding << text;
        row("identity") << QByteArray(" Identity ") << text << bytes << VxBodyDecoder::Decoding << text;
        // The second argument picks the wrapper as zlib's windowBits does: 15 for zlib's own, 15 +
        // 16 = 31 for gzip, -15 for none.
        row("gzip") << QByteArray("gzip") << compressed(text, 31) << bytes << VxBodyDecoder::Decoding << text;
        row("x-gzip") << QByteArray("x-gzip") << compressed(text, 31) << bytes << VxBodyDecoder::Decoding << text;
        // Gzip allows members one after another, so the end of the first is not the end of the
        // body: 1550 + 4 bytes are expected.
        row("two gzip members") << QByteArray("gzip") << compressed(text, 31) + compressed("tail", 31) << bytes
                                << VxBodyDecoder::Decoding << text + "tail";
        row("gzip, bytes after its end") << QByteArray("gzip") << compressed(text, 31) + "junk" << bytes
                                         << VxBodyDecoder::Decoding << text;
        row("deflate, zlib wrapper") << QByteArray("Deflate") << compressed(text, 15) << bytes << VxBodyDecoder::Decoding
                                     << text;
        // Both forms travel under the name deflate, so the decoder has to tell them apart from the
        // bytes, here also when the first byte arrives alone.
        row("deflate, bare") << QByteArray("deflate") << compressed(text, -15) << bytes << VxBodyDecoder::Decoding << text;
        row("empty gzip body") << QByteArray("gzip") << QByteArray() << bytes << VxBodyDecoder::Decoding << QByteArray();
        // The last 8 bytes of a gzip member are its checksum and length. Without them all the text
        // can still be inflated, so the missing end shows up in finish().
        row("gzip cut short") << QByteArray("gzip") << compressed(text, 31).chopped(8) << bytes << VxBodyDecoder::Corrupt
                              << QByteArray();
        row("gzip that is not") << QByteArray("gzip") << text << bytes << VxBodyDecoder::Corrupt << QByteArray();
        row("unknown") << QByteArray("br") << text << bytes << VxBodyDecoder::UnknownEncoding << QByteArray();
        row("a list") << QByteArray("gzip, deflate") << compressed(text, 31) << bytes << VxBodyDecoder::UnknownEncoding
                      << QByteArray();
    }
}

void TestBodyDecoder::decodes()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, body);
    QFETCH(bool, byteByByte);
    QFETCH(VxBodyDecoder::Status, status);
    QFETCH(QByteArray, decoded);

    VxBodyDecoder decoder(encoding, 1 << 20);
    QByteArray out;
    bool ok = true;
    if (byteByByte) {
        for (int i = 0; i < body.size() && ok; ++i)
            ok = decoder.decode(body.constData() + i, 1, out);
    } else {
        ok = decoder.decode(body, out);
    }
    ok = ok && decoder.finish();
    QCOMPARE(decoder.status(), status);
    QCOMPARE(ok, status == VxBodyDecoder::Decoding);
    if (ok) {
        QCOMPARE(out, decoded);
        QCOMPARE(decoder.decodedBytes(), qint64(decoded.size()));
    }
    // Once failed, nothing more comes out.
    if (!ok) {
        // Text inflated before the failure may already be in the buffer, so later growth is
        // measured from here and not from zero.
        const int before = out.size();
        QVERIFY(!decoder.decode(compressed("more", 31), out));
        QCOMPARE(out.size(), before);
    }
}

void TestBodyDecoder::capCountedInsideTheInflater_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<bool>("fits");

    const QByteArray zeros(1 << 20, '\0');
    // 256 MiB of zeros in about 256 KiB.
    QTest::newRow("gzip bomb") << QByteArray("gzip") << compressed(zeros, 31, 256) << qint64(4 << 20) << false;
    QTest::newRow("deflate bomb") << QByteArray("deflate") << compressed(zeros, 15, 256) << qint64(4 << 20) << false;
    // 4 MiB of output for a cap of 4 MiB: a full buffer alone is no reason to fail, as the gzip
    // trailer may still have to be read.
    QTest::newRow("exactly the cap") << QByteArray("gzip") << compressed(zeros, 31, 4) << qint64(4 << 20) << true;
    QTest::newRow("a byte past the cap") << QByteArray("gzip") << compressed(zeros.repeated(4) + 'x', 31)
                                         << qint64(4 << 20) << false;
    QTest::newRow("plain, a byte past the cap") << QByteArray() << zeros.repeated(4) + 'x' << qint64(4 << 20) << false;
    QTest::newRow("plain, exactly the cap") << QByteArray() << zeros.repeated(4) << qint64(4 << 20) << true;
}

void TestBodyDecoder::capCountedInsideTheInflater()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, body);
    QFETCH(qint64, cap);
    QFETCH(bool, fits);

    VxBodyDecoder decoder(encoding, cap);
    QByteArray out;
    // Fed in network-sized pieces.
    bool ok = true;
    // At about 1000 to 1, one 16 KiB piece of a bomb holds some 16 MiB, four times the cap, so a
    // check made between calls would come too late. mid() shortens the last piece.
    for (int at = 0; at < body.size() && ok; at += 16 * 1024)
        ok = decoder.decode(body.mid(at, 16 * 1024), out);
    ok = ok && decoder.finish();
    QCOMPARE(ok, fits);
    QCOMPARE(decoder.status(), fits ? VxBodyDecoder::Decoding : VxBodyDecoder::TooLarge);
    // What came out never passed the cap, also on the way to failing.
    QVERIFY2(out.size() <= cap, qPrintable(QString::number(out.size())));
    QVERIFY(decoder.decodedBytes() <= cap);
    if (fits)
        QCOMPARE(out.size(), int(cap));
}

void TestBodyDecoder::offeredOnlyWhenThePageNamesNone()
{
    QNetworkRequest plain(QUrl(QStringLiteral("http://127.0.0.1:1/")));
    VxBodyDecoder::offerEncodings(plain);
    // Qt stops unpacking replies itself once a request carries this header, so the names offered
    // must be ones the decoder knows.
    QCOMPARE(plain.rawHeader("Accept-Encoding"), QByteArray("gzip, deflate"));
    QVERIFY(VxBodyDecoder::wasOffered(plain));

    QNetworkRequest own(QUrl(QStringLiteral("http://127.0.0.1:1/")));
    // Header names are matched without regard to case, so this lower-case one must count as the
    // page's own choice and stay as it is.
    own.setRawHeader("accept-encoding", "br");
    VxBodyDecoder::offerEncodings(own);
    QCOMPARE(own.rawHeader("Accept-Encoding"), QByteArray("br"));
    QVERIFY(!VxBodyDecoder::wasOffered(own));
    // Without our offer a reply's body is taken as it comes.
    QVERIFY(VxBodyDecoder::decoderFor(nullptr, 10)->isIdentity());
}

TELLBOX_TEST_MAIN(TestBodyDecoder)

#include "tst_vxbodydecoder.moc"
