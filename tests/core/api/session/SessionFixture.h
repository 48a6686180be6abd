#pragma once

#include <QJsonObject>

#include "core/api/session/APISession.h"
#include "core/json/JsonReader.h"
#include "ScriptedRequestInterceptor.h"
#include "tests/support/Harness.h"
#include "tests/support/SimFixture.h"

// A record of the test routes: {"data": {"name": ...}, "message": ...}.
struct NameRecord
{
    QString name;
    static NameRecord fromJson(const JsonReader &reader) { return {reader.object("data").string("name")}; }
};

// A session trusting the local service's test CA, with a fake interceptor.
class SessionFixture : public SimFixture
{
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        configuration.extraCaCertificates = QSslCertificate::fromPath(sim->caCertificatePath());
        session = std::make_unique<APISession>(configuration, interceptor);
    }

    QString url(const QString &path, int gateway = 0) const { return sim->gatewayUrl(gateway).toString() + path; }

    // Answers `path` (any method) with this status and body.
    void answer(const QString &path, int status, const QByteArray &body)
    {
        const SimHandler handler = [status, body](const SimRequest &) { return SimReply{status, body}; };
        sim->route("GET", path, handler);
        sim->route("POST", path, handler);
    }

    static TargetType get(const QString &path) { return {path, HttpMethod::get, {{"Content-Type", "application/json"}}, {}, ParameterEncoding::url}; }

    SessionConfiguration configuration;
    std::shared_ptr<ScriptedRequestInterceptor> interceptor = std::make_shared<ScriptedRequestInterceptor>();
    std::unique_ptr<APISession> session;
};
