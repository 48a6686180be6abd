/*
 * Implements the secret store on QtKeychain jobs by bridging each job's finished signal to a
 * coroutine. Read, write and remove each create a job for the account under the service. Each
 * attaches a JobRelay on its own coroutine frame and awaits run with the configured time-out. A
 * time-out becomes a SecretStoreError carrying OtherError. A missing entry is an absent value for
 * read and a success for remove; every other job error is thrown with the backend's code.
 */
#include "platform/secretstore/SecretStore.h"

#include <QObject>
#include <qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace {

// Copies a job's outcome when it ends: the job deletes itself right after.
class JobRelay : public QObject
{
    Q_OBJECT
public:
    explicit JobRelay(QKeychain::Job *job)
    {
        // The outcome is copied inside the finished handler because the job is auto-deleted once
        // it finishes, so nothing reads the job afterwards.
        connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job *ended) {
            error = ended->error();
            errorString = ended->errorString();
            // Only read jobs carry data; for write and delete jobs the data stays empty.
            if (const auto *reading = qobject_cast<QKeychain::ReadPasswordJob *>(ended))
                data = reading->binaryData();
            // The flag covers a job that finishes inside start(), before the coroutine has begun
            // waiting on done.
            finished = true;
            emit done();
        });
    }

    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QByteArray data;
    bool finished = false;

signals:
    void done();
};

// Starts the job and waits for its end; false when the time-out came first.
QCoro::Task<bool> run(QKeychain::Job *job, JobRelay &relay, std::chrono::milliseconds timeout)
{
    job->setAutoDelete(true);
    job->start();
    if (relay.finished)
        co_return true;
    // qCoro with a time-out yields an empty optional when the time passes before done is emitted.
    const auto done = co_await qCoro(&relay, &JobRelay::done, timeout);
    co_return done.has_value();
}

[[noreturn]] void fail(SecretStoreError::Operation operation, const JobRelay &relay, const QString &account)
{
    throw SecretStoreError(operation, relay.error,
                           QStringLiteral("secret store: %1 (%2)").arg(relay.errorString, account));
}

[[noreturn]] void timedOut(SecretStoreError::Operation operation, const QString &account)
{
    throw SecretStoreError(operation, QKeychain::OtherError,
                           QStringLiteral("secret store: no answer in time (%1)").arg(account));
}

} // namespace

SecretStore::SecretStore(std::chrono::milliseconds timeout) : m_timeout(timeout) {}

QCoro::Task<std::optional<QByteArray>> SecretStore::read(QString service, QString account)
{
    auto *job = new QKeychain::ReadPasswordJob(service);
    job->setKey(account);
    JobRelay relay(job);
    const bool ended = co_await run(job, relay, m_timeout);
    if (!ended)
        timedOut(SecretStoreError::Operation::Read, account);
    // EntryNotFound is the one error that read turns into an absent value instead of throwing.
    if (relay.error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (relay.error != QKeychain::NoError)
        fail(SecretStoreError::Operation::Read, relay, account);
    co_return relay.data;
}

QCoro::Task<> SecretStore::write(QString service, QString account, QByteArray secret)
{
    auto *job = new QKeychain::WritePasswordJob(service);
    job->setKey(account);
    job->setBinaryData(secret);
    JobRelay relay(job);
    const bool ended = co_await run(job, relay, m_timeout);
    if (!ended)
        timedOut(SecretStoreError::Operation::Write, account);
    if (relay.error != QKeychain::NoError)
        fail(SecretStoreError::Operation::Write, relay, account);
}

QCoro::Task<> SecretStore::remove(QString service, QString account)
{
    auto *job = new QKeychain::DeletePasswordJob(service);
    job->setKey(account);
    JobRelay relay(job);
    const bool ended = co_await run(job, relay, m_timeout);
    if (!ended)
        timedOut(SecretStoreError::Operation::Remove, account);
    // Deleting an entry that does not exist counts as success, as the protocol promises.
    if (relay.error != QKeychain::NoError && relay.error != QKeychain::EntryNotFound)
        fail(SecretStoreError::Operation::Remove, relay, account);
}

#include "SecretStore.moc"
