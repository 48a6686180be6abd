/*
 * Converts overview actions between the C++ struct and the {kind, screeen} maps QML sends. Each
 * integer is checked against the declared enumerators before it is used.
 */
#include "app/scenes/profile/OverViewAction.h"

#include <QMetaEnum>
#include <QVariantMap>

namespace {
template <typename E>
std::optional<E> enumValue(const QVariant &value)
{
    bool ok = false;
    const int raw = value.toInt(&ok);
    // valueToKey returns null for an integer that names no enumerator, so a map with kind 9 is
    // refused rather than cast into the enum.
    if (!ok || !QMetaEnum::fromType<E>().valueToKey(raw))
        return std::nullopt;
    return E(raw);
}
} // namespace

std::optional<OverViewAction> OverViewAction::fromVariant(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    const auto kind = enumValue<Kind>(map.value(QStringLiteral("kind")));
    if (!kind)
        return std::nullopt;
    // Kinds other than Open ignore screeen, so {kind: Login} with no screeen key still parses and
    // gets Settings as its screen.
    if (*kind != Kind::Open)
        return of(*kind);
    const auto screeen = enumValue<ScreenToOpen>(map.value(QStringLiteral("screeen")));
    if (!screeen)
        return std::nullopt;
    return open(*screeen);
}

QVariant OverViewAction::toVariant() const
{
    // screeen is written for every kind; read back through fromVariant, a non-Open action comes
    // out as of(kind), which equals the original.
    return QVariantMap{{QStringLiteral("kind"), int(kind)}, {QStringLiteral("screeen"), int(screeen)}};
}
