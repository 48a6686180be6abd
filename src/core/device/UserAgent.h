#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class BundleInformation;

// The parts of the "User-Agent" text, each from its own source so tests can give them.

// The machine's product name read whole; "Mac" when unreadable, empty or "Unknown". Characters
// that could break the header (controls, ';', '(' and ')') are dropped.
QString userAgentModelToken(const std::optional<QByteArray> &productName);
// The first preferred language cut at "-"; "en" when there is none or it is "C".
QString userAgentLanguageToken(const QStringList &uiLanguages);
// "Varnhold-macOS/" + version words + " (" + model + "; " + system + "; " + language + ")".
QString formatUserAgent(const BundleInformation &bundle, const QString &model, const QString &system,
                        const QString &language);
