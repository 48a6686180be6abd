#pragma once

#include <QSslConfiguration>
#include <gtest/gtest.h>
#include <memory>

#include "tools/servicesim/core/ServiceSim.h"

// The local service started in-process for one test, with its modules installed.
class SimFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the local service by a new one on other ports, as a restart does: what the old one
    // kept in memory is gone, what it kept in `stateDirectory` (none: nothing) is read again.
    void restartSim(const QString &stateDirectory = {});
    // TLS settings that trust the test CA and nothing else.
    QSslConfiguration trustingTestCa() const;

    // Cleared by a fixture whose client meets the local service as a process of its own: then none
    // starts in this one, and `sim` stays empty.
    bool serviceInThisProcess = true;
    std::unique_ptr<ServiceSim> sim;
};

QString testCaDirectory();
