#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class PopoverViewModelProtocol;

// The popover's connection panel callbacks, each handed to the popover's view model at once;
// an in-process "updateButtonTapped" makes the view model handle an update tap.
class StatusBarPanelWiring : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with the popover")

public:
    explicit StatusBarPanelWiring(PopoverViewModelProtocol &viewModel, QObject *parent = nullptr);

    Q_INVOKABLE void onSearch(const QString &text);
    Q_INVOKABLE void onServerConnect(const QVariant &server, const QVariant &location);
    Q_INVOKABLE void onConnect();
    Q_INVOKABLE void onDisconnect();
    Q_INVOKABLE void onLogin();
    Q_INVOKABLE void onCancel();
    Q_INVOKABLE void onPause(const QVariant &mode);
    Q_INVOKABLE void onResume();
    Q_INVOKABLE bool isFavorite(const QVariant &server, bool isCountry) const;
    Q_INVOKABLE void onFavoriteToggle(const QVariant &server, bool isCountry);

private:
    PopoverViewModelProtocol &m_viewModel;
};
