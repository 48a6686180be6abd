/*
 * Builds a session configuration from the defaults, adding CA certificates from a PEM file named
 * in the bundle.
 */
#include "core/api/session/SessionConfiguration.h"

#include <QLoggingCategory>

#include "core/links/BundleInformation.h"

Q_DECLARE_LOGGING_CATEGORY(lcApi)

SessionConfiguration SessionConfiguration::fromBundle(const BundleInformation &bundle)
{
    SessionConfiguration configuration;
    const QString caFile = bundle.text(QStringLiteral("TRUSTED_CA_FILE")).value_or(QString());
    // No file named: the configuration keeps the system's authorities only.
    if (caFile.isEmpty())
        return configuration;
    configuration.extraCaCertificates = QSslCertificate::fromPath(caFile, QSsl::Pem);
    // An unreadable or empty file only logs a warning; the session still starts without extra
    // certificates.
    if (configuration.extraCaCertificates.isEmpty())
        qCWarning(lcApi) << "no certificate in the trusted CA file" << caFile;
    return configuration;
}
