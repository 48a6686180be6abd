/*
 * Drives a sign-in page without a browser. One GET fetches the page over TLS that trusts only the
 * given certificates. The first POST form is pulled out of the HTML with regular expressions, and
 * its pre-filled inputs are posted back. The redirect in that answer is checked and returned, not
 * followed. Each request waits in a local event loop through finished(), so signIn() blocks its
 * caller for up to 10 s per request.
 */
#include "tools/servicesim/browser/SignInStandIn.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>

namespace {
constexpr int kTimeoutMs = 10000;

// &amp; is replaced last so an escaped entity stays one level escaped: "&amp;lt;" becomes "&lt;",
// not "<".
QString unescaped(QString text)
{
    return text.replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&#39;"), QLatin1String("'"))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// Only double-quoted values are found. The first match wins, and an absent attribute gives an
// empty string.
QString attribute(const QString &tag, const QString &name)
{
    const QRegularExpression pattern(QStringLiteral("\\b%1=\"([^\"]*)\"").arg(name));
    const QRegularExpressionMatch match = pattern.match(tag);
    return match.hasMatch() ? unescaped(match.captured(1)) : QString();
}

// The page's first form: where it posts and its fields as the page filled them in, URL-encoded.
struct Form
{
    QUrl action;
    QByteArray body;
};

// Only the first form in the page counts, and only when its method attribute is post in any case;
// a form without a method is refused. Every input with a name is sent, hidden and submit ones
// included, each with its value or an empty one, percent-encoded and joined with '&'. A relative
// action resolves against the page address.
std::optional<Form> formOf(const QUrl &page, const QString &html)
{
    static const QRegularExpression formPattern(QStringLiteral("<form\\b([^>]*)>(.*?)</form>"),
                                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch form = formPattern.match(html);
    if (!form.hasMatch() || attribute(form.captured(1), QStringLiteral("method")).compare(u"post", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    static const QRegularExpression inputPattern(QStringLiteral("<input\\b([^>]*)>"));
    QByteArrayList fields;
    for (const QRegularExpressionMatch &input : inputPattern.globalMatch(form.captured(2))) {
        const QString name = attribute(input.captured(1), QStringLiteral("name"));
        if (!name.isEmpty())
            fields.append(QUrl::toPercentEncoding(name) + '=' +
                          QUrl::toPercentEncoding(attribute(input.captured(1), QStringLiteral("value"))));
    }
    return Form{page.resolved(QUrl(attribute(form.captured(1), QStringLiteral("action")))), fields.join('&')};
}
} // namespace

SignInStandIn::SignInStandIn(QList<QSslCertificate> trusted)
    : m_trusted(std::move(trusted))
{
}

QUrl SignInStandIn::signIn(const QUrl &page) const
{
    QNetworkAccessManager network;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Replacing the CA list means the page's certificate must chain to one of m_trusted.
    tls.setCaCertificates(m_trusted);
    QNetworkRequest pageRequest(page);
    pageRequest.setSslConfiguration(tls);
    const std::unique_ptr<QNetworkReply> shown = finished(network.get(pageRequest));
    if (shown->error() != QNetworkReply::NoError)
        throw Refused("the page did not open: " + shown->errorString().toStdString());
    const std::optional<Form> form = formOf(page, QString::fromUtf8(shown->readAll()));
    if (!form)
        throw Refused("the page shows no sign-in form");

    QNetworkRequest submit(form->action);
    submit.setSslConfiguration(tls);
    submit.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // the page answers with the way on to the client, which is not followed here
    submit.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const std::unique_ptr<QNetworkReply> answer = finished(network.post(submit, form->body));
    // A reply aborted after the timeout has no status attribute, so status reads 0 and the check
    // below refuses it.
    const int status = answer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl callback = QUrl::fromEncoded(answer->rawHeader("Location"), QUrl::StrictMode);
    // A 302 whose Location has the varnhold scheme passes; a 200 that shows the form again fails
    // with "status 200".
    if (status / 100 != 3 || !callback.isValid() || callback.scheme().compare(u"varnhold", Qt::CaseInsensitive) != 0)
        throw Refused("the page did not send the browser on to the client (status " + std::to_string(status) + ")");
    return callback;
}

// Takes ownership at once so the reply is deleted on every path. A reply that has already finished
// skips the loop, since its finished signal will not come again. Otherwise the loop runs until
// finished, which abort() from the 10 s timer also emits.
std::unique_ptr<QNetworkReply> SignInStandIn::finished(QNetworkReply *reply) const
{
    std::unique_ptr<QNetworkReply> owned(reply);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kTimeoutMs, &loop, [reply] { reply->abort(); });
    if (!reply->isFinished())
        loop.exec();
    return owned;
}
