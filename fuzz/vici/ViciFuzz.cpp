#include <cstdint>
#include <cstdlib>

#include "platform/vici/ViciCodec.h"
#include "platform/vici/ViciError.h"

// Feeds the bytes as a stream; every segment must decode or fail cleanly, and what decodes must round-trip.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ViciFrameReader reader;
    reader.append(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    try {
        while (const auto segment = reader.next()) {
            try {
                const ViciPacket packet = ViciCodec::decode(*segment);
                if (!(ViciCodec::decode(ViciCodec::encode(packet).mid(4)) == packet))
                    std::abort();
            } catch (const ViciError &) {
            }
        }
    } catch (const ViciError &) {
    }
    return 0;
}
