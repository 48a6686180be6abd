/*
 * Checks decoding and encoding of reply records: latest-version info, socket messages, account
 * state, public address and gateway lists. decodeBody throws DecodingError for a body that does
 * not fit, and the decodes helper turns that into a boolean for the negative cases. Several tests
 * also encode a decoded record with toJson and decode it again, showing that the written form
 * matches what is read.
 */
#include <QJsonArray>
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "core/json/JsonReader.h"
#include "core/model/AccountRecords.h"
#include "core/model/AppVersionInfo.h"
#include "core/model/GatewayRecords.h"
#include "core/model/WebSocketMessage.h"
#include "Decodes.h"
#include "tests/support/QtPrinters.h"

namespace {

TEST(LatestVersion, OnlyVersionIsRequired)
{
    // Only camelCase names are read, so download_url is ignored and a null size is accepted,
    // leaving a record with just the version.
    const auto info = decodeBody<AppVersionInfo>(R"({"version":"2.1.0","download_url":"https://x","size":null})");
    EXPECT_EQ(info, AppVersionInfo{"2.1.0"});
    // Absent optional members are left out of the JSON, not written as null.
    EXPECT_EQ(info.toJson(), (QJsonObject{{"version", "2.1.0"}}));

    const auto full = decodeBody<AppVersionInfo>(
        R"({"version":"2.1.0","build":"42","size":52428800,"sizeFormatted":"50 MB","downloadUrl":"https://x",)"
        R"("releaseDate":"Dec 1","releaseNotes":"Fixes"})");
    EXPECT_EQ(full.size, 52428800);
    EXPECT_EQ(full.downloadUrl, QStringLiteral("https://x"));
    // Encoding the full record and decoding it again returns an equal record.
    EXPECT_EQ(decodeBody<AppVersionInfo>(QJsonDocument(full.toJson()).toJson()), full);

    // A missing version, a numeric version, or a size given as text each fail.
    EXPECT_FALSE(decodes<AppVersionInfo>(R"({"build":"42"})"));
    EXPECT_FALSE(decodes<AppVersionInfo>(R"({"version":2})"));
    EXPECT_FALSE(decodes<AppVersionInfo>(R"({"version":"2","size":"52428800"})"));
}

TEST(SocketMessages, KindsAndPayloadsDecodeStrictly)
{
    // A frame without a payload leaves payload empty.
    const auto logout = WebSocketMessage::fromFrame(R"({"type":"logout"})");
    EXPECT_EQ(logout.type, WebSocketMessageType::logout);
    EXPECT_EQ(logout.payload, std::nullopt);
    // A null payload counts as none, and unknown members such as id are ignored.
    EXPECT_EQ(WebSocketMessage::fromFrame(R"({"type":"logout","payload":null,"id":7})"), logout);

    // Types match exactly. An upper-case or unknown type, a missing type, an object or number
    // payload, and text that is not JSON all throw.
    for (const char *frame : {R"({"type":"LOGOUT"})", R"({"type":"ping"})", R"({"payload":"x"})",
                              R"({"type":"maintenance_activated","payload":{"domain":"d"}})",
                              R"({"type":"token","payload":5})", "not json"})
        EXPECT_THROW(WebSocketMessage::fromFrame(frame), DecodingError) << frame;
}

TEST(SocketMessages, MaintenancePayloadIsReadFromTheTextWhateverTheKind)
{
    // The maintenance_activated raw value maps to the dataCenter kind; the payload is a string
    // holding JSON, which maintenancePayload parses on demand.
    const auto maintenance = WebSocketMessage::fromFrame(
        R"({"type":"maintenance_activated","payload":"{\"domain\":\"dc1.example\"}"})");
    EXPECT_EQ(maintenance.type, WebSocketMessageType::dataCenter);
    EXPECT_EQ(maintenance.maintenancePayload(), MaintenancePayload{"dc1.example"});

    // maintenancePayload parses a token message too, without checking the kind.
    const auto token = WebSocketMessage::fromFrame(R"({"type":"token","payload":"{\"domain\":\"x\"}"})");
    EXPECT_EQ(token.maintenancePayload(), MaintenancePayload{"x"});

    // Non-JSON text, an object without domain, a null domain or an array each give no payload
    // rather than an error.
    for (const char *payload : {"not json", R"({\"host\":\"x\"})", R"({\"domain\":null})", "[1]"}) {
        const auto message = WebSocketMessage::fromFrame(
            QByteArray(R"({"type":"maintenance_activated","payload":")") + payload + "\"}");
        EXPECT_EQ(message.maintenancePayload(), std::nullopt) << payload;
    }
    // A missing payload also gives none.
    EXPECT_EQ(WebSocketMessage::fromFrame(R"({"type":"maintenance_activated"})").maintenancePayload(),
              std::nullopt);
}

TEST(SocketMessages, ExpiryNoticeNeedsTheExactText)
{
    // Builds a message from a raw type name by dereferencing the optional, so only known names may
    // be passed.
    const auto notice = [](const char *type, const char *payload) {
        return WebSocketMessage{*WebSocketMessageType::fromRawValue(QString::fromLatin1(type)),
                                QString::fromLatin1(payload)};
    };
    // Only a token message whose payload contains the exact lower-case phrase reports expiry, and
    // the phrase may sit inside longer text.
    EXPECT_TRUE(notice("token", "error: token is expired at 12:00").reportsExpiredToken());
    EXPECT_FALSE(notice("token", "Token Is Expired").reportsExpiredToken());
    EXPECT_FALSE(notice("logout", "token is expired").reportsExpiredToken());
    EXPECT_FALSE((WebSocketMessage{WebSocketMessageType::token, std::nullopt}.reportsExpiredToken()));
    // toJson writes the raw type name back, not the name of the kind.
    EXPECT_EQ(notice("access_token_expired", "x").toJson(),
              (QJsonObject{{"type", "access_token_expired"}, {"payload", "x"}}));
}

TEST(AccountState, StrictMembersAndModel)
{
    const QByteArray body = R"({"data":{"city":"Berlin","country":"Germany","coordinates":{"lat":1.5,"lon":2},)"
                            R"("ip":"203.0.113.9","referral_link":"https://r","is_2fa_enabled":true,)"
                            R"("is_test":false,"extra":1},"message":"ok"})";
    const StateData state = decodeBody<StateResponse>(body).data.toModel();
    // Unknown members such as extra are ignored, and the integer lon reads as a double.
    EXPECT_EQ(state, (StateData{"Berlin", "Germany", {1.5, 2}, "203.0.113.9", "https://r", true, false}));

    // The referral link, the two-factor flag as a boolean and the outer message are all required;
    // changing any one of them fails decoding.
    EXPECT_FALSE(decodes<StateResponse>(QByteArray(body).replace(R"("https://r")", "null")));
    EXPECT_FALSE(decodes<StateResponse>(QByteArray(body).replace(R"("is_2fa_enabled":true,)", "")));
    EXPECT_FALSE(decodes<StateResponse>(QByteArray(body).replace(R"("is_test":false)", R"("is_test":"false")")));
    EXPECT_FALSE(decodes<StateResponse>(QByteArray(body).replace(R"(,"message":"ok")", "")));
}

TEST(PublicAddress, MessageIsRequiredButMayBeEmpty)
{
    // message must be present, though an empty string is accepted.
    EXPECT_FALSE(decodes<IPResponse>(R"({"data":{"ip":"203.0.113.9"}})"));
    const auto reply = decodeBody<IPResponse>(R"({"data":{"ip":"203.0.113.9"},"message":""})");
    EXPECT_EQ(reply.data.ip, QStringLiteral("203.0.113.9"));
    EXPECT_EQ(reply.toJson(), (QJsonObject{{"data", QJsonObject{{"ip", "203.0.113.9"}}}, {"message", ""}}));
}

TEST(Gateways, ModelAndListReply)
{
    EXPECT_EQ(decodeBody<GatewayModel>(R"({"name":"h"})"), GatewayModel{"h"});
    EXPECT_FALSE(decodes<GatewayModel>("{}"));
    // Names compare as written, with no scheme stripped.
    EXPECT_NE(GatewayModel{"https://h"}, GatewayModel{"h"});

    // The data list keeps its order and may be empty. It fails without message, with a non-string
    // element, or when data is a single string.
    EXPECT_EQ(decodeBody<GatewayResponse>(R"({"data":["a","b"],"message":"ok"})").data, (QStringList{"a", "b"}));
    EXPECT_TRUE(decodeBody<GatewayResponse>(R"({"data":[],"message":"ok"})").data.isEmpty());
    EXPECT_FALSE(decodes<GatewayResponse>(R"({"data":["a"]})"));
    EXPECT_FALSE(decodes<GatewayResponse>(R"({"data":["a",1],"message":"ok"})"));
    EXPECT_FALSE(decodes<GatewayResponse>(R"({"data":"a","message":"ok"})"));

    // written as read: the settings store keeps the current gateway in this form
    EXPECT_EQ(GatewayModel{"https://h"}.toJson(), (QJsonObject{{"name", "https://h"}}));
    // The encoded list has the same members and order as the body it was read from.
    const auto list = decodeBody<GatewayResponse>(R"({"data":["a","b"],"message":"ok"})");
    EXPECT_EQ(list.toJson(), (QJsonObject{{"data", QJsonArray{"a", "b"}}, {"message", "ok"}}));
}

} // namespace
