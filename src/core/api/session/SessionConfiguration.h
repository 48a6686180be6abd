#pragma once

#include <QList>
#include <QSslCertificate>
#include <chrono>

class BundleInformation;
class Clock;

// Settings of one API session.
struct SessionConfiguration
{
    // Caps each attempt's whole transfer, upload included; its end is a time-out.
    std::chrono::milliseconds attemptTimeout = std::chrono::seconds(5);
    // A larger reply is refused while it arrives.
    qint64 maximumReplyBytes = 8 * 1024 * 1024;
    // Trusted besides the system's authorities (the run configuration's test CA).
    QList<QSslCertificate> extraCaCertificates;
    // Deadlines and durations; none: the system clock.
    Clock *clock = nullptr;

    // The defaults, trusting the PEM file that the run configuration names under
    // TRUSTED_CA_FILE (an empty or unreadable file: the system's authorities only).
    static SessionConfiguration fromBundle(const BundleInformation &bundle);
};
