#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <qcorotask.h>
#include <type_traits>
#include <utility>

#include "foundation/async/ContainerGone.h"

Q_DECLARE_LOGGING_CATEGORY(lcTasks)

namespace detail {
// Logs a task's failure; quietly once its owner has gone, for whom it no longer matters.
void logDetachedFailure(const QByteArray &what, const char *error, bool contextAlive);

template <typename T, typename Then>
QCoro::Task<> runDetached(QCoro::Task<T> task, QPointer<QObject> context, bool hasContext, QByteArray what, Then then)
{
    const auto alive = [&] { return !hasContext || !context.isNull(); };
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            if constexpr (!std::is_same_v<Then, std::nullptr_t>) {
                if (alive())
                    then();
            }
        } else {
            T value = co_await std::move(task);
            if constexpr (!std::is_same_v<Then, std::nullptr_t>) {
                if (alive())
                    then(std::move(value));
            }
        }
    } catch (const ContainerGone &) {
        // its services went with their container: nothing is left to tell
    } catch (const std::exception &error) {
        logDetachedFailure(what, error.what(), alive());
    } catch (...) {
        logDetachedFailure(what, "unknown exception", alive());
    }
}
} // namespace detail

// Runs `task` to its end without anyone awaiting it. Every exception stops at its top and is
// logged under `what`, but for ContainerGone, which ends it quietly; `then` gets the outcome only
// while `context` (when given) still lives.
template <typename T, typename Then = std::nullptr_t>
void startDetached(QCoro::Task<T> task, const QObject *context, const char *what, Then then = nullptr)
{
    detail::runDetached(std::move(task), QPointer<QObject>(const_cast<QObject *>(context)), context != nullptr,
                        QByteArray(what), std::move(then));
}
