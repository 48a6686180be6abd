#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

// Collects the messages printed while it lives (of one category, or all), and passes them on.
class LogCapture
{
public:
    explicit LogCapture(QByteArray category = {});
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const QStringList &lines() const { return m_lines; }
    // Warnings, criticals and fatals only.
    const QStringList &warnings() const { return m_warnings; }
    bool contains(const QString &part) const;
    void clear();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);
    QByteArray m_category;
    QStringList m_lines;
    QStringList m_warnings;
    QtMessageHandler m_previous;
    LogCapture *m_outer;
};
