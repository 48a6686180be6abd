#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

// Pairs each value of an upstream with the latest value of another source: from the first
// upstream value after the other's first value on. The other's values alone give nothing, and
// upstream values before any other value are dropped. One instance is one subscription's state.
template <typename Upstream, typename Other>
class WithLatestFrom
{
public:
    using Handler = std::function<void(const Upstream &, const Other &)>;

    explicit WithLatestFrom(Handler handler) : m_handler(std::move(handler)) {}

    void upstream(const Upstream &value)
    {
        if (m_latestOther)
            m_handler(value, *m_latestOther);
    }
    void other(const Other &value) { m_latestOther = value; }

private:
    Handler m_handler;
    std::optional<Other> m_latestOther;
};

// Subscribes `handler` to the pairs of two signals; the subscription ends with `context`.
template <typename Upstream, typename Other, typename USender, typename USignal, typename OSender, typename OSignal>
void withLatestFrom(const USender *upstreamSender, USignal upstreamSignal, const OSender *otherSender,
                    OSignal otherSignal, const QObject *context,
                    typename WithLatestFrom<Upstream, Other>::Handler handler)
{
    auto state = std::make_shared<WithLatestFrom<Upstream, Other>>(std::move(handler));
    QObject::connect(upstreamSender, upstreamSignal, context, [state](const Upstream &value) { state->upstream(value); });
    QObject::connect(otherSender, otherSignal, context, [state](const Other &value) { state->other(value); });
}
