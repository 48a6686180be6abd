#pragma once

#include <QMetaType>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What the overview page and the sidebar's legal links can ask for; capitalised for QML.
namespace OverView {
Q_NAMESPACE
QML_ELEMENT
enum class Kind { Open, Login, Signup, PrivacyPolicy, TermsOfService, ContactUS };
Q_ENUM_NS(Kind)
enum class ScreenToOpen { Settings, HelpCenter, Multifactor };
Q_ENUM_NS(ScreenToOpen)
} // namespace OverView

// One ask of the overview: open(screeen:), login, signup, privacyPolicy, termsOfService or
// contactUS. QML sends one as {kind, screeen}.
struct OverViewAction
{
    using Kind = OverView::Kind;
    using ScreenToOpen = OverView::ScreenToOpen;

    Kind kind = Kind::Open;
    ScreenToOpen screeen = ScreenToOpen::Settings;  // read for Open only

    static OverViewAction open(ScreenToOpen screeen) { return {Kind::Open, screeen}; }
    static OverViewAction of(Kind kind) { return {kind, ScreenToOpen::Settings}; }
    // None for anything but a {kind, screeen} map of known values.
    static std::optional<OverViewAction> fromVariant(const QVariant &value);
    QVariant toVariant() const;

    bool operator==(const OverViewAction &) const = default;
};
