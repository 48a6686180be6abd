/*
 * Checks the two auto-connect questions that SystemAlertPresenter asks as coroutine tasks
 * returning a bool. Each test starts a question through RunningTasks and waits for a visible
 * top-level QMessageBox, because the box appears only once the event loop runs. It then answers
 * the box and waits for the task's outcome to finish. One parameterized suite maps each way of
 * answering to the expected bool. A second checks the box's modality, icon, localized texts,
 * default button, dark palette and right-to-left layout. A last test shows that a second question
 * is a new dialog.
 */
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "app/alerts/SystemAlertPresenter.h"
#include "resources/assets/Palette.h"
#include "text/TextCatalog.h"
#include "tests/support/Harness.h"
#include "tests/support/PreferredLanguagesScope.h"
#include "tests/support/view/PopupLook.h"
#include "tests/support/view/ViewFixture.h"

using namespace Qt::StringLiterals;

namespace {
// Returns the first visible QMessageBox among the top-level widgets, or nullptr when none is
// shown, so the tests can wait both for a question to appear and for it to go away.
QMessageBox *shownQuestion()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// The ways a user can dismiss the box: first and second are indexes into buttons(), escape presses
// the Escape key, and close closes the window without choosing a button.
enum class Answer { first, second, escape, close };

struct QuestionCase
{
    const char *name;
    // Called once per test, so every run asks a fresh question.
    std::function<QCoro::Task<bool>()> ask;
    Answer answer;
    bool expected;
};

class SystemQuestion : public testing::TestWithParam<QuestionCase>
{};

// The presenter's functions take no arguments and are stored as std::function, so the answer and
// look suites can share them as parameters.
std::function<QCoro::Task<bool>()> disconnectQuestion = &SystemAlertPresenter::showAutoConnectDisconnectWarning;
std::function<QCoro::Task<bool>()> configurationQuestion = &SystemAlertPresenter::showAutoConnectConfigurationChangeWarning;
} // namespace

TEST_P(SystemQuestion, AnswersAsTheUserChose)
{
    const QuestionCase &c = GetParam();
    RunningTasks tasks;
    const auto outcome = tasks.start(c.ask());
    // The box is shown asynchronously after the task starts, so the test polls instead of reading
    // it at once.
    ASSERT_TRUE(waitUntil([] { return shownQuestion() != nullptr; }));
    QMessageBox *box = shownQuestion();
    // Asserting two buttons first keeps the at(0) and at(1) calls below in range.
    ASSERT_EQ(box->buttons().size(), 2);
    switch (c.answer) {
    case Answer::first:
        box->buttons().at(0)->click();
        break;
    case Answer::second:
        box->buttons().at(1)->click();
        break;
    case Answer::escape:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    case Answer::close:
        box->close();
        break;
    }
    // The click only resolves the task once the event loop delivers it, so the outcome is awaited.
    ASSERT_TRUE(waitUntil([&] { return outcome->finished; }));
    // ok() is checked before value is dereferenced.
    ASSERT_TRUE(outcome->ok());
    EXPECT_EQ(*outcome->value, c.expected);
    // Answering must also hide the box, otherwise a later test's shownQuestion() would find this
    // one.
    EXPECT_TRUE(waitUntil([] { return shownQuestion() == nullptr; }));
}

