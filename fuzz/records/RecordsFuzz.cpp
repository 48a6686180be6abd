// Feeds arbitrary bytes to every decoder; the first byte picks one. A decoder may only succeed
// or throw DecodingError, and whatever it accepts must read back the same after encoding.
#include <QJsonDocument>
#include <cstdint>
#include <cstdlib>

#include "core/json/JsonReader.h"
#include "core/model/AccountRecords.h"
#include "core/model/APIError.h"
#include "core/model/AppVersionInfo.h"
#include "core/model/CityRecords.h"
#include "core/model/ConnectRecords.h"
#include "core/model/GatewayRecords.h"
#include "core/model/JWTPayload.h"
#include "core/model/ServerGroups.h"
#include "core/model/ServerObject.h"
#include "core/model/SignInRecords.h"
#include "core/model/StatisticsRecords.h"
#include "core/model/TokenRecords.h"
#include "core/model/WebSocketMessage.h"

namespace {

// For types checked only for decoding: the value is dropped and its encoding is never compared.
template <typename T>
void decodeOnly(const QByteArray &body)
{
    decodeBody<T>(body);
}

// Decodes, encodes and decodes again; the two decoded values must be equal.
template <typename T>
void roundTrip(const QByteArray &body)
{
    const auto first = decodeBody<T>(body);
    // Encodes the first value to compact JSON and decodes that; any field the encoder drops or
    // changes makes the two unequal and aborts.
    const auto second = decodeBody<T>(QJsonDocument(first.toJson()).toJson(QJsonDocument::Compact));
    if (!(first == second))
        std::abort();
}

void servers(const QByteArray &body)
{
    // Each server in the list is encoded, decoded alone and compared both as a value and as JSON,
    // then the whole list is grouped by country.
    const auto list = JsonReader::listFromBody<ServerObject>(body);
    for (const auto &server : list) {
        const auto again = decodeBody<ServerObject>(QJsonDocument(server->toJson()).toJson());
        if (!(*again == *server) || again->toJson() != server->toJson())
            std::abort();
    }
    ServerObject::groupByCountry(list);
}

void socketFrame(const QByteArray &body)
{
    const auto message = WebSocketMessage::fromFrame(body);
    // Results are discarded; these calls run only to exercise their code on the fuzzed frame.
    message.maintenancePayload();
    message.reportsExpiredToken();
    if (!(WebSocketMessage::fromFrame(QJsonDocument(message.toJson()).toJson()) == message))
        std::abort();
}

void lossyInt(const QByteArray &body)
{
    // Reads every top-level key as a lossy integer, so any key the input holds reaches
    // decodeLossyInt.
    const JsonReader reader = JsonReader::fromBody(body);
    for (const QString &key : reader.json().keys())
        decodeLossyInt(reader, key.toLatin1().constData());
}

using Decoder = void (*)(const QByteArray &);
// The order fixes which first byte picks which decoder; with 19 entries, bytes 0 and 19 both pick
// decodeOnly<APIError>, and adding or reordering entries changes where saved inputs land.
constexpr Decoder decoders[] = {
    decodeOnly<APIError>,
    roundTrip<TokenResponse>,
    roundTrip<TokenDataModel>,
    roundTrip<JWTPayload>,
    decodeOnly<AuthLinksResponse>,
    decodeOnly<AuthCodeResponse>,
    roundTrip<TwoFactorAuthLinkResponse>,
    roundTrip<ReferralLinkResponse>,
    roundTrip<CitiesResponse>,
    roundTrip<ConnectResponse>,
    decodeOnly<StateResponse>,
    roundTrip<IPResponse>,
    roundTrip<StatisticsResponse>,
    roundTrip<GatewayResponse>,
    roundTrip<GatewayModel>,
    roundTrip<AppVersionInfo>,
    servers,
    socketFrame,
    lossyInt,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An empty input has no selector byte and is skipped.
    if (size == 0)
        return 0;
    // For example, a first byte of 20 gives 20 % 19 = 1, roundTrip<TokenResponse>; the remaining
    // bytes are the body.
    const Decoder decode = decoders[data[0] % std::size(decoders)];
    // Only DecodingError counts as a refusal; any other exception leaves this function and reaches
    // the fuzzer.
    try {
        decode(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    } catch (const DecodingError &) {
    }
    return 0;
}
