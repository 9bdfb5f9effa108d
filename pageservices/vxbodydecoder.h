#ifndef PAGESERVICES_VXBODYDECODER_H
#define PAGESERVICES_VXBODYDECODER_H

#include <QByteArray>
#include <QtGlobal>

#include <memory>

class QNetworkReply;
class QNetworkRequest;

// A reply body taken in piece by piece and undone of its Content-Encoding
// (gzip, deflate or none) within a cap on the decoded bytes: the cap is
// counted inside the inflater, so a small compressed body never grows past
// it in memory.
class VxBodyDecoder
{
public:
    enum Status { Decoding, TooLarge, UnknownEncoding, Corrupt };

    // contentEncoding: the reply's Content-Encoding; empty or "identity"
    // for a body taken as it comes.
    VxBodyDecoder(const QByteArray &contentEncoding, qint64 maxDecodedBytes);
    ~VxBodyDecoder();
    VxBodyDecoder(const VxBodyDecoder &) = delete;
    VxBodyDecoder &operator=(const VxBodyDecoder &) = delete;

    // Appends what data decodes to to out; false once the body has failed
    // (then nothing more is appended, ever).
    bool decode(const char *data, qint64 size, QByteArray &out);
    bool decode(const QByteArray &data, QByteArray &out) { return decode(data.constData(), data.size(), out); }
    // At the end of the body: false when a compressed stream stopped short.
    bool finish();

    Status status() const { return m_status; }
    qint64 decodedBytes() const { return m_decoded; }
    bool isIdentity() const { return m_kind == Identity; }

    // Offers gzip and deflate unless the request already names its own
    // encodings, and marks the request so that decoderFor() undoes them.
    // Qt leaves such replies compressed, so the inflating is ours.
    static void offerEncodings(QNetworkRequest &request);
    // The decoder for reply: by its Content-Encoding when its request was
    // offered our encodings, else the body as it comes.
    static std::unique_ptr<VxBodyDecoder> decoderFor(const QNetworkReply *reply, qint64 maxDecodedBytes);
    static bool wasOffered(const QNetworkRequest &request);

private:
    enum Kind { Identity, Gzip, Deflate, Unknown };
    bool inflateInput(const char *data, qint64 size, QByteArray &out);
    bool fail(Status status);

    struct Stream;
    std::unique_ptr<Stream> m_stream;
    Kind m_kind = Identity;
    Status m_status = Decoding;
    qint64 m_max;
    qint64 m_decoded = 0;
    qint64 m_taken = 0;
    bool m_ended = false;
};

#endif
