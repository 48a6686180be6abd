/*
 * Exercises the packet codec and its frame reader together. ViciCodec::encode turns a ViciPacket
 * into a length-prefixed frame, ViciFrameReader buffers incoming bytes and hands out one complete
 * segment per next(), and ViciCodec::decode turns a segment back into a packet. The round-trip
 * tests drive that whole path, while the malformed, depth, truncation and size tests expect each
 * limit to end in a thrown ViciError. The reader strips the four-byte prefix, which is why tests
 * that decode directly take mid(4) of an encoded frame.
 */
#include <gtest/gtest.h>

#include "platform/vici/ViciCodec.h"
#include "platform/vici/ViciError.h"

namespace {

// Each value is narrowed to char, so 0xff becomes the single byte with all bits set.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Each pass puts the previous message inside a new section "s": depth 0 gives the bare leaf, and
// nested(ViciCodec::maxDepth) sits exactly at the limit.
ViciMessage nested(int depth)
{
    ViciMessage message;
    message.add("leaf", "1");
    for (int i = 0; i < depth; ++i) {
        ViciMessage outer;
        outer.addSection("s", message);
        message = outer;
    }
    return message;
}

// Gathers the awkward cases in one message: an empty value, an empty list, a two-item list,
// sections three deep and the key "dup" added twice.
ViciMessage loadConn()
{
    ViciMessage local;
    local.add("auth", "eap-mschapv2").add("id", "Varnhold").add("eap_id", "user");
    ViciMessage child;
    child.addList("remote_ts", {"0.0.0.0/0", "::/0"}).add("start_action", "");
    ViciMessage children;
    children.addSection("varnhold", child);
    ViciMessage conn;
    conn.add("version", "2").addList("remote_addrs", {"192.0.2.1"}).addList("vips", {"0.0.0.0"});
    conn.addSection("local", local).addSection("children", children).addList("empty", {});
    ViciMessage message;
    message.addSection("varnhold", conn).add("dup", "a").add("dup", "b");
    return message;
}

} // namespace

TEST(ViciCodec, RoundTripsEveryPacketType)
{
    // The last packet is one level under maxDepth, so the round trip also covers a deep tree the
    // codec still accepts.
    const ViciPacket packets[] = {
        {ViciPacketType::CommandRequest, "load-conn", loadConn()},
        {ViciPacketType::CommandResponse, {}, ViciMessage().add("success", "yes")},
        {ViciPacketType::CommandUnknown, {}, {}},
        {ViciPacketType::EventRegister, "ike-updown", {}},
        {ViciPacketType::EventUnregister, "list-sa", {}},
        {ViciPacketType::EventConfirm, {}, {}},
        {ViciPacketType::EventUnknown, {}, {}},
        {ViciPacketType::Event, "child-updown", ViciMessage().add("up", "yes").addSection("varnhold", loadConn())},
        {ViciPacketType::CommandRequest, "deep", nested(ViciCodec::maxDepth - 1)},
    };
    for (const auto &packet : packets) {
        const QByteArray framed = ViciCodec::encode(packet);
        ViciFrameReader reader;
        reader.append(framed);
        // One encoded frame must yield exactly one segment; the second next() shows the reader
        // kept no leftover bytes.
        const auto segment = reader.next();
        ASSERT_TRUE(segment) << packet.name.constData();
        EXPECT_EQ(ViciCodec::decode(*segment), packet) << packet.name.constData();
        EXPECT_FALSE(reader.next());
    }
}

TEST(ViciCodec, EncodesTheWireLayout)
{
    ViciMessage list;
    list.addList("l", {"x"});
    ViciMessage message;
    message.add("k", "v").addSection("s", list);
    // The leading four bytes are a big-endian length: 23 counts what follows, 5 for type and name,
    // 6 for the key-value pair and 12 for the section holding the list.
    const QByteArray expected = bytes({0, 0, 0, 23, 0, 3, 'c', 'm', 'd',
                                       3, 1, 'k', 0, 1, 'v',
                                       1, 1, 's', 4, 1, 'l', 5, 0, 1, 'x', 6, 2});
    EXPECT_EQ(ViciCodec::encode({ViciPacketType::CommandRequest, "cmd", message}), expected);
}

struct MalformedCase { const char *name; QByteArray segment; };
class ViciMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(ViciMalformed, EndsInAnErrorNotACrash)
{
    // Each case is a bare segment without its length prefix, and decode must end in ViciError for
    // it.
    EXPECT_THROW(ViciCodec::decode(GetParam().segment), ViciError);
}

