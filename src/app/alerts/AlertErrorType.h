#pragma once

#include <QMetaType>
#include <QString>
#include <utility>

// The error payload of the screens' alerts: a text of the raiser's own, or the failure of one
// of the support flows.
class AlertErrorType
{
public:
    enum class Kind { custom, reportAProblem, suggestNewFeature, deleteAccount };

    // An empty custom message: router values must be default-constructible.
    AlertErrorType() = default;
    static AlertErrorType custom(QString message) { return AlertErrorType(Kind::custom, std::move(message)); }
    static AlertErrorType reportAProblem() { return AlertErrorType(Kind::reportAProblem); }
    static AlertErrorType suggestNewFeature() { return AlertErrorType(Kind::suggestNewFeature); }
    static AlertErrorType deleteAccount() { return AlertErrorType(Kind::deleteAccount); }

    Kind kind() const { return m_kind; }
    // The custom text unchanged (an empty one stays empty), else the flow's localized text, read
    // anew at every call.
    QString message() const;

    bool operator==(const AlertErrorType &) const = default;

private:
    explicit AlertErrorType(Kind kind, QString customMessage = {})
        : m_kind(kind)
        , m_customMessage(std::move(customMessage))
    {
    }

    Kind m_kind = Kind::custom;
    QString m_customMessage;  // always empty for the keyed kinds, so equality needs no special case
};

Q_DECLARE_METATYPE(AlertErrorType)
