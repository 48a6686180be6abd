#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

#include "platform/vici/ViciMessage.h"

enum class ViciPacketType : quint8 {
    CommandRequest = 0,   // named
    CommandResponse = 1,
    CommandUnknown = 2,
    EventRegister = 3,    // named
    EventUnregister = 4,  // named
    EventConfirm = 5,
    EventUnknown = 6,
    Event = 7,            // named
};

struct ViciPacket
{
    ViciPacketType type = ViciPacketType::CommandRequest;
    QByteArray name;   // only for the named types
    ViciMessage message;

    bool operator==(const ViciPacket &) const = default;
};

// The VICI wire format: a 32-bit big-endian length, then one packet (segment).
class ViciCodec
{
public:
    static constexpr qsizetype maxSegmentSize = 512 * 1024;
    static constexpr int maxDepth = 16;  // sections within sections

    // The framed packet; throws ViciError for names, values or segments the format cannot carry.
    static QByteArray encode(const ViciPacket &packet);
    // One segment without its length; throws ViciError on malformed, truncated or too deep data.
    static ViciPacket decode(QByteArrayView segment);
};

// Cuts a byte stream into segments.
class ViciFrameReader
{
public:
    void append(QByteArrayView bytes) { m_buffer.append(bytes); }
    // The next whole segment, or none yet; throws ViciError when a length exceeds the limit.
    std::optional<QByteArray> next();
    void clear() { m_buffer.clear(); }

private:
    QByteArray m_buffer;
};