INSTANTIATE_TEST_SUITE_P(ViciCodec, ViciMalformed, testing::Values(
    MalformedCase{"empty", {}},
    MalformedCase{"unknownType", bytes({8})},
    MalformedCase{"missingName", bytes({0})},
    MalformedCase{"shortName", bytes({0, 5, 'a', 'b'})},
    MalformedCase{"unknownElement", bytes({1, 9})},
    MalformedCase{"shortValueLength", bytes({1, 3, 1, 'k', 0})},
    MalformedCase{"shortValue", bytes({1, 3, 1, 'k', 0, 4, 'a'})},
    MalformedCase{"sectionEndAtTop", bytes({1, 2})},
    MalformedCase{"unclosedSection", bytes({1, 1, 1, 's', 3, 1, 'k', 0, 0})},
    MalformedCase{"unclosedList", bytes({1, 4, 1, 'l', 5, 0, 0})},
    MalformedCase{"itemOutsideList", bytes({1, 5, 0, 0})},
    MalformedCase{"keyInsideList", bytes({1, 4, 1, 'l', 3, 1, 'k', 0, 0, 6})},
    MalformedCase{"listEndAtTop", bytes({1, 6})}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ViciCodec, RejectsNestingBeyondTheLimit)
{
    // The deepest tree the encoder accepts decodes; one more level fails on both sides.
    const ViciPacket deepest{ViciPacketType::CommandResponse, {}, nested(ViciCodec::maxDepth)};
    EXPECT_NO_THROW(ViciCodec::decode(ViciCodec::encode(deepest).mid(4)));
    EXPECT_THROW(ViciCodec::encode({ViciPacketType::CommandResponse, {}, nested(ViciCodec::maxDepth + 1)}), ViciError);

    // Built by hand because the encoder refuses this depth: the loop runs maxDepth + 1 times, and
    // the run of maxDepth + 1 closing bytes balances the openings, so depth is the only fault.
    QByteArray tooDeep = bytes({1});
    for (int i = 0; i <= ViciCodec::maxDepth; ++i)
        tooDeep.append(bytes({1, 1, 's'}));
    tooDeep.append(QByteArray(ViciCodec::maxDepth + 1, char(2)));
    EXPECT_THROW(ViciCodec::decode(tooDeep), ViciError);

    // A hostile stream of section starts never recurses past the limit.
    EXPECT_THROW(ViciCodec::decode(bytes({1}) + QByteArray(100000, char(1))), ViciError);
}

TEST(ViciCodec, EveryTruncationInsideASectionFails)
{
    ViciMessage wrapped;
    wrapped.addSection("all", loadConn());
    const QByteArray whole = ViciCodec::encode({ViciPacketType::Event, "e", wrapped}).mid(4);
    const qsizetype header = 3;  // type, name length, name
    // Starting at header + 1 keeps at least one byte of the section, so every cut up to one byte
    // short leaves it open and must fail.
    for (qsizetype cut = header + 1; cut < whole.size(); ++cut)
        EXPECT_THROW(ViciCodec::decode(whole.left(cut)), ViciError) << "cut at " << cut;
    EXPECT_NO_THROW(ViciCodec::decode(whole));
}

TEST(ViciCodec, RefusesToEncodeWhatTheFormatCannotCarry)
{
    // A 256-byte name or key and a 65536-byte value are rejected while 65535 passes, pinning the
    // value boundary exactly.
    EXPECT_THROW(ViciCodec::encode({ViciPacketType::CommandRequest, QByteArray(256, 'n'), {}}), ViciError);
    EXPECT_THROW(ViciCodec::encode({ViciPacketType::CommandRequest, "c", ViciMessage().add(QByteArray(256, 'k'), "v")}),
                 ViciError);
    EXPECT_THROW(ViciCodec::encode({ViciPacketType::CommandRequest, "c", ViciMessage().add("k", QByteArray(65536, 'v'))}),
                 ViciError);
    EXPECT_NO_THROW(ViciCodec::encode({ViciPacketType::CommandRequest, "c", ViciMessage().add("k", QByteArray(65535, 'v'))}));

    // Each value fits alone, but nine come to 9 × 65535 = 589815, past the 524288 bytes of 512
    // KiB; eight would give 524280 and stay under.
    ViciMessage big;
    for (int i = 0; i < 9; ++i)
        big.add("k", QByteArray(65535, 'v'));
    EXPECT_THROW(ViciCodec::encode({ViciPacketType::CommandRequest, "c", big}), ViciError);
}

TEST(ViciFrameReader, ReassemblesSegmentsArrivingByteByByte)
{
    const ViciPacket first{ViciPacketType::Event, "ike-updown", loadConn()};
    const ViciPacket second{ViciPacketType::CommandResponse, {}, ViciMessage().add("success", "no").add("errmsg", "x")};
    const QByteArray stream = ViciCodec::encode(first) + ViciCodec::encode(second);

    ViciFrameReader reader;
    QList<ViciPacket> packets;
    // Feeding single bytes makes next() meet every partial prefix and body; the inner loop drains
    // whatever is complete, so both packets arrive in order.
    for (char c : stream) {
        reader.append(QByteArrayView(&c, 1));
        while (const auto segment = reader.next())
            packets.append(ViciCodec::decode(*segment));
    }
    ASSERT_EQ(packets.size(), 2);
    EXPECT_EQ(packets[0], first);
    EXPECT_EQ(packets[1], second);
}

TEST(ViciFrameReader, RejectsSegmentsOverTheLimitBeforeBufferingThem)
{
    // The size is judged from the prefix alone: 0x00080000 = 524288 waits for its body, while one
    // more byte throws before any body is buffered.
    ViciFrameReader atLimit;
    atLimit.append(bytes({0, 8, 0, 0}));  // exactly 512 KiB: waits for the rest
    EXPECT_FALSE(atLimit.next());

    ViciFrameReader overLimit;
    overLimit.append(bytes({0, 8, 0, 1}));
    EXPECT_THROW(overLimit.next(), ViciError);

    ViciFrameReader huge;
    huge.append(bytes({0xff, 0xff, 0xff, 0xff}));
    EXPECT_THROW(huge.next(), ViciError);

    EXPECT_THROW(ViciCodec::decode(QByteArray(ViciCodec::maxSegmentSize + 1, char(1))), ViciError);
}
