/*
 * Encodes and decodes VICI packets: a four-byte big-endian length, a type byte, a name for the
 * named types, then the message as a flat stream of element codes. Writer appends elements
 * recursively from a ViciMessage. Reader walks them back with bounds checks that throw a Protocol
 * ViciError on truncated or malformed input. Both limit section nesting to ViciCodec::maxDepth
 * levels. ViciFrameReader cuts whole segments out of the buffered socket bytes for decode.
 */
#include "platform/vici/ViciCodec.h"

#include <QtEndian>

#include "platform/vici/ViciError.h"

namespace {

// These values are the element codes as written on the wire, so they must not be renumbered.
enum Element : quint8 {
    SectionStart = 1,
    SectionEnd = 2,
    KeyValue = 3,
    ListStart = 4,
    ListItem = 5,
    ListEnd = 6,
};

// Only these four types carry a name after the type byte. encode and decode share this test, so
// they agree on where the message starts.
bool isNamed(ViciPacketType type)
{
    return type == ViciPacketType::CommandRequest || type == ViciPacketType::EventRegister
        || type == ViciPacketType::EventUnregister || type == ViciPacketType::Event;
}

[[noreturn]] void fail(const char *what)
{
    throw ViciError(ViciError::Kind::Protocol, std::string("malformed VICI data: ") + what);
}

class Writer
{
public:
    void byte(quint8 b) { out.append(char(b)); }
    void name(const QByteArray &name)
    {
        // A name's length fits one byte, so 255 is the limit; "version" is written as the byte 7
        // followed by seven bytes.
        if (name.size() > 0xff)
            fail("name longer than 255 bytes");
        byte(quint8(name.size()));
        out.append(name);
    }
    void value(const QByteArray &value)
    {
        // A value carries a two-byte big-endian length; a 300-byte value is prefixed with 0x01
        // 0x2C.
        if (value.size() > 0xffff)
            fail("value longer than 65535 bytes");
        char length[2];
        qToBigEndian(quint16(value.size()), length);
        out.append(length, 2);
        out.append(value);
    }
    void message(const ViciMessage &message, int depth)
    {
        // Depth is checked here on entry and by the reader before it descends. Both therefore
        // allow maxDepth levels of nested sections, and one more fails.
        if (depth > ViciCodec::maxDepth)
            fail("sections nested too deep");
        for (const auto &entry : message.entries()) {
            switch (entry.kind) {
            case ViciMessage::Kind::Value:
                byte(KeyValue);
                name(entry.name);
                value(entry.value);
                break;
            case ViciMessage::Kind::List:
                byte(ListStart);
                name(entry.name);
                for (const QByteArray &item : entry.items) {
                    byte(ListItem);
                    value(item);
                }
                byte(ListEnd);
                break;
            case ViciMessage::Kind::Section:
                byte(SectionStart);
                name(entry.name);
                this->message(*entry.section, depth + 1);
                byte(SectionEnd);
                break;
            }
        }
    }

    QByteArray out;
};

class Reader
{
public:
    explicit Reader(QByteArrayView data) : m_data(data) {}

    bool atEnd() const { return m_pos >= m_data.size(); }
    quint8 byte()
    {
        need(1);
        return quint8(m_data[m_pos++]);
    }
    QByteArray name() { return take(byte()); }
    QByteArray value()
    {
        need(2);
        // need has just confirmed that both length bytes are present; the value's own length is
        // checked by take.
        const quint16 length = qFromBigEndian<quint16>(m_data.data() + m_pos);
        m_pos += 2;
        return take(length);
    }

    // Elements up to the end of the data (top level) or to the matching section end.
    ViciMessage message(int depth)
    {
        ViciMessage message;
        // Running out of data inside a section fails below, so every SectionStart needs its
        // SectionEnd.
        while (!atEnd()) {
            switch (byte()) {
            case SectionStart: {
                if (depth >= ViciCodec::maxDepth)
                    fail("sections nested too deep");
                // The name is read before the recursion, so the nested parse begins at the
                // section's first element.
                QByteArray sectionName = name();
                message.addSection(std::move(sectionName), this->message(depth + 1));
                break;
            }
            case SectionEnd:
                if (depth == 0)
                    fail("section end without a section");
                return message;
            case KeyValue: {
                QByteArray key = name();
                message.add(std::move(key), value());
                break;
            }
            case ListStart: {
                QByteArray listName = name();
                message.addList(std::move(listName), list());
                break;
            }
            default:
                fail("unexpected element");
            }
        }
        if (depth > 0)
            fail("section not closed");
        return message;
    }

private:
    QList<QByteArray> list()
    {
        QList<QByteArray> items;
        // A list holds only items and ends with ListEnd; running out of bytes throws "truncated"
        // from byte().
        for (;;) {
            switch (byte()) {
            case ListItem:
                items.append(value());
                break;
            case ListEnd:
                return items;
            default:
                fail("unexpected element in a list");
            }
        }
    }
    void need(qsizetype count) const
    {
        // Written as size minus position so nothing can overflow. For example, 10 bytes at
        // position 8 leave 2, so need(3) fails.
        if (m_data.size() - m_pos < count)
            fail("truncated");
    }
    QByteArray take(qsizetype count)
    {
        need(count);
        // Copies the bytes out, so the packet does not point into the caller's buffer.
        QByteArray bytes = m_data.sliced(m_pos, count).toByteArray();
        m_pos += count;
        return bytes;
    }

    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

} // namespace

QByteArray ViciCodec::encode(const ViciPacket &packet)
{
    Writer writer;
    // Reserves four bytes for the length, filled in once the size is known; the length counts
    // everything after them. A named packet "version" with an empty message has 1 type byte, 1
    // name-length byte and 7 name bytes, so its length reads 00 00 00 09.
    writer.out.resize(4);
    writer.byte(quint8(packet.type));
    if (isNamed(packet.type))
        writer.name(packet.name);
    writer.message(packet.message, 0);
    const qsizetype segment = writer.out.size() - 4;
    // Only the body after the length prefix is counted, the same measure that decode and
    // ViciFrameReader check on receipt.
    if (segment > maxSegmentSize)
        fail("segment larger than 512 KiB");
    qToBigEndian(quint32(segment), writer.out.data());
    return writer.out;
}

ViciPacket ViciCodec::decode(QByteArrayView segment)
{
    if (segment.size() > maxSegmentSize)
        fail("segment larger than 512 KiB");
    Reader reader(segment);
    ViciPacket packet;
    const quint8 type = reader.byte();
    // Codes above Event are rejected, so Event is taken to be the highest packet type.
    if (type > quint8(ViciPacketType::Event))
        fail("unknown packet type");
    packet.type = ViciPacketType(type);
    if (isNamed(packet.type))
        packet.name = reader.name();
    // The rest of the segment is read as the message, so trailing bytes that are not elements fail
    // as unexpected.
    packet.message = reader.message(0);
    return packet;
}

std::optional<QByteArray> ViciFrameReader::next()
{
    if (m_buffer.size() < 4)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    // The length prefix is checked against the cap before the body is waited for, so a huge bogus
    // length throws instead of buffering without end.
    if (length > quint32(ViciCodec::maxSegmentSize))
        fail("segment larger than 512 KiB");
    // Returns nothing until the whole segment is buffered. With a length of 9, 13 bytes are
    // needed: with 10 buffered it waits, and with 15 it returns 9 bytes and leaves 2 for the next
    // call.
    if (m_buffer.size() < 4 + qsizetype(length))
        return std::nullopt;
    QByteArray segment = m_buffer.mid(4, length);
    m_buffer.remove(0, 4 + length);
    return segment;
}
