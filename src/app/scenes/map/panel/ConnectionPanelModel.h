#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "app/controls/AnimatedBorderModifier.h"
#include "app/scenes/map/list/ServerListModel.h"
#include "app/scenes/map/panel/MainButtonRules.h"

Q_MOC_INCLUDE("app/scenes/map/list/ServerListModel.h")

class MapViewModel;

// The connection panel over one map view model, the same in the map tab and in the popover:
// what its search bar, main button, segment switch and server list show, and the one place
// where the panel's actions become the view model's inputs.
class ConnectionPanelModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with its map view model")
    Q_PROPERTY(QString searchText READ searchText NOTIFY changed)
    Q_PROPERTY(bool showsSegmentSwitch READ showsSegmentSwitch NOTIFY changed)
    Q_PROPERTY(bool favoritesSelected READ favoritesSelected NOTIFY changed)
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY changed)
    Q_PROPERTY(bool buttonFilled READ buttonFilled NOTIFY changed)
    Q_PROPERTY(Summary summary READ summary NOTIFY changed)
    Q_PROPERTY(QString locationTitle READ locationTitle NOTIFY changed)
    Q_PROPERTY(QString locationCity READ locationCity NOTIFY changed)
    Q_PROPERTY(QString locationCountryCode READ locationCountryCode NOTIFY changed)
    Q_PROPERTY(BorderAnimationState::Value ringState READ ringState NOTIFY changed)
    Q_PROPERTY(bool showsConnectionControls READ showsConnectionControls NOTIFY changed)
    Q_PROPERTY(bool statusDotPaused READ statusDotPaused NOTIFY changed)
    Q_PROPERTY(bool pauseControlResumes READ pauseControlResumes NOTIFY changed)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)
    Q_PROPERTY(int mapContentBottomInset READ mapContentBottomInset NOTIFY changed)
    Q_PROPERTY(int changeAnimation READ changeAnimation NOTIFY changeAnimationChanged)
    Q_PROPERTY(QStringList pauseTitles READ pauseTitles CONSTANT)
    Q_PROPERTY(ServerListModel *list READ list CONSTANT)

public:
    enum Summary { UnprotectedSummary, ConnectingSummary, LocationSummary };
    Q_ENUM(Summary)

    explicit ConnectionPanelModel(MapViewModel &viewModel, QObject *parent = nullptr);

    QString searchText() const;
    // Hidden by any search text, blanks included.
    bool showsSegmentSwitch() const { return searchText().isEmpty(); }
    bool favoritesSelected() const;
    const ConnectionButtonState &buttonState() const { return m_buttonState; }
    QString buttonTitle() const { return m_buttonState.buttonText(); }
    bool buttonFilled() const { return MainButtonRules::isFilledStyle(m_buttonState); }
    Summary summary() const { return Summary(MainButtonRules::summary(m_buttonState)); }
    QString locationTitle() const;
    QString locationCity() const;
    QString locationCountryCode() const;
    BorderAnimationState::Value ringState() const { return MainButtonRules::ringState(m_inputs, m_buttonState); }
    bool showsConnectionControls() const;
    bool statusDotPaused() const { return m_buttonState.kind() == ConnectionButtonState::Case::paused; }
    bool pauseControlResumes() const { return m_inputs.isPaused; }
    bool isBusy() const { return m_list.isBusy(); }
    // The empty space after the end of the map tab's list: while an update is advertised the tab
    // bar's button floats over the panel's foot, rows pass under it, and this room lets the last
    // row still be scrolled above it.
    int mapContentBottomInset() const;
    // The milliseconds over which the views ease the change being announced, or 0 for at once:
    // set before `changed` and cleared after it, so that a view reads it as the change arrives.
    int changeAnimation() const { return m_changeAnimation; }
    static QStringList pauseTitles();
    ServerListModel *list() { return &m_list; }

    // The panel's functions, each the view model's input.
    void search(const QString &text);
    void serverConnect(const ServerObjectPtr &server, LocationForConnect location);
    void connect();
    void disconnect();
    void login();
    void cancel();
    void pause(PauseMode mode);
    void resume();
    bool isFavorite(const ServerObject &server, bool isCountry) const;
    void toggleFavorite(const ServerObject &server, bool isCountry);

    // What QML calls: the field's edit, the main button, a pause length by its menu position,
    // the pause control's resume, a half of the segment switch.
    Q_INVOKABLE void editSearchText(const QString &text);
    // Queued: the report of a text the host wrote comes while the view still takes that text in.
    Q_INVOKABLE void reportSearchText(const QString &text);
    Q_INVOKABLE void pressMainButton();
    Q_INVOKABLE void pauseFor(int menuIndex);
    Q_INVOKABLE void resumeNow() { resume(); }
    Q_INVOKABLE void selectSegment(bool favorites);

signals:
    void changed();
    void changeAnimationChanged();

private:
    void refresh();
    void setChangeAnimation(int milliseconds);

    MapViewModel &m_viewModel;
    MainButtonInputs m_inputs;
    ConnectionButtonState m_buttonState = ConnectionButtonState::login();
    ServerListModel m_list;
    int m_changeAnimation = 0;
};
