#pragma once

#include <QString>

class UrlOpenerProtocol;

// The last step of an update: the verified file leaves the updater.
class UpdateInstallerProtocol
{
public:
    virtual ~UpdateInstallerProtocol() = default;
    // False when the file could not be handed on.
    virtual bool install(const QString &path) = 0;
};

// Hands the file to the desktop's handler for its type (the package installer, say); the
// application does not replace itself and relaunches nothing.
class DesktopUpdateInstaller final : public UpdateInstallerProtocol
{
public:
    explicit DesktopUpdateInstaller(UrlOpenerProtocol &urlOpener) : m_urlOpener(urlOpener) {}
    bool install(const QString &path) override;

private:
    UrlOpenerProtocol &m_urlOpener;
};
