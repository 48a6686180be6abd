/*
 * Starts a support request detached and tied to an owner, and reports it as a bool: true when the
 * request ends normally, false with a warning when it throws a std::exception.
 */
#include "app/scenes/support/SupportSubmission.h"

#include <QLoggingCategory>
#include <exception>

#include "foundation/async/StartDetached.h"

Q_LOGGING_CATEGORY(lcSupport, "varnhold.support")

namespace {

QCoro::Task<bool> requestSucceeded(QCoro::Task<> request, QByteArray what)
{
    try {
        co_await std::move(request);
    } catch (const std::exception &error) {
        qCWarning(lcSupport).noquote() << what << "failed:" << QString::fromUtf8(error.what());
        co_return false;
    }
    co_return true;
}

} // namespace

void runSupportSubmission(QCoro::Task<> request, QObject *owner, const char *what, std::function<void(bool)> finished)
{
    // `what` is copied into a QByteArray, which the coroutine keeps.
    startDetached(requestSucceeded(std::move(request), QByteArray(what)), owner, what,
                  [finished = std::move(finished)](bool sent) { finished(sent); });
}
