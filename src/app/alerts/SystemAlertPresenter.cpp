/*
 * Each auto-connect question is packed into a Question and awaited through ask. ask shows a
 * parentless, application-modal warning box with two action buttons and resumes when the box
 * finishes. The answer is true only when the button marked as yes was clicked, and secondIsYes
 * decides which button that is.
 */
#include "app/alerts/SystemAlertPresenter.h"

#include <QMessageBox>
#include <QPushButton>
#include <memory>
#include <qcorosignal.h>

#include "text/TextCatalog.h"

namespace {
struct Question
{
    QString message;
    QString informative;
    QString firstButton;
    QString secondButton;
    // Marks which button means yes; the other button is the default-no and the escape button.
    bool secondIsYes;
};

QCoro::Task<bool> ask(Question question)
{
    // no parent: the main window may be hidden while the popover asks
    auto box = std::make_unique<QMessageBox>();
    box->setIcon(QMessageBox::Warning);
    box->setWindowModality(Qt::ApplicationModal);
    box->setText(question.message);
    box->setInformativeText(question.informative);
    // action roles keep the given order on every platform style
    QPushButton *first = box->addButton(question.firstButton, QMessageBox::ActionRole);
    QPushButton *second = box->addButton(question.secondButton, QMessageBox::ActionRole);
    box->setDefaultButton(first);
    // Escape and closing the dialog choose the button that answers no
    box->setEscapeButton(question.secondIsYes ? first : second);
    box->show();
    // The box is held by the coroutine frame, so it survives the wait and is destroyed when the
    // task ends.
    co_await qCoro(box.get(), &QMessageBox::finished);
    // A null clickedButton never equals the yes button, so any other ending answers false.
    const bool yes = box->clickedButton() == (question.secondIsYes ? second : first);
    co_return yes;
}
} // namespace

QCoro::Task<bool> SystemAlertPresenter::showAutoConnectDisconnectWarning()
{
    const LocalizableTable texts = R::string().localizable();
    Question question{texts.autoconnect_is_enabled().text(), texts.disconnect_warning().text(),
                      texts.keep_autoconnect().text(), texts.disable_autoconnect().text(), true};
    const bool answer = co_await ask(std::move(question));
    co_return answer;
}

QCoro::Task<bool> SystemAlertPresenter::showAutoConnectConfigurationChangeWarning()
{
    const LocalizableTable texts = R::string().localizable();
    Question question{texts.attention().text(), texts.autoconnect_restart_required().text(), texts.ok().text(),
                      texts.cancel().text(), false};
    const bool answer = co_await ask(std::move(question));
    co_return answer;
}
