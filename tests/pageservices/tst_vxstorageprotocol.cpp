// The texts of the upload: keys, dates, the signer's query and answer,
// the storage request and the multipart bodies.

#include "testmain.h"

#include "pageservices/vxstorageprotocol.h"
#include "platform/platformfiletypes.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

// Pins down the texts an upload is built from, comparing the results of VxStorageProtocol's static
// calls with literal values. They belong together: the file key names the stored object, the date
// and resource go both into the signer's query and into the storage request's headers, the
// signature cut out of the signer's answer becomes Authorization, and part numbers, upload id and
// ETags hold a multipart upload together up to its completion body. The tests need no network;
// those that read files write them to a temporary directory first.
class TestVxStorageProtocol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileKey_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("extension");
        QTest::newRow("png") << "shot.png" << QByteArray("\x89PNG") << ".png";
        // The key is the MD5 of the content in hex plus the extension from the last dot on, so
        // this one is 900150983cd24fb0d6963f7d28e17f72.gz. The rest of the name leaves no trace:
        // equal content under another .gz name gives the same key.
        QTest::newRow("two dots") << "notes.tar.gz" << QByteArray("abc") << ".gz";
        QTest::newRow("empty file") << "empty.txt" << QByteArray() << ".txt";
        QTest::newRow("upper-case extension") << "A.JPG" << QByteArray("x") << ".JPG";
        QTest::newRow("no extension") << "README" << QByteArray("read me") << "";
        QTest::newRow("dot file") << ".profile" << QByteArray("p") << ".profile";
    }

    void fileKey()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, extension);
        QTemporaryDir dir;
        // A dot in a directory must not become the extension.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("a.dir")));
        // For README, a search for the last dot over the whole path would end in a.dir and yield
        // .dir/README.
        const QString path = dir.path() + QLatin1String("/a.dir/") + name;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const QString digest = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
        QCOMPARE(VxStorageProtocol::fileKey(path), digest + extension);
    }

    void fileKeyOfLargeFileStreams()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QLatin1String("/big.bin");
        QByteArray content(3 * 1024 * 1024 + 17, Qt::Uninitialized);
        // i * 7 alone repeats after 256 bytes; the second term moves on by one every 4096, so
        // neighbouring blocks differ (byte 0 is 0, byte 4096 is 1) and a block of that size
        // skipped or read twice would change the digest.
        for (int i = 0; i < content.size(); ++i)
            content[i] = char(i * 7 + i / 4096);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QCOMPARE(VxStorageProtocol::fileKey(path),
                 QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex()) + ".bin");
    }

    void fileKeyOfMissingFileIsEmpty()
    {
        // Failure is an empty key without even the extension, distinct from an empty file, whose
        // key starts with the MD5 of no bytes.
        QVERIFY(VxStorageProtocol::fileKey(QStringLiteral("/nonexistent/x.png")).isEmpty());
    }

    void keyOfUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("key");
        QTest::newRow("storage url") << "http://127.0.0.1:9703/zefro/abc.png" << "abc.png";
        QTest::newRow("no slash") << "abc.png" << "abc.png";
        QTest::newRow("trailing slash") << "http://h/zefro/" << "";
        QTest::newRow("refused file") << "illegalFile" << "illegalFile";
    }

    void keyOfUrl()
    {
        QFETCH(QString, url);
        QFETCH(QString, key);
        QCOMPARE(VxStorageProtocol::keyOfUrl(url), key);
    }

    void gmtDate()
    {
        const QDateTime utc(QDate(2016, 3, 25), QTime(8, 5, 9), Qt::UTC);
        QCOMPARE(VxStorageProtocol::gmtDate(utc), QStringLiteral("Fri, 25 Mar 2016 08:05:09 GMT"));
        // Other time zones are given in UTC; the hour runs to 23.
        const QDateTime evening(QDate(2016, 12, 31), QTime(23, 59, 59), Qt::OffsetFromUTC, 3600);
        QCOMPARE(VxStorageProtocol::gmtDate(evening), QStringLiteral("Sat, 31 Dec 2016 22:59:59 GMT"));
    }

    void contentType()
    {
        // A lookup of the test's own keeps the platform's registered types out of the result. It
        // gets the suffix without its dot.
        PlatformFileTypes::setLookup([](const QString &suffix) {
            return suffix == QLatin1String("txt") ? QStringLiteral("text/plain") : QString();
        });
        QCOMPARE(VxStorageProtocol::contentTypeOf(QStringLiteral("0123.txt")), QStringLiteral("text/plain"));
        QCOMPARE(VxStorageProtocol::contentTypeOf(QStringLiteral("0123.png")), QStringLiteral("application/unknown"));
        QCOMPARE(VxStorageProtocol::contentTypeOf(QStringLiteral("0123")), QStringLiteral("application/unknown"));
        // The lookup is shared by the whole process, so an empty one replaces the stub before
        // other tests run.
        PlatformFileTypes::setLookup(PlatformFileTypes::Lookup());
    }

    void authorisationUrl()
    {
        // Chosen for its Base64 text: in the third group of three bytes, /k>, the last byte 0x3E
        // ends in the six bits 62, which Base64 writes as a plus.
        const QString resource = QStringLiteral("/zefro/k>>.png");
        const QString upload = QStringLiteral("http://127.0.0.1:1/zefro/k>>.png");
        const QString text = VxStorageProtocol::authorisationUrl(
            QStringLiteral("http://127.0.0.1:9701"), QStringLiteral("PUT"),
            QStringLiteral("Fri, 25 Mar 2016 08:05:09 GMT"), resource, upload, QStringLiteral("image/svg+xml"));
        const QString resource64 = QString::fromLatin1(resource.toUtf8().toBase64());
        const QString upload64 = QString::fromLatin1(upload.toUtf8().toBase64());
        // The Base64 text of this resource holds "+"; it travels as %2B.
        QVERIFY(resource64.contains(QLatin1Char('+')));
        // A bare plus in a query is read as a space by form decoders, which would spoil the Base64
        // text. The slashes and equals signs of Base64 stay as they are.
        const auto plus = [](QString t) { return t.replace(QLatin1Char('+'), QLatin1String("%2B")); };
        QCOMPARE(text, QLatin1String("http://127.0.0.1:9701/obxAuth/generate?method=PUT&date=Fri, 25 Mar 2016 08:05:09 GMT")
                           + QLatin1String("&resource=") + plus(resource64) + QLatin1String("&uri=") + plus(upload64)
                           + QLatin1String("&type=image/svg%2Bxml"));
        // The URL layer encodes the date's spaces, and a decoder gets the
        // texts back whole.
        const QUrl url(text);
        QVERIFY(url.toEncoded().contains("date=Fri,%2025%20Mar%202016%2008:05:09%20GMT"));
        const QUrlQuery query(url);
        QCOMPARE(QByteArray::fromBase64(query.queryItemValue(QStringLiteral("resource"), QUrl::FullyDecoded).toLatin1()),
                 resource.toUtf8());
        QCOMPARE(query.queryItemValue(QStringLiteral("type"), QUrl::FullyDecoded), QStringLiteral("image/svg+xml"));
    }

    void signature_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("signature");
        // The answer is cut as text, not parsed as JSON: from the first OBX to the last comma,
        // less the closing quote. Commas in the date do no harm, but another field has to follow
        // the signature.
        QTest::newRow("signer answer") << R"({"date":"Fri, 25 Mar 2016 08:05:09 GMT","authorization":"OBX ak:c2ln/+=","expires":900})"
                                       << "OBX ak:c2ln/+=";
        // The last comma stands before "b", so the cut gives OBX x,y and its quote, which is
        // dropped; stopping at the first comma would lose the y.
        QTest::newRow("only the last comma counts") << R"({"a":"OBX x,y","b":1})" << "OBX x,y";
        QTest::newRow("first OBX") << R"({"s":"OBX 1 OBX 2","e":0})" << "OBX 1 OBX 2";
        QTest::newRow("no OBX") << R"({"authorization":"AWS x","e":1})" << "";
        QTest::newRow("no comma") << R"({"authorization":"OBX x"})" << "";
        QTest::newRow("comma before OBX") << R"({"e":1,"s":"OBX x"})" << "";
        QTest::newRow("empty") << "" << "";
    }

    void signature()
    {
        QFETCH(QString, body);
        QFETCH(QString, signature);
        QCOMPARE(VxStorageProtocol::signatureOf(body), signature);
    }

    void uploadIdAndParts()
    {
        QCOMPARE(VxStorageProtocol::uploadIdOf(QStringLiteral(
                     "<?xml version=\"1.0\"?><InitiateMultipartUploadResult><Bucket>zefro</Bucket><Key>k</Key>"
                     "<UploadId>7f1c</UploadId></InitiateMultipartUploadResult>")),
                 QStringLiteral("7f1c"));
        QVERIFY(VxStorageProtocol::uploadIdOf(QStringLiteral("<Error/>")).isEmpty());
        // The upload id runs to the end of the text, ampersand included, so uploadId has to be the
        // last parameter; the part number ends at the ampersand after it.
        const QString resource = QStringLiteral("/zefro/k.png?partNumber=12&uploadId=ab&c");
        QCOMPARE(VxStorageProtocol::partNumberOf(resource), 12);
        QCOMPARE(VxStorageProtocol::uploadIdOfResource(resource), QStringLiteral("ab&c"));
        // 0 stands for no part, which works because parts count from 1.
        QCOMPARE(VxStorageProtocol::partNumberOf(QStringLiteral("/zefro/k.png")), 0);
    }

    void storageRequestHeadersInOrder()
    {
        const QNetworkRequest request = VxStorageProtocol::storageRequest(
            QStringLiteral("http://127.0.0.1:9703/zefro/k.png"), QStringLiteral("OBX a:b"), 42,
            QStringLiteral("image/png"), QStringLiteral("Fri, 25 Mar 2016 08:05:09 GMT"),
            QStringLiteral("127.0.0.1:9703"), QStringLiteral("/zefro/k.png"));
        QCOMPARE(request.rawHeaderList(),
                 (QList<QByteArray>{"Authorization", "Content-Length", "Content-MD5", "Content-Type", "Date", "Host",
                                    "Resource", "x-obx-acl"}));
        // Connections are kept from one storage request to the next.
        QVERIFY(!request.hasRawHeader("Connection"));
        QCOMPARE(request.rawHeader("Content-Length"), QByteArray("42"));
        // rawHeader() is empty for a missing header too, so its presence is asked for separately.
        // Qt removes a header set to a null array; this one has to be set to an empty one that is
        // not null.
        QVERIFY(request.hasRawHeader("Content-MD5"));
        QVERIFY(request.rawHeader("Content-MD5").isEmpty());
        QCOMPARE(request.rawHeader("x-obx-acl"), QByteArray("public-read-write"));
    }

    void completionBody()
    {
        const QByteArray expected = "<CompleteMultipartUpload>"
                                    "<Part>\t\t\t\t   <PartNumber>1</PartNumber>\t\t\t\t   <ETag>\"aa\"</ETag>\t\t\t\t   </Part>"
                                    "<Part>\t\t\t\t   <PartNumber>2</PartNumber>\t\t\t\t   <ETag>\"b%1\"</ETag>\t\t\t\t   </Part>"
                                    "</CompleteMultipartUpload>";
        // The number of a part is its place in the list, from 1. The %1 in the second ETag must
        // come through as text: chained QString::arg() calls could take it for a placeholder.
        QCOMPARE(VxStorageProtocol::completionBody({QStringLiteral("\"aa\""), QStringLiteral("\"b%1\"")}), expected);
        QCOMPARE(VxStorageProtocol::completionBody({}), QByteArray("<CompleteMultipartUpload></CompleteMultipartUpload>"));
    }

    void etag_data()
    {
        QTest::addColumn<QByteArray>("etag");
        QTest::addColumn<bool>("contradicts");
        const QByteArray md5 = "0123456789abcdef0123456789abcdef";
        QTest::newRow("quoted, same") << "\"" + md5 + "\"" << false;
        QTest::newRow("bare, upper case") << md5.toUpper() << false;
        QTest::newRow("other digest") << QByteArray("\"ffffffffffffffffffffffffffffffff\"") << true;
        // An ETag that is not 32 hex digits says nothing about the content's MD5, so it
        // contradicts nothing; the same goes for a missing one.
        QTest::newRow("multipart form") << QByteArray("\"0123456789abcdef0123456789abcdef-2\"") << false;
        QTest::newRow("missing") << QByteArray() << false;
    }

    void etag()
    {
        QFETCH(QByteArray, etag);
        QFETCH(bool, contradicts);
        QCOMPARE(VxStorageProtocol::etagContradicts(etag, "0123456789abcdef0123456789abcdef"), contradicts);
    }

    void etagConfirms_data()
    {
        QTest::addColumn<QByteArray>("etag");
        QTest::addColumn<bool>("md5Only");
        QTest::addColumn<bool>("anyEtags");
        const QByteArray md5 = "0123456789abcdef0123456789abcdef";
        QTest::newRow("its MD5, quoted") << "\"" + md5 + "\"" << true << true;
        QTest::newRow("its MD5, bare, upper case") << md5.toUpper() << true << true;
        // Has the form of an MD5 and differs, so it speaks for other content and is refused even
        // where any ETag will do.
        QTest::newRow("another MD5") << QByteArray("\"ffffffffffffffffffffffffffffffff\"") << false << false;
        QTest::newRow("not an MD5") << QByteArray("\"not-an-md5\"") << false << true;
        QTest::newRow("multipart form") << QByteArray("\"0123456789abcdef0123456789abcdef-2\"") << false << true;
        QTest::newRow("weak form of its MD5") << QByteArray("W/\"0123456789abcdef0123456789abcdef\"") << false << true;
        // A missing ETag neither contradicts nor confirms: the two checks are not each other's
        // opposite.
        QTest::newRow("missing") << QByteArray() << false << false;
        QTest::newRow("blank") << QByteArray("  ") << false << false;
        QTest::newRow("empty quotes") << QByteArray("\"\"") << false << false;
    }

    void etagConfirms()
    {
        QFETCH(QByteArray, etag);
        QFETCH(bool, md5Only);
        QFETCH(bool, anyEtags);
        const QByteArray md5 = "0123456789abcdef0123456789abcdef";
        QCOMPARE(VxStorageProtocol::etagConfirms(etag, md5, false), md5Only);
        QCOMPARE(VxStorageProtocol::etagConfirms(etag, md5, true), anyEtags);
    }

    void readPartReusesBuffer()
    {
        QTemporaryDir dir;
        QFile file(dir.path() + QLatin1String("/f.bin"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray content(int(VxStorageProtocol::partSize) + 3, 'a');
        // Marks the first byte of the second part, so an offset wrong by a single byte shows in
        // the xaa expected below.
        content[int(VxStorageProtocol::partSize)] = 'x';
        file.write(content);
        QByteArray buffer;
        QVERIFY(VxStorageProtocol::readPart(file, 1, buffer));
        QCOMPARE(buffer.size(), int(VxStorageProtocol::partSize));
        // Shrinking from a full part to 3 bytes must keep the same storage, so that a further part
        // needs no new allocation. constData() is used because data() could detach and move it.
        const char *storage = buffer.constData();
        QVERIFY(VxStorageProtocol::readPart(file, 2, buffer));
        QCOMPARE(buffer, QByteArray("xaa"));
        QCOMPARE(buffer.constData(), storage);
        QVERIFY(!VxStorageProtocol::readPart(file, 0, buffer));
    }
};

TELLBOX_TEST_MAIN(TestVxStorageProtocol)
#include "tst_vxstorageprotocol.moc"
