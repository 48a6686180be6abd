#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>
#include <vector>

class Clock;
class ClockTimer;

// The check mark of a copy button: every mark() shows it and schedules its own reset, none
// cancelled, so it goes when the earliest pending reset runs.
class CopiedMark : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool copied READ isCopied NOTIFY copiedChanged)
public:
    static constexpr std::chrono::milliseconds resetAfter{2000};

    explicit CopiedMark(QObject *parent = nullptr);  // on the process clock
    explicit CopiedMark(Clock &clock, QObject *parent = nullptr);
    ~CopiedMark() override;

    bool isCopied() const { return m_copied; }
    Q_INVOKABLE void mark();

signals:
    void copiedChanged();

private:
    void setCopied(bool copied);

    Clock &m_clock;
    bool m_copied = false;
    std::vector<std::unique_ptr<ClockTimer>> m_resets;
};
