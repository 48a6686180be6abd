/*
 * Serves the sign-in side of a simulated account service. The browser path renders an HTML form,
 * checks the password through SimTokens and redirects to the client's own scheme with a one-time
 * code; the API path /v1/auth returns such a code as JSON. /v1/token trades an auth_code plus the
 * request's device headers for a token set, /v1/refresh renews a set and /v1/logout revokes the
 * bearer. Account state lives in the sim's SimTokens instance, and handlers wrapped in
 * requireAccessToken receive the account it resolves from the bearer.
 */
#include <QJsonObject>
#include <QUrlQuery>

#include "tools/servicesim/core/ServiceSim.h"
#include "tools/servicesim/modules/Modules.h"
#include "tools/servicesim/modules/RouteSupport.h"
#include "tools/servicesim/modules/SimKnobs.h"
#include "tools/servicesim/modules/SimTokens.h"

// Sign-in links, e-mail sign-in, the private account pages, token exchange, refresh and logout.
namespace {

// Field names of the token set as the client reads them; both the token and refresh replies use
// this shape.
QJsonObject tokenData(const SimTokens::TokenSet &set)
{
    return {{QStringLiteral("access_token"), set.accessToken},
            {QStringLiteral("refresh_token"), set.refreshToken},
            {QStringLiteral("recovery_token"), set.recoveryToken},
            {QStringLiteral("email"), set.email}};
}

// Device identity for the code exchange, taken from the Device-ID and User-Agent headers.
SimTokens::Device deviceOf(const SimRequest &request)
{
    return {QString::fromUtf8(request.header("Device-ID")), QString::fromUtf8(request.header("User-Agent"))};
}

// Builds a protected handler that answers with an absolute link: page is resolved against the URL
// the request arrived on, so a path such as /web/account/two-factor gains that base's scheme, host
// and port.
SimHandler privateLink(ServiceSim &sim, const QString &page)
{
    return requireAccessToken(sim, [&sim, page](const SimRequest &request, const SimTokens::Account &) {
        const QString link = receivingBaseUrl(sim, request).resolved(QUrl(page)).toString();
        return SimReply::envelope(QJsonObject{{QStringLiteral("link"), link}}, QStringLiteral("Link created"));
    });
}

// Where the sign-in page may send the browser back: the client's own scheme only, so the page
// is no open redirect.
bool isClientCallback(const QString &address)
{
    return address.startsWith(QLatin1String("varnhold://"));
}

// The web sign-in page a browser shows: e-mail and password (the local account filled in).
SimReply signInPage(const QString &redirect, const QString &problem = {})
{
    // Both problem and redirect are HTML-escaped, so reflected text cannot break out of the
    // markup.
    const QString notice = problem.isEmpty() ? QString() : QStringLiteral("<p>%1</p>").arg(problem.toHtmlEscaped());
    // The two-argument arg fills both markers in one pass, so a "%2" inside the notice is left as
    // text.
    const QString page = QStringLiteral(
        "<!doctype html><html><head><meta charset=\"utf-8\"><title>Sign in</title></head><body>"
        "<h1>Sign in</h1>%1<form method=\"post\" action=\"/web/sign-in\">"
        "<input type=\"hidden\" name=\"redirect_url\" value=\"%2\">"
        "<p><label>E-mail <input name=\"email\" value=\"user@example.com\"></label></p>"
        "<p><label>Password <input name=\"password\" type=\"password\" value=\"password\"></label></p>"
        "<p><button type=\"submit\">Sign in</button></p></form></body></html>")
                             .arg(notice, redirect.toHtmlEscaped());
    // A page shown again after a failed attempt carries status 401; the first display is 200.
    return SimReply{.status = problem.isEmpty() ? 200 : 401, .body = page.toUtf8(), .contentType = "text/html; charset=utf-8"};
}

void installAuth(ServiceSim &sim)
{
    // The browser's side of signing in: the page, then a redirect to the client with a one-time code.
    for (const char *path : {"/web/sign-in", "/web/sign-up", "/web/sign-in/google", "/web/sign-in/apple"}) {
        sim.route("GET", QString::fromLatin1(path), [](const SimRequest &request) {
            return signInPage(request.query.queryItemValue(QStringLiteral("redirect_url"), QUrl::FullyDecoded));
        });
    }
    sim.route("POST", QStringLiteral("/web/sign-in"), [&sim](const SimRequest &request) {
        // QUrlQuery does not turn '+' into a space, so the form encoding is undone first. This
        // must happen before decoding, or an encoded "%2B" would become a space too.
        const QUrlQuery form(QString::fromUtf8(request.body).replace(u'+', u' '));
        const auto value = [&](const char *name) { return form.queryItemValue(QLatin1String(name), QUrl::FullyDecoded); };
        const QString redirect = value("redirect_url");
        // Checked before the password, so a foreign return address fails with 400 even when the
        // credentials are valid.
        if (!isClientCallback(redirect))
            return SimReply::error(400, QStringLiteral("Unknown return address"), QStringLiteral("bad_request"));
        SimTokens &tokens = SimTokens::of(sim);
        const auto account = tokens.checkPassword(value("email"), value("password"));
        if (!account)
            return signInPage(redirect, QStringLiteral("Invalid e-mail or password"));
        QUrl callback(redirect);
        QUrlQuery query(callback);
        query.addQueryItem(QStringLiteral("status"), QStringLiteral("done"));
        // The code is added to whatever query the callback already has, next to status=done, and
        // the 303 makes the browser follow with a GET.
        query.addQueryItem(QStringLiteral("exchange_token"), tokens.issueSignInCode(account->email));
        callback.setQuery(query);
        return SimReply{.status = 303, .body = {}, .contentType = "text/plain", .headers = {{"Location", callback.toEncoded()}}};
    });

    // Links are built from the receiving base, so they point at whichever listener the client
    // used.
    sim.route("GET", QStringLiteral("/v1/auth-links"), [&sim](const SimRequest &request) {
        const QUrl base = receivingBaseUrl(sim, request);
        const auto link = [&](const char *path) { return base.resolved(QUrl(QLatin1String(path))).toString(); };
        return SimReply::envelope(QJsonObject{{QStringLiteral("auth"), link("/web/sign-in")},
                                              {QStringLiteral("register"), link("/web/sign-up")},
                                              {QStringLiteral("google"), link("/web/sign-in/google")},
                                              {QStringLiteral("apple"), link("/web/sign-in/apple")}},
                                  QStringLiteral("Auth links"));
    });

    sim.route("POST", QStringLiteral("/v1/auth"), [&sim](const SimRequest &request) {
        const auto body = jsonObjectBody(request);
        if (!body || !hasStrings(*body, {"email", "password"}))
            return validationError(QStringLiteral("E-mail and password are required"));
        SimTokens &tokens = SimTokens::of(sim);
        const auto account = tokens.checkPassword(body->value(QStringLiteral("email")).toString(),
                                                  body->value(QStringLiteral("password")).toString());
        if (!account)
            return SimReply::error(401, QStringLiteral("Invalid e-mail or password"), QStringLiteral("unauthorized"));
        // Only reports whether two-factor is on; no second factor is asked for here, and the code
        // is issued either way.
        return SimReply::envelope(QJsonObject{{QStringLiteral("auth_token"), tokens.issueSignInCode(account->email)},
                                              {QStringLiteral("is_2fa_needed"), account->twoFactorEnabled}},
                                  QStringLiteral("Signed in"));
    });

    sim.route("GET", QStringLiteral("/v1/private-links/two_factor_auth_setup"),
              privateLink(sim, QStringLiteral("/web/account/two-factor")));
    sim.route("GET", QStringLiteral("/v1/private-links/referral"),
              privateLink(sim, QStringLiteral("/web/account/referral")));

    sim.route("POST", QStringLiteral("/v1/logout"),
              requireAccessToken(sim, [&sim](const SimRequest &request, const SimTokens::Account &) {
                  // Revokes exactly the bearer token that passed requireAccessToken.
                  SimTokens::of(sim).revoke(bearerToken(request));
                  return noContent();
              }));

    sim.route("POST", QStringLiteral("/v1/token"), [&sim](const SimRequest &request) {
        const auto body = jsonObjectBody(request);
        if (!body || !hasStrings(*body, {"auth_code"}))
            return validationError(QStringLiteral("auth_code is required"));
        // exchange yields no set for a code it does not accept, and that is answered with 401.
        const auto set = SimTokens::of(sim).exchange(body->value(QStringLiteral("auth_code")).toString(), deviceOf(request));
        if (!set)
            return SimReply::error(401, QStringLiteral("The code is invalid or has expired"), QStringLiteral("unauthorized"));
        return SimReply::envelope(tokenData(*set), QStringLiteral("Token issued"));
    });

    sim.route("POST", QStringLiteral("/v1/refresh"), [&sim](const SimRequest &request) {
        const auto body = jsonObjectBody(request);
        if (!body || !hasStrings(*body, {"refresh_token"}))
            return validationError(QStringLiteral("refresh_token is required"));
        // Order matters: a malformed body gets the validation error before the outage knob is
        // read, and the knob answers 503 before any token is checked.
        if (sim.state().value(SimKnobs::refreshUnavailable).toBool())
            return SimReply::error(503, QStringLiteral("Try again later"), QStringLiteral("service_unavailable"));
        const QString refreshToken = body->value(QStringLiteral("refresh_token")).toString();
        // the bearer of a refresh is the refresh token itself
        if (bearerToken(request) != refreshToken)
            return unauthorizedReply();
        // A failed refresh and a bearer mismatch give the same 401 reply.
        const auto set = SimTokens::of(sim).refresh(refreshToken);
        if (!set)
            return unauthorizedReply();
        return SimReply::envelope(tokenData(*set), QStringLiteral("Token refreshed"));
    });
}

} // namespace

VARNHOLD_SIM_MODULE(installAuth);
