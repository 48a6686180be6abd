#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest/QTest>

#include "UserJourneys.h"
#include "resources/assets/Palette.h"
#include "tests/support/PreferredLanguagesScope.h"
#include "tests/support/view/PopupLook.h"

namespace {
bool isArabic(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

QMessageBox *shownQuestion()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}
} // namespace

// The sign-in and connect journeys for a user who prefers Arabic: the same steps and outcomes,
// in a mirrored window with Arabic texts.
class ArabicJourneys : public UserJourneys
{
protected:
    // The panel sits on the left of a mirrored window and its main button reads Arabic.
    void expectArabicAndMirrored()
    {
        const QQuickItem *panel = window().item(QStringLiteral("connectionPanel"));
        ASSERT_NE(panel, nullptr);
        EXPECT_LT(panel->mapToScene(QPointF()).x(), window().window().width() / 2.0) << "the panel is not on the left";
        const QString title = textOf(QStringLiteral("mainButtonTitle"));
        EXPECT_TRUE(isArabic(title)) << "the main button reads " << title.toStdString();
        const QString status = textOf(QStringLiteral("statusText"));
        EXPECT_TRUE(isArabic(status)) << "the status line reads " << status.toStdString();
    }

    PreferredLanguagesScope arabic{{QStringLiteral("ar")}};
};

TEST_F(ArabicJourneys, FirstStartSignedOutThenSignedInThroughTheBrowserInArabic)
{
    ASSERT_NO_FATAL_FAILURE(signInJourney());
    expectArabicAndMirrored();
}

TEST_F(ArabicJourneys, ConnectFromTheListSwitchOnTheMapPauseResumeAndDisconnectInArabic)
{
    ASSERT_NO_FATAL_FAILURE(connectJourney());
    expectArabicAndMirrored();
}

// Chosen in the settings after the client started, the dark appearance reaches what the client
// makes at its first showing: the pause menu in the main window and the question asked before a
// disconnect while auto-connect is on are dark, and read from the right.
TEST_F(ArabicJourneys, ThePauseMenuAndTheAutoConnectQuestionFollowTheDarkAppearanceInArabic)
{
    startClient();
    step(QStringLiteral("sign-in"));
    signInThroughTheBrowser();

    step(QStringLiteral("dark-and-auto-connect"));
    ASSERT_TRUE(click(QStringLiteral("tabButton-gear")));
    ASSERT_TRUE(click(QStringLiteral("settingsRow2")));  // appearance
    ASSERT_TRUE(click(QStringLiteral("card-dark")));
    const Palette &palette = Palette::application();
    ASSERT_TRUE(waitFor([&] { return palette.isDark(); }, "the dark appearance"));
    ASSERT_TRUE(click(QStringLiteral("settingsRow1")));  // auto-connect
    ASSERT_TRUE(click(QStringLiteral("autoConnectSwitch")));
    ASSERT_TRUE(waitFor([&] { return window().item(QStringLiteral("autoConnectSwitch"))->property("isOn").toBool(); },
                        "the auto-connect switch to turn on"));

    step(QStringLiteral("pause-menu"));
    ASSERT_TRUE(click(QStringLiteral("tabButton-globe.americas.fill")));
    QStringList rows;
    ASSERT_TRUE(waitFor([&] { return !(rows = window().namesStartingWith(QStringLiteral("serverRow-list|single|"))).isEmpty(); },
                        "a country of one city in the list"));
    ASSERT_TRUE(click(rows.first()));
    ASSERT_TRUE(click(QStringLiteral("pauseControl")));
    QQuickItem *last = nullptr;
    ASSERT_TRUE(waitFor([&] { return (last = window().item(QStringLiteral("pauseMenuItem4"))) && last->isVisible(); },
                        "the pause menu"));
    EXPECT_EQ(PopupLook::background(last), palette.colors().popupBackground);
    const QQuickItem *length = PopupLook::textShowing(last, textOf(QStringLiteral("pauseMenuItem4")));
    ASSERT_NE(length, nullptr);
    EXPECT_TRUE(PopupLook::onLeadingSide(length, last, true));

    step(QStringLiteral("auto-connect-question"));
    QTest::keyClick(&window().window(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !last->isVisible(); }, "the pause menu to close"));
    ASSERT_TRUE(click(QStringLiteral("mainButton")));
    QMessageBox *box = nullptr;
    ASSERT_TRUE(waitFor([&] { return (box = shownQuestion()) != nullptr; }, "the question before the disconnect"));
    EXPECT_EQ(box->palette().color(QPalette::Window), palette.colors().popupBackground);
    EXPECT_TRUE(box->isRightToLeft());
    EXPECT_TRUE(isArabic(box->text()));
    if (const QString folder = qEnvironmentVariable("VARNHOLD_JOURNEY_SHOTS"); !folder.isEmpty()) {
        const QString test = QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name());
        EXPECT_TRUE(box->grab().save(QDir(folder).filePath(test + QStringLiteral("-question.png"))));
    }
    box->buttons().at(0)->click();  // keeps auto-connect and the connection
    ASSERT_TRUE(waitFor([&] { return shownQuestion() == nullptr; }, "the question to close"));
}
