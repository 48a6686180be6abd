/*
 * Puts a text on the clipboard and holds isCopied true for markTime, using one timer per copy made
 * by the injected Clock. Each timer stays in m_resets until its own timeout removes it.
 */
#include "app/controls/CopyFeedback.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

#include "foundation/clock/Clock.h"

CopyFeedback::CopyFeedback(QObject *parent)
    : QObject(parent)
    , m_clock(&Clock::system())
{
}

CopyFeedback::~CopyFeedback() = default;

void CopyFeedback::setClock(Clock &clock)
{
    m_clock = &clock;
}

void CopyFeedback::copy(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    setCopied(true);

    auto reset = m_clock->createTimer();
    ClockTimer *timer = reset.get();
    // The handler finds its timer by pointer, because earlier timers may already have left the
    // vector and shifted the positions.
    connect(timer, &ClockTimer::timeout, this, [this, timer] {
        setCopied(false);
        const auto spent = std::find_if(m_resets.begin(), m_resets.end(),
                                        [timer](const auto &candidate) { return candidate.get() == timer; });
        if (spent != m_resets.end()) {
            // release takes ownership out of the unique_ptr before erase, so erasing does not
            // delete the sender during its signal; deleteLater frees it afterwards.
            spent->release()->deleteLater();  // it is sending this very signal
            m_resets.erase(spent);
        }
    });
    timer->start(markTime);
    m_resets.push_back(std::move(reset));
}

void CopyFeedback::setCopied(bool copied)
{
    if (copied == m_isCopied)
        return;
    m_isCopied = copied;
    emit isCopiedChanged();
}
