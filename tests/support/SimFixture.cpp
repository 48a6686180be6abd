/*
 * Each test gets a fresh in-process ServiceSim that uses the test CA's certificates, unless the
 * fixture clears serviceInThisProcess; TearDown destroys it.
 */
#include "SimFixture.h"

#include <QFile>
#include <QSslCertificate>

#include "tools/servicesim/modules/Modules.h"

QString testCaDirectory()
{
    return QStringLiteral(VARNHOLD_TEST_CA_DIR);
}

void SimFixture::SetUp()
{
    if (serviceInThisProcess)
        restartSim();
}

void SimFixture::restartSim(const QString &stateDirectory)
{
    // The old service goes before the new one is built.
    sim.reset();
    ServiceSim::Options options;
    options.certificateDirectory = testCaDirectory();
    options.stateDirectory = stateDirectory;
    sim = std::make_unique<ServiceSim>(options);
    installModules(*sim);
    // On failure, ASSERT_TRUE returns from this helper only, leaving sim set to the unstarted
    // service.
    ASSERT_TRUE(sim->start());
}

void SimFixture::TearDown()
{
    sim.reset();
}

QSslConfiguration SimFixture::trustingTestCa() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(QSslCertificate::fromPath(testCaDirectory() + QStringLiteral("/ca.pem")));
    return configuration;
}
