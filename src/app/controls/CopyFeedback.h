#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>
#include <vector>

class Clock;
class ClockTimer;

// The copied mark of a copy control: a copy puts the text on the clipboard, replacing what was
// there, and shows the mark for 2 s. Every copy schedules its own reset and none is cancelled, so
// of two quick copies the mark ends 2 s after the first.
class CopyFeedback : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isCopied READ isCopied NOTIFY isCopiedChanged)
public:
    static constexpr std::chrono::milliseconds markTime{2000};

    explicit CopyFeedback(QObject *parent = nullptr);
    ~CopyFeedback() override;

    // The time source of the resets (the system clock unless set).
    void setClock(Clock &clock);

    bool isCopied() const { return m_isCopied; }
    Q_INVOKABLE void copy(const QString &text);

signals:
    void isCopiedChanged();

private:
    void setCopied(bool copied);

    Clock *m_clock;
    bool m_isCopied = false;
    std::vector<std::unique_ptr<ClockTimer>> m_resets;
};