// For the disconnect question the second button returns true; for the configuration question the
// first does; Escape and closing return false for both.
INSTANTIATE_TEST_SUITE_P(SystemAlertPresenter, SystemQuestion, testing::Values(
    QuestionCase{"disconnectKeep", disconnectQuestion, Answer::first, false},
    QuestionCase{"disconnectDisable", disconnectQuestion, Answer::second, true},
    QuestionCase{"disconnectEscape", disconnectQuestion, Answer::escape, false},
    QuestionCase{"disconnectClosed", disconnectQuestion, Answer::close, false},
    QuestionCase{"configurationOk", configurationQuestion, Answer::first, true},
    QuestionCase{"configurationCancel", configurationQuestion, Answer::second, false},
    QuestionCase{"configurationEscape", configurationQuestion, Answer::escape, false},
    QuestionCase{"configurationClosed", configurationQuestion, Answer::close, false}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {
struct LookCase
{
    const char *name;
    std::function<QCoro::Task<bool>()> ask;
    std::function<QStringList(const LocalizableTable &)> texts;  // message, informative, first, second
};

class SystemQuestionLook : public testing::TestWithParam<LookCase>
{};
} // namespace

TEST_P(SystemQuestionLook, IsAnApplicationModalWarningWithItsTextsAndTheFirstButtonAsDefault)
{
    const LookCase &c = GetParam();
    PreferredLanguagesScope arabic({u"ar"_s});  // texts are read at the call
    // The expected texts are read from the same table inside the Arabic scope, so they match
    // whatever translation the presenter picks.
    const QStringList expected = c.texts(R::string().localizable());
    RunningTasks tasks;
    const auto outcome = tasks.start(c.ask());
    ASSERT_TRUE(waitUntil([] { return shownQuestion() != nullptr; }));
    QMessageBox *box = shownQuestion();
    EXPECT_EQ(box->parentWidget(), nullptr);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->text(), expected.at(0));
    EXPECT_EQ(box->informativeText(), expected.at(1));
    ASSERT_EQ(box->buttons().size(), 2);
    EXPECT_EQ(box->buttons().at(0)->text(), expected.at(2));
    EXPECT_EQ(box->buttons().at(1)->text(), expected.at(3));
    // The first button is the default, so pressing Enter would give the first answer.
    EXPECT_EQ(box->defaultButton(), box->buttons().at(0));
    // Answering lets the task finish, so no box is left open for the next test.
    box->buttons().at(0)->click();
    EXPECT_TRUE(waitUntil([&] { return outcome->finished; }));
}

INSTANTIATE_TEST_SUITE_P(SystemAlertPresenter, SystemQuestionLook, testing::Values(
    LookCase{"disconnect", disconnectQuestion, [](const LocalizableTable &t) {
                 return QStringList{t.autoconnect_is_enabled().text(), t.disconnect_warning().text(),
                                    t.keep_autoconnect().text(), t.disable_autoconnect().text()};
             }},
    LookCase{"configuration", configurationQuestion, [](const LocalizableTable &t) {
                 return QStringList{t.attention().text(), t.autoconnect_restart_required().text(), t.ok().text(),
                                    t.cancel().text()};
             }}),
    [](const auto &info) { return std::string(info.param.name); });

// Asked over the client's windows after the appearance turned dark: the question takes the
// palette's dark colours and reads from the right in Arabic, its icon leading and its texts after it.
TEST_P(SystemQuestionLook, TakesTheClientsAppearanceAndDirection)
{
    ViewFixture client({.arabic = true});
    Palette &palette = Palette::application();
    palette.setDark(true);
    RunningTasks tasks;
    const auto outcome = tasks.start(GetParam().ask());
    ASSERT_TRUE(waitUntil([] { return shownQuestion() != nullptr; }));
    QMessageBox *box = shownQuestion();
    EXPECT_EQ(box->palette().color(QPalette::Window), palette.colors().popupBackground);
    EXPECT_EQ(box->palette().color(QPalette::WindowText), palette.colors().primaryText);
    EXPECT_TRUE(box->isRightToLeft());
    // The icon and message labels are found by the object names QMessageBox gives its internal
    // labels.
    const auto *icon = box->findChild<QLabel *>(u"qt_msgboxex_icon_label"_s);
    const auto *message = box->findChild<QLabel *>(u"qt_msgbox_label"_s);
    ASSERT_TRUE(icon && message);
    EXPECT_TRUE(PopupLook::onLeadingSide(icon, true));
    // In right-to-left layout the message sits wholly to the left of the icon.
    EXPECT_LE(message->geometry().right(), icon->geometry().left());
    // A screenshot is saved only when the environment variable names a folder.
    if (const QString folder = qEnvironmentVariable("VARNHOLD_SCREENSHOTS"); !folder.isEmpty()) {
        EXPECT_TRUE(box->grab().save(QDir(folder).filePath(u"question-%1-ar-dark.png"_s.arg(GetParam().name))));
    }
    box->buttons().at(0)->click();
    EXPECT_TRUE(waitUntil([&] { return outcome->finished; }));
}

TEST(SystemAlertPresenter, EachQuestionIsANewDialog)
{
    RunningTasks tasks;
    const auto first = tasks.start(SystemAlertPresenter::showAutoConnectDisconnectWarning());
    ASSERT_TRUE(waitUntil([] { return shownQuestion() != nullptr; }));
    // The first question is answered with the second button (true), the second question with the
    // first button (false).
    shownQuestion()->buttons().at(1)->click();
    ASSERT_TRUE(waitUntil([&] { return first->finished; }));
    const auto second = tasks.start(SystemAlertPresenter::showAutoConnectDisconnectWarning());
    ASSERT_TRUE(waitUntil([] { return shownQuestion() != nullptr; }));
    shownQuestion()->buttons().at(0)->click();  // nothing of the first answer is remembered
    ASSERT_TRUE(waitUntil([&] { return second->finished; }));
    EXPECT_TRUE(*first->value);
    EXPECT_FALSE(*second->value);
}
