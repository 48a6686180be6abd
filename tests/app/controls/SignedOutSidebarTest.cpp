/*
 * Tests the signed-out sidebar's agreement line and its two buttons. agreementRuns splits the
 * agreement texts into five runs and makes each document name a link only when its address is
 * absolute; agreementHtml turns those runs into escaped markup, and the first tests check both
 * directly. The view tests load a sidebar probe in four layout and appearance combinations. They
 * route link opens to a fake opener installed before loading and removed after each test. Each
 * link's position is found by asking the agreement item which link lies under a series of sample
 * points.
 */
#include <QQuickItem>
#include <QRegularExpression>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "app/controls/SignedOutAgreement.h"
#include "router/modifier/RouterWebLinkModifier.h"
#include "tests/support/Harness.h"
#include "tests/support/doubles/FakeUrlOpener.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;

namespace {
// Five texts, in the order prefix, terms, conjunction, privacy and suffix, matching the runs the
// tests expect.
const AgreementTexts kTexts{u"By continuing, you agree to our "_s, u"Terms"_s, u" and "_s, u"Privacy"_s, u"."_s};

struct LinkCase
{
    const char *name;
    const char *terms;
    const char *privacy;
    // Empty when the address must not become a link.
    std::optional<QUrl> termsLink;
    std::optional<QUrl> privacyLink;
};

class AgreementLinks : public testing::TestWithParam<LinkCase>
{
};

TEST_P(AgreementLinks, OnlyTheDocumentsLinkAndOnlyToAbsoluteAddresses)
{
    const auto &[name, terms, privacy, termsLink, privacyLink] = GetParam();
    const AgreementRuns runs = agreementRuns(kTexts, QString::fromUtf8(terms), QString::fromUtf8(privacy));
    // Both document names carry true even when their link is empty; the other three texts carry no
    // flag.
    const AgreementRuns expected{AgreementRun{kTexts.prefix}, AgreementRun{kTexts.termsOfService, true, termsLink},
                                 AgreementRun{kTexts.conjunction}, AgreementRun{kTexts.privacyPolicy, true, privacyLink},
                                 AgreementRun{kTexts.suffix}};
    EXPECT_EQ(runs, expected);
}

INSTANTIATE_TEST_SUITE_P(
    SignedOutSidebar, AgreementLinks,
    testing::Values(
        LinkCase{"bothEmpty", "", "", std::nullopt, std::nullopt},
        LinkCase{"termsOnly", "https://varnhold.app/terms", "", QUrl(u"https://varnhold.app/terms"_s), std::nullopt},
        LinkCase{"privacyOnly", "", "https://varnhold.app/privacy", std::nullopt,
                 QUrl(u"https://varnhold.app/privacy"_s)},
        LinkCase{"relativeAndHostless", "/terms", "https://", std::nullopt, std::nullopt},
        LinkCase{"words", "terms of service", "mailto:privacy@varnhold.app", std::nullopt,
                 QUrl(u"mailto:privacy@varnhold.app"_s)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AgreementHtml, EscapesTextsAndAddressesSoNeitherBecomesMarkup)
{
    const AgreementTexts texts{u"<b>Agree</b> & "_s, u"Terms"_s, u" <i>and</i> "_s, u"Privacy"_s, u"."_s};
    // The privacy address holds a quote and a script tag, yet the output must contain only one
    // anchor and no raw script tag.
    const QString html =
        agreementHtml(agreementRuns(texts, u"https://varnhold.app/t?a=1&b=2"_s, u"https://x\"><script>"_s), Qt::black);
    EXPECT_TRUE(html.startsWith(u"&lt;b&gt;Agree&lt;/b&gt; &amp; "_s)) << html.toStdString();
    EXPECT_TRUE(html.contains(u" &lt;i&gt;and&lt;/i&gt; "_s)) << html.toStdString();
    // The ampersand inside the href is escaped as &amp;, and the link colour comes from the colour
    // argument, written as #000000 for black.
    EXPECT_TRUE(html.contains(u"<a href=\"https://varnhold.app/t?a=1&amp;b=2\" style=\"color:#000000\">"_s))
        << html.toStdString();
    EXPECT_FALSE(html.contains(u"<script>"_s)) << html.toStdString();
    EXPECT_EQ(html.count(u"<a "_s), 1) << html.toStdString();
}

TEST(AgreementHtml, KeepsTheRunsInOrderWithNothingBetweenThem)
{
    const QString html = agreementHtml(agreementRuns(kTexts, {}, {}), Qt::black);
    QString plain = html;
    // Stripping every tag must leave the five texts joined with nothing added between them.
    plain.remove(QRegularExpression(u"<[^>]*>"_s));
    EXPECT_EQ(plain, u"By continuing, you agree to our Terms and Privacy."_s);
    EXPECT_EQ(html.count(u"<u>"_s), 2);  // both documents underlined though neither links
    EXPECT_FALSE(html.contains(u"<a "_s));
}

// The sidebar as the three tabs show it, on the product's own loader.
class SignedOutSidebarView : public testing::TestWithParam<ViewOptions>
{
protected:
    void SetUp() override
    {
        // The opener is installed before the view loads and removed in TearDown, so link clicks
        // land in opener and the static setting does not outlive it.
        RouterWebLinkModifier::setUrlOpener(&opener);
        probe = fixture.show(
            fixture.loader().load(u"qrc:/testviews/controls/views/SignedOutSidebarProbe.qml"_s, ViewProperties()));
        ASSERT_NE(probe, nullptr);
    }
    void TearDown() override { RouterWebLinkModifier::setUrlOpener(nullptr); }

    // Clicks the first point of the agreement line that carries `link`; false when none does.
    bool clickLink(const QString &link)
    {
        QQuickItem *agreement = fixture.item(u"agreement"_s);
        // Points are tried every 3 units from (1, 1), row by row, so the first match is the
        // top-most, then left-most, sampled point of the link.
        for (qreal y = 1; y < agreement->height(); y += 3) {
            for (qreal x = 1; x < agreement->width(); x += 3) {
                QString found;
                // linkAt is reached by name through the meta-object system, with x and y given in
                // the agreement item's own coordinates.
                QMetaObject::invokeMethod(agreement, "linkAt", Q_RETURN_ARG(QString, found), Q_ARG(qreal, x),
                                          Q_ARG(qreal, y));
                if (found == link) {
                    QTest::mouseClick(&fixture.window(), Qt::LeftButton, {},
                                      agreement->mapToScene(QPointF(x, y)).toPoint());
                    pumpEvents();
                    return true;
                }
            }
        }
        return false;
    }

    FakeUrlOpener opener;
    // GetParam can be called from a member initialiser of a TestWithParam fixture, so each
    // instance builds its window from its own options.
    ViewFixture fixture{GetParam()};
    QQuickItem *probe = nullptr;
};

TEST_P(SignedOutSidebarView, EachButtonCallsItsOwnCallbackOnce)
{
    ASSERT_TRUE(fixture.click(u"logInButton"_s));
    EXPECT_EQ(probe->property("logIns").toInt(), 1);
    EXPECT_EQ(probe->property("creations").toInt(), 0);
    ASSERT_TRUE(fixture.click(u"createAccountButton"_s));
    EXPECT_EQ(probe->property("logIns").toInt(), 1);
    EXPECT_EQ(probe->property("creations").toInt(), 1);
    // Neither button opens an address through the opener.
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_TRUE(fixture.save(u"signed-out-sidebar"_s));
}

TEST_P(SignedOutSidebarView, AValidDocumentAddressOpensThroughTheOpenerAndAnEmptyOneIsNoLink)
{
    probe->setProperty("terms", u"https://varnhold.app/terms"_s);
    pumpEvents();
    ASSERT_TRUE(clickLink(u"https://varnhold.app/terms"_s));
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl(u"https://varnhold.app/terms"_s)});
    // With privacy still empty, no sampled point carries that address, so the scan finds nothing.
    EXPECT_FALSE(clickLink(u"https://varnhold.app/privacy"_s));
    // the address given later links at once
    probe->setProperty("privacy", u"https://varnhold.app/privacy"_s);
    pumpEvents();
    ASSERT_TRUE(clickLink(u"https://varnhold.app/privacy"_s));
    // The second click adds to the first, so two addresses have now been opened.
    EXPECT_EQ(opener.opened.size(), 2);
}

TEST_P(SignedOutSidebarView, TheWelcomeStaysOnOneLineAndTheButtonsSpanTheSidebar)
{
    QQuickItem *welcome = fixture.item(u"signedOutWelcome"_s);
    QQuickItem *sidebar = fixture.item(u"sidebar"_s);
    // A lineCount of 1 means the welcome text did not wrap in this 600-wide window in any of the
    // four layouts.
    EXPECT_EQ(welcome->property("lineCount").toInt(), 1);
    EXPECT_DOUBLE_EQ(fixture.item(u"logInButton"_s)->width(), sidebar->width());
    EXPECT_DOUBLE_EQ(fixture.item(u"logInButton"_s)->height(), 44);
    EXPECT_DOUBLE_EQ(fixture.item(u"createAccountButton"_s)->width(), sidebar->width());
}

// All four combinations share a 600 by 420 window, and test names come from the options' suffix
// with hyphens turned into underscores.
INSTANTIATE_TEST_SUITE_P(SignedOutSidebar, SignedOutSidebarView,
                         testing::Values(ViewOptions{.size = {600, 420}},
                                         ViewOptions{.size = {600, 420}, .arabic = true, .dark = true},
                                         ViewOptions{.size = {600, 420}, .arabic = true},
                                         ViewOptions{.size = {600, 420}, .dark = true}),
                         [](const auto &info) { return info.param.suffix().replace(u'-', u'_').toStdString(); });
} // namespace
