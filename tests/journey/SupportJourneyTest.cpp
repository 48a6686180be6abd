/*
 * Signs in, then walks the profile tab's three contact-us flows and checks what the local service
 * simulator received for each. partBody and partNames read the multipart parts of a recorded
 * SimRequest for the problem report; the suggestion is read as a JSON body instead. Each flow is
 * entered again from the profile tab, and the first two end on a thank-you page whose finish
 * button is pressed before the next flow starts. The deletion flow runs with a fault set on its
 * endpoint beforehand, so the test can check the alert and that the form stays usable.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>

#include "JourneyFixture.h"

namespace {

const QString profileTab = QStringLiteral("tabButton-person.circle");
const QString contactUsRow = QStringLiteral("controlRow-2");  // signed in: help centre, two-factor, contact us

// Returns the body of the first part with that name; a missing part gives a marker such as "<no
// part email>", so a failed comparison shows which part was absent instead of an empty body.
QByteArray partBody(const SimRequest &request, const QByteArray &name)
{
    for (const SimPart &part : request.parts) {
        if (part.name == name)
            return part.body;
    }
    return "<no part " + name + ">";
}

// Names in the order the request carries them, duplicates kept, so comparing with a list checks
// both which parts were sent and their order.
QList<QByteArray> partNames(const SimRequest &request)
{
    QList<QByteArray> names;
    for (const SimPart &part : request.parts)
        names.append(part.name);
    return names;
}

} // namespace

// A signed-in user writes to support from the profile tab: a problem report described in Arabic,
// a feature suggestion, then an account deletion the service fails, which leaves the form as it was.
TEST_F(JourneyFixture, SupportReportSuggestionAndFailedDeletion)
{
    startClient();
    step(QStringLiteral("signed-in"));
    signInThroughTheBrowser();
    // A fatal failure inside signInThroughTheBrowser only returns from that helper, so the test
    // has to stop here itself.
    if (HasFatalFailure())
        return;

    step(QStringLiteral("contact-us"));
    ASSERT_TRUE(click(profileTab));
    ASSERT_TRUE(click(contactUsRow));
    // The third flow row being shown is taken as all three flows being listed.
    ASSERT_TRUE(waitFor([&] { return window().shows(QStringLiteral("flowRow2")); }, "the three support flows"));

    step(QStringLiteral("problem-report"));
    const QString arabicDescription = QStringLiteral("لا يمكنني الاتصال بالخادم منذ الصباح");
    ASSERT_TRUE(click(QStringLiteral("flowRow0")));
    // The answers follow the order of reportField0 to reportField3; indexes 1 to 3 are reused
    // below to check errorMessage, country and internetProvider.
    const QStringList answers = {arabicDescription, QStringLiteral("Connection timed out"),
                                 QStringLiteral("Cairo"), QStringLiteral("Example Telecom")};
    // Each field is clicked before typing so the typed text goes into that field and not the one
    // before.
    for (int field = 0; field < answers.size(); ++field) {
        ASSERT_TRUE(click(QStringLiteral("reportField%1").arg(field)));
        window().type(answers[field]);
    }

    step(QStringLiteral("problem-report-sent"));
    ASSERT_TRUE(click(QStringLiteral("reportSubmit")));
    ASSERT_TRUE(waitFor([&] { return window().shows(QStringLiteral("resultTitle")); }, "the thank-you page"));
    const QList<SimRequest> reports = sim->requests(QStringLiteral("/v1/issue-reports"));
    // Exactly one report: a second send of the same form fails here.
    ASSERT_EQ(reports.size(), 1);
    const QByteArray contentType = reports[0].header("Content-Type");
    EXPECT_TRUE(contentType.startsWith("multipart/form-data")) << contentType.toStdString();
    EXPECT_EQ(partNames(reports[0]),
              (QList<QByteArray>{"email", "type", "message", "errorMessage", "country", "internetProvider"}));
    EXPECT_EQ(partBody(reports[0], "email"), email.toUtf8());
    EXPECT_EQ(partBody(reports[0], "type"), "cant_connect");
    // Decoded as UTF-8 and compared as text, so the Arabic description must survive the encoding
    // of the multipart body unchanged.
    EXPECT_EQ(QString::fromUtf8(partBody(reports[0], "message")), arabicDescription);
    EXPECT_EQ(partBody(reports[0], "errorMessage"), answers[1].toUtf8());
    EXPECT_EQ(partBody(reports[0], "country"), answers[2].toUtf8());
    EXPECT_EQ(partBody(reports[0], "internetProvider"), answers[3].toUtf8());
    ASSERT_TRUE(click(QStringLiteral("finishButton")));

    step(QStringLiteral("feature-suggestion"));
    ASSERT_TRUE(click(profileTab));  // finishing left for the settings tab
    ASSERT_TRUE(click(contactUsRow));
    ASSERT_TRUE(click(QStringLiteral("flowRow1")));
    const QString suggestion = QStringLiteral("A dark map at night, please");
    ASSERT_TRUE(click(QStringLiteral("suggestionText")));
    window().type(suggestion);

    step(QStringLiteral("feature-suggestion-sent"));
    ASSERT_TRUE(click(QStringLiteral("suggestionSubmit")));
    ASSERT_TRUE(waitFor([&] { return window().shows(QStringLiteral("resultTitle")); }, "the thank-you page"));
    const QList<SimRequest> suggestions = sim->requests(QStringLiteral("/v1/feature-suggestions"));
    ASSERT_EQ(suggestions.size(), 1);
    // A body that is not a JSON object parses to an empty object, whose values are empty strings,
    // so both checks below then fail.
    const QJsonObject body = QJsonDocument::fromJson(suggestions[0].body).object();
    EXPECT_EQ(body.value(QStringLiteral("email")).toString(), email);
    EXPECT_EQ(body.value(QStringLiteral("message")).toString(), suggestion);
    ASSERT_TRUE(click(QStringLiteral("finishButton")));

    step(QStringLiteral("deletion-fails"));
    // Set before the flow is opened, so the first delete request already gets the 500 and its JSON
    // error body.
    sim->setFault(QStringLiteral("/v1/account/delete-request"),
                  FaultPlan{.status = 500, .body = QByteArray(R"({"message":"Internal error","code":"internal"})")});
    ASSERT_TRUE(click(profileTab));
    ASSERT_TRUE(click(contactUsRow));
    ASSERT_TRUE(click(QStringLiteral("flowRow2")));
    // The deletion page counts as ready once its title names the signed-in account.
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("deletionTitle")).contains(email); }, "the account's name"));
    ASSERT_TRUE(click(QStringLiteral("deletionConfirm")));
    ASSERT_TRUE(waitFor([&] { return window().shows(QStringLiteral("routerAlertButton")); }, "the deletion's error"));
    EXPECT_FALSE(textOf(QStringLiteral("routerAlertTitle")).isEmpty());
    // One request only: the client sends the deletion once and does not retry after the 500.
    EXPECT_EQ(sim->requests(QStringLiteral("/v1/account/delete-request")).size(), 1);

    step(QStringLiteral("deletion-form-kept"));
    ASSERT_TRUE(click(QStringLiteral("routerAlertButton")));
    ASSERT_TRUE(waitFor([&] { return !window().shows(QStringLiteral("routerAlertButton")); }, "the error to close"));
    // After the alert closes, the same confirm button must still be shown and enabled, with no
    // thank-you page, so the user can try again.
    EXPECT_TRUE(window().shows(QStringLiteral("deletionConfirm")));
    EXPECT_TRUE(window().item(QStringLiteral("deletionConfirm"))->isEnabled());
    EXPECT_TRUE(textOf(QStringLiteral("deletionTitle")).contains(email));
    EXPECT_FALSE(window().shows(QStringLiteral("resultTitle")));
}
