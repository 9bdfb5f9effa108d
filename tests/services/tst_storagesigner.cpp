// The demo signer of the feedback service and the demo object storage.

#include "testmain.h"

#include "httpfetch.h"

#include "feedbackdemoservice.h"
#include "objectstoragedemo.h"
#include "storagesigner.h"

#include <QTcpServer>

class TestStorageSigner : public QObject
{
    Q_OBJECT

    FeedbackDemoService service;

    // Appends the query as it is given. Characters with a meaning in a query, such as "+", must be
    // encoded by the caller.
    HttpFetch::Result sign(const QString &query)
    {
        return HttpFetch::get(QUrl(service.baseUrl().toString() + QLatin1String("/obxAuth/generate?") + query));
    }

    // Encodes the UTF-8 bytes in standard Base64, whose alphabet includes "+", "/" and "=".
    static QString b64(const QString &text) { return QString::fromLatin1(text.toUtf8().toBase64()); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(service.listen(0)); }

    void signs()
    {
        const QString date = QStringLiteral("Fri, 25 Mar 2016 08:05:09 GMT");
        // The name is chosen for its encoding: the three bytes "/k>" become "L2s+" in Base64. In a
        // query a "+" is commonly read as a space, so it is replaced by "%2B" below.
        const QString resource = QStringLiteral("/zefro/k>>.png?uploads");
        const HttpFetch::Result result =
            sign(QLatin1String("method=POST&date=") + date + QLatin1String("&resource=")
                 + b64(resource).replace(QLatin1Char('+'), QLatin1String("%2B")) + QLatin1String("&uri=")
                 + b64(QStringLiteral("http://127.0.0.1:1/zefro/k.png?uploads")) + QLatin1String("&type=image/png"));
        QCOMPARE(result.status, 200);
        // Computed from the plain resource, not its Base64 form, so the two match only if the
        // service decoded the parameter before signing.
        const QString expected = StorageSigner::authorization(
            StorageSigner::stringToSign(QStringLiteral("POST"), QStringLiteral("image/png"), date, resource));
        // Makes sure that the expected text is a real authorization, so the comparison below
        // cannot pass with two empty texts.
        QVERIFY(expected.startsWith(QLatin1String("OBX zefro-demo:")));
        // The body as the bridge reads it: from "OBX" to before the
        // character in front of the last ",".
        const QString body = QString::fromUtf8(result.body);
        // For a body with "OBX k:s", in it, and the O at index 1, the quote is at 8 and the comma
        // at 9. The end is then 8, and mid(1, 7) gives OBX k:s. The date contains a comma itself,
        // so it must not follow the signature in the body.
        const int start = body.indexOf(QLatin1String("OBX"));
        const int end = body.lastIndexOf(QLatin1Char(',')) - 1;
        QCOMPARE(body.mid(start, end - start), expected);
        QVERIFY(body.contains(date));
    }

    // Each variant changes one argument and keeps the others, so an equal result would point at
    // the part that was left out of the signature.
    void signaturesDependOnEveryPart()
    {
        const QString date = QStringLiteral("Fri, 25 Mar 2016 08:05:09 GMT");
        const QString base = StorageSigner::authorization(
            StorageSigner::stringToSign(QStringLiteral("PUT"), QStringLiteral("a/b"), date, QStringLiteral("/zefro/k")));
        QVERIFY(base != StorageSigner::authorization(StorageSigner::stringToSign(
                            QStringLiteral("POST"), QStringLiteral("a/b"), date, QStringLiteral("/zefro/k"))));
        QVERIFY(base != StorageSigner::authorization(StorageSigner::stringToSign(
                            QStringLiteral("PUT"), QStringLiteral("a/c"), date, QStringLiteral("/zefro/k"))));
        QVERIFY(base != StorageSigner::authorization(StorageSigner::stringToSign(
                            QStringLiteral("PUT"), QStringLiteral("a/b"), date, QStringLiteral("/zefro/j"))));
    }

    void refuses_data()
    {
        QTest::addColumn<QString>("query");
        // The parts that the first two rows share, all valid, so that only the method or the
        // missing date can be the reason for the refusal.
        const QString ok = QLatin1String("&resource=") + b64(QStringLiteral("/zefro/k")) + QLatin1String("&uri=")
                           + b64(QStringLiteral("http://h/zefro/k")) + QLatin1String("&type=a/b");
        QTest::newRow("other method") << QLatin1String("method=GET&date=d") + ok;
        QTest::newRow("no date") << QLatin1String("method=PUT") + ok;
        QTest::newRow("resource not Base64") << "method=PUT&date=d&resource=%%%&uri=" + b64(QStringLiteral("http://h/"))
                                                    + "&type=a/b";
        QTest::newRow("outside the bucket") << "method=PUT&date=d&resource=" + b64(QStringLiteral("/other/k"))
                                                   + "&uri=" + b64(QStringLiteral("http://h/")) + "&type=a/b";
        // A valid resource with a file address: the scheme of the uri is checked separately from
        // the resource.
        QTest::newRow("uri not web") << "method=PUT&date=d&resource=" + b64(QStringLiteral("/zefro/k")) + "&uri="
                                            + b64(QStringLiteral("file:///etc/passwd")) + "&type=a/b";
        QTest::newRow("nothing") << QString();
    }

    void refuses()
    {
        QFETCH(QString, query);
        const HttpFetch::Result result = sign(query);
        QCOMPARE(result.status, 400);
        // A refusal must not carry the prefix by which the reader of an answer finds the
        // signature.
        QVERIFY(!result.body.contains("OBX"));
    }

    void objectStorage()
    {
        // On a developer's machine missing tools skip the test; where CI is set they fail it, so
        // it cannot drop out there unnoticed.
        if (!ObjectStorageDemo::isAvailable()) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL("node or s3rver missing: run scripts/setup.sh");
            QSKIP("node or s3rver missing: run scripts/setup.sh");
        }
        ObjectStorageDemo storage(0);
        QVERIFY(storage.start());
        // A successful start() does not yet mean that requests are answered, so the state and the
        // bucket are looked at only after this wait.
        QVERIFY(storage.waitUntilReady());
        QCOMPARE(storage.state(), ObjectStorageDemo::Running);
        QVERIFY(storage.bucketUrl().endsWith(QLatin1String("/zefro/")));
        // The bucket is there from the start.
        const QUrl object(storage.bucketUrl() + QLatin1String("hello.txt"));
        // Stores the object and reads it back, which needs the bucket to exist and to keep its
        // content between requests.
        QCOMPARE(HttpFetch::send("PUT", object, "hello").status, 200);
        QCOMPARE(HttpFetch::get(object).body, QByteArray("hello"));

        // A second one on the same port leaves it to the first.
        ObjectStorageDemo second(storage.port());
        // Must come while the first storage is still running, since it is the one holding the
        // port.
        QVERIFY(!second.start());
        QCOMPARE(second.state(), ObjectStorageDemo::PortTaken);

        storage.stop();
        QCOMPARE(storage.state(), ObjectStorageDemo::Stopped);
        // After stop() no data directory is reported any more.
        QVERIFY(storage.dataDirectory().isEmpty());
    }
};

TELLBOX_TEST_MAIN(TestStorageSigner)
#include "tst_storagesigner.moc"
