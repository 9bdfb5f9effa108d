#include "pageservices/vxbodydecoder.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include <zlib.h>

#include <utility>

namespace {

// Marks a request whose encodings we offered, so its reply is ours to undo.
const QNetworkRequest::Attribute decodeAttribute = QNetworkRequest::Attribute(QNetworkRequest::User + 0x7b0d);

// Inflated a window at a time: what a call may produce past the cap is
// never more than this, and it is dropped, not kept.
constexpr uInt outWindow = 64 * 1024;

} // namespace

struct VxBodyDecoder::Stream
{
    z_stream z{};
    bool open = false;
    // The first bytes of a deflate body, until they tell zlib's wrapper
    // from a bare deflate stream.
    QByteArray head;
    // A gzip member has ended: another may follow, anything else is
    // trailing bytes and ignored.
    bool memberEnded = false;
    char window[outWindow];

    ~Stream()
    {
        if (open)
            inflateEnd(&z);
    }
};

VxBodyDecoder::VxBodyDecoder(const QByteArray &contentEncoding, qint64 maxDecodedBytes)
    : m_max(maxDecodedBytes)
{
    const QByteArray encoding = contentEncoding.trimmed().toLower();
    if (encoding.isEmpty() || encoding == "identity")
        m_kind = Identity;
    else if (encoding == "gzip" || encoding == "x-gzip")
        m_kind = Gzip;
    else if (encoding == "deflate")
        m_kind = Deflate;
    else
        m_kind = Unknown;
    if (m_kind == Unknown)
        m_status = UnknownEncoding;
    else if (m_kind != Identity)
        m_stream.reset(new Stream);
}

VxBodyDecoder::~VxBodyDecoder() = default;

bool VxBodyDecoder::fail(Status status)
{
    m_status = status;
    m_stream.reset();
    return false;
}

bool VxBodyDecoder::decode(const char *data, qint64 size, QByteArray &out)
{
    if (m_status != Decoding)
        return false;
    if (size <= 0)
        return true;
    m_taken += size;
    if (m_kind == Identity) {
        if (size > m_max - m_decoded)
            return fail(TooLarge);
        out.append(data, int(size));
        m_decoded += size;
        return true;
    }
    Stream &s = *m_stream;
    if (!s.open) {
        int windowBits = 15 + 16;
        if (m_kind == Deflate) {
            // "deflate" should be zlib's wrapper, but some servers send the
            // bare stream; the first two bytes tell them apart.
            const qint64 took = qMin<qint64>(size, 2 - s.head.size());
            s.head.append(data, int(took));
            data += took;
            size -= took;
            if (s.head.size() < 2)
                return true;
            const auto b0 = uchar(s.head[0]), b1 = uchar(s.head[1]);
            const bool wrapped = (b0 & 0x0f) == Z_DEFLATED && (b0 * 256 + b1) % 31 == 0;
            windowBits = wrapped ? 15 : -15;
        }
        if (inflateInit2(&s.z, windowBits) != Z_OK)
            return fail(Corrupt);
        s.open = true;
        if (!s.head.isEmpty()) {
            const QByteArray head = std::exchange(s.head, QByteArray());
            if (!inflateInput(head.constData(), head.size(), out))
                return false;
        }
    }
    return inflateInput(data, size, out);
}

bool VxBodyDecoder::inflateInput(const char *data, qint64 size, QByteArray &out)
{
    Stream &s = *m_stream;
    while (size > 0) {
        if (m_ended)
            return true;
        if (s.memberEnded) {
            // Only gzip allows members one after another.
            if (m_kind != Gzip || uchar(*data) != 0x1f) {
                m_ended = true;
                return true;
            }
            if (inflateReset(&s.z) != Z_OK)
                return fail(Corrupt);
            s.memberEnded = false;
        }
        const uInt chunk = uInt(qMin<qint64>(size, 1 << 30));
        s.z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        s.z.avail_in = chunk;
        int ret = Z_OK;
        do {
            s.z.next_out = reinterpret_cast<Bytef *>(s.window);
            s.z.avail_out = outWindow;
            ret = inflate(&s.z, Z_NO_FLUSH);
            if (ret != Z_OK && ret != Z_STREAM_END && ret != Z_BUF_ERROR)
                return fail(Corrupt);
            const qint64 have = qint64(outWindow - s.z.avail_out);
            if (have > m_max - m_decoded)
                return fail(TooLarge);
            out.append(s.window, int(have));
            m_decoded += have;
            if (ret == Z_BUF_ERROR && s.z.avail_in > 0 && have == 0)
                return fail(Corrupt);
        } while (ret != Z_STREAM_END && (s.z.avail_in > 0 || s.z.avail_out == 0));
        const qint64 used = qint64(chunk - s.z.avail_in);
        data += used;
        size -= used;
        if (ret == Z_STREAM_END)
            s.memberEnded = true;
        else if (used == 0)
            break;
    }
    return true;
}

bool VxBodyDecoder::finish()
{
    if (m_status != Decoding)
        return false;
    if (m_kind == Identity || m_taken == 0)
        return true;
    // A compressed body must end where its stream says it ends.
    if (!m_ended && !(m_stream && m_stream->memberEnded))
        return fail(Corrupt);
    return true;
}

void VxBodyDecoder::offerEncodings(QNetworkRequest &request)
{
    // A page that names its own encodings gets the body as it comes.
    if (request.hasRawHeader("Accept-Encoding"))
        return;
    request.setRawHeader("Accept-Encoding", "gzip, deflate");
    request.setAttribute(decodeAttribute, true);
}

bool VxBodyDecoder::wasOffered(const QNetworkRequest &request)
{
    return request.attribute(decodeAttribute).toBool();
}

std::unique_ptr<VxBodyDecoder> VxBodyDecoder::decoderFor(const QNetworkReply *reply, qint64 maxDecodedBytes)
{
    const QByteArray encoding = reply && wasOffered(reply->request()) ? reply->rawHeader("Content-Encoding") : QByteArray();
    return std::make_unique<VxBodyDecoder>(encoding, maxDecodedBytes);
}
