#pragma once

#include <QMetaType>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

// The kind of a toast (QML reads enumerators capitalised).
namespace CustomAlertType {
Q_NAMESPACE
QML_ELEMENT
enum Value { Success, Error, Info, Warning };
Q_ENUM_NS(Value)
} // namespace CustomAlertType

// Where a toast is in its animation; the manager never sets Full.
namespace AnimationPhase {
Q_NAMESPACE
QML_ELEMENT
enum Value { Initial, Icon, Expanding, Full, Hiding };
Q_ENUM_NS(Value)
} // namespace AnimationPhase

// One toast: texts already localized by the raiser; only its phase changes.
struct CustomAlertModel
{
    QUuid id;
    CustomAlertType::Value type = CustomAlertType::Info;
    QString title;
    QString message;
    double duration = 0;  // seconds the toast stays before it hides
    AnimationPhase::Value phase = AnimationPhase::Initial;
    qint64 creationOrder = 0;  // 1 for the first toast of the process

    bool operator==(const CustomAlertModel &) const = default;
};
