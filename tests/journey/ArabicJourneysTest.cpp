#include <QQuickItem>
#include <QQuickWindow>

#include "UserJourneys.h"
#include "tests/support/PreferredLanguagesScope.h"

namespace {
bool isArabic(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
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
