/*
 * Loads the sample screen from QML into an offscreen ScreenWindow and drives it through its view
 * model. The tests check that every presentation opens and closes in the real object tree, that
 * sheets and the alert are created on first use and then reused, and that English and
 * right-to-left Arabic renders can be saved as screenshots. SampleScreenTest builds a fresh
 * engine, flow and window for each test. load must run before any helper, since popup, opened and
 * the tests use the host and stack it finds. Waits go through waitUntil because popups open and
 * close asynchronously.
 */
#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "app/screen/ScreenWindow.h"
#include "router/modifier/RouterAlertModifier.h"
#include "router/modifier/RouterHost.h"
#include "router/modifier/RouterSheetModifier.h"
#include "router/modifier/RouterWebLinkModifier.h"
#include "router/navigation/IOSNavigationController.h"
#include "router/navigation/RouterNavigationStack.h"
#include "SampleScreen.h"
#include "tests/support/doubles/FakeUrlOpener.h"
#include "tests/support/FindItem.h"
#include "tests/support/Harness.h"

// Registers the statically linked router QML plugin so that the sample QML can import its module.
Q_IMPORT_QML_PLUGIN(RouterModifierPlugin)

using namespace Qt::StringLiterals;

namespace {
// The destination is stored as an int so that it matches the int that SampleViewModel::show takes.
QVariantMap action(const QString &label, SampleDestination destination)
{
    return {{u"label"_s, label}, {u"destination"_s, int(destination)}};
}

// SampleRouter reads the five title keys and close from this map, and SampleViewModel reads the
// alert keys and ok.
QVariantMap englishTexts()
{
    return {{u"title"_s, u"Sample screen"_s},
            {u"subtitle"_s, u"Every way the router presents a screen."_s},
            {u"actions"_s, QVariantList{action(u"Show a sheet"_s, SampleDestination::details),
                                        action(u"Show a full-screen cover"_s, SampleDestination::cover),
                                        action(u"Go to a destination"_s, SampleDestination::destination),
                                        action(u"Follow a navigation link"_s, SampleDestination::link),
                                        action(u"Push a screen"_s, SampleDestination::pushed)}},
            {u"showAlert"_s, u"Show an alert"_s},
            {u"openHelp"_s, u"Open help"_s},
            {u"emptyFlow"_s, u"No pushed screens"_s},
            {u"detailsTitle"_s, u"Details"_s},
            {u"coverTitle"_s, u"Full-screen cover"_s},
            {u"destinationTitle"_s, u"Destination"_s},
            {u"linkTitle"_s, u"Linked screen"_s},
            {u"pushedTitle"_s, u"Pushed screen"_s},
            {u"close"_s, u"Close"_s},
            {u"alertTitle"_s, u"Connection failed"_s},
            {u"alertMessage"_s, u"The server did not answer. Try another location."_s},
            {u"ok"_s, u"OK"_s}};
}

// Uses the same keys as englishTexts, with right-to-left texts for the mirrored screenshot.
QVariantMap arabicTexts()
{
    return {{u"title"_s, u"شاشة تجريبية"_s},
            {u"subtitle"_s, u"كل طرق العرض التي يقدّمها الموجّه."_s},
            {u"actions"_s, QVariantList{action(u"عرض ورقة"_s, SampleDestination::details),
                                        action(u"عرض غطاء كامل"_s, SampleDestination::cover),
                                        action(u"الانتقال إلى وجهة"_s, SampleDestination::destination),
                                        action(u"اتباع رابط تنقّل"_s, SampleDestination::link),
                                        action(u"دفع شاشة"_s, SampleDestination::pushed)}},
            {u"showAlert"_s, u"إظهار تنبيه"_s},
            {u"openHelp"_s, u"فتح المساعدة"_s},
            {u"emptyFlow"_s, u"لا توجد شاشات مدفوعة"_s},
            {u"detailsTitle"_s, u"التفاصيل"_s},
            {u"coverTitle"_s, u"غطاء كامل"_s},
            {u"destinationTitle"_s, u"الوجهة"_s},
            {u"linkTitle"_s, u"الشاشة المرتبطة"_s},
            {u"pushedTitle"_s, u"شاشة مدفوعة"_s},
            {u"close"_s, u"إغلاق"_s},
            {u"alertTitle"_s, u"فشل الاتصال"_s},
            {u"alertMessage"_s, u"لم يستجب الخادم. جرّب موقعًا آخر."_s},
            {u"ok"_s, u"حسنًا"_s}};
}

class SampleScreenTest : public testing::Test
{
protected:
    void SetUp() override
    {
        engine.addImportPath(u"qrc:/"_s);  // where QML modules of this Qt version live
        // The fake opener stays installed for the whole test and is removed in TearDown, since the
        // setting is static.
        RouterWebLinkModifier::setUrlOpener(&opener);
    }
    void TearDown() override { RouterWebLinkModifier::setUrlOpener(nullptr); }

    void load(const QVariantMap &texts, bool rightToLeft)
    {
        // One events value is copied into both the view model and the router, so every button
        // press reaches the router's host.
        SampleEvents events;
        viewModel = std::make_unique<SampleViewModel>(events, texts);
        router = new SampleRouter(events, engine, texts);
        QQmlComponent component(&engine, QUrl(u"qrc:/sample/SampleScreen.qml"_s));
        // A failed ASSERT in a void helper returns only from load; the calling test keeps running
        // unless it checks for a fatal failure.
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        // The explicit template argument stores the router as a RouterModifierProtocol pointer
        // rather than a SampleRouter pointer.
        auto *root = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{u"viewModel"_s, QVariant::fromValue(viewModel.get())},
             {u"router"_s, QVariant::fromValue<RouterModifierProtocol *>(router)},
             {u"flow"_s, QVariant::fromValue(&flow)},
             {u"texts"_s, texts}}));
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        window.setMirrored(rightToLeft);
        window.show(root);
        // The root item is the navigation stack, and the host is found inside it by object name.
        stack = qobject_cast<RouterNavigationStack *>(root);
        host = root->findChild<RouterHost *>(u"sampleScreen"_s);
        ASSERT_NE(host, nullptr);
    }

    // Popups are looked up as children of the host, so a popup that was never made returns
    // nullptr.
    QObject *popup(const QString &name) const { return host->findChild<QObject *>(name); }
    QString detailTitle(RouterScreenModifier *presenter) const
    {
        const auto views = presenter->screenContent()->childItems();
        // Empty when no view is shown.
        return views.isEmpty() ? QString() : views.at(0)->property("title").toString();
    }
    void closeDetail(QQuickItem *detailView)
    {
        auto *button = detailView->findChild<QObject *>(u"closeButton"_s);
        ASSERT_NE(button, nullptr);
        // Emits the button's clicked signal directly instead of simulating a touch.
        QMetaObject::invokeMethod(button, "clicked");
    }
    // The popup named `name` is up, its opening done.
    QObject *opened(const QString &name) const
    {
        // Returns whatever was last found even on timeout, so callers still assert on null; a
        // popup that exists but never opens fails only the EXPECT.
        QObject *found = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            found = popup(name);
            return found && found->property("opened").toBool();
        })) << name.toStdString();
        return found;
    }

    QQmlEngine engine;
    FakeUrlOpener opener;
    IOSNavigationController flow{20, 15};
    ScreenWindow window;
    std::unique_ptr<SampleViewModel> viewModel;
    SampleRouter *router = nullptr;  // owned by the host
    RouterNavigationStack *stack = nullptr;
    RouterHost *host = nullptr;
};

QString screenshotPath(const QString &name)
{
    // Screenshots go to a directory fixed at build time.
    return QDir(QStringLiteral(VARNHOLD_SCREENSHOT_DIR)).filePath(name);
}
} // namespace

TEST_F(SampleScreenTest, EveryPresentationShowsAndClosesInTheObjectTree)
{
    load(englishTexts(), false);
    // The destination and link types are real, so all eight presenters are attached.
    EXPECT_EQ(host->presenters().size(), 8);

    for (const auto &[destination, sheetName] : {std::pair{SampleDestination::details, "sheetModifierSheet"},
                                                std::pair{SampleDestination::cover, "fullScreenCoverModifierSheet"}}) {
        viewModel->show(int(destination));
        QObject *sheet = opened(QLatin1String(sheetName));
        ASSERT_NE(sheet, nullptr);
        // The popup's modifier property leads back to the presenter that shows it.
        auto *presenter = qobject_cast<RouterScreenModifier *>(sheet->property("modifier").value<QObject *>());
        ASSERT_NE(presenter, nullptr);
        // The sheet closes through the detail's own close button, which dismisses over the detail
        // channel; the cover closes its popup directly, as a user would.
        if (destination == SampleDestination::details)
            closeDetail(presenter->screenContent()->childItems().value(0));
        else
            QMetaObject::invokeMethod(sheet, "close");  // the user closed it
        EXPECT_TRUE(waitUntil([&] { return !sheet->property("visible").toBool(); })) << sheetName;
        EXPECT_FALSE(presenter->isPresented());
        // Either way of closing ends in one onScreenDismiss for that destination.
        EXPECT_EQ(router->dismissed.constLast(), destination);
    }

    for (const auto destination : {SampleDestination::destination, SampleDestination::link}) {
        viewModel->show(int(destination));
        ASSERT_TRUE(waitUntil([&] { return stack->depth() == 1; }));
        RouterScreenModifier *presenter = destination == SampleDestination::destination
                                              ? host->navigationDestinationModifier()
                                              : host->navigationLinkModifier();
        // While a destination is on the stack the screen itself is hidden, and it becomes visible
        // again after the destination closes.
        EXPECT_FALSE(host->isVisible());  // the destination covers the screen
        EXPECT_EQ(detailTitle(presenter), destination == SampleDestination::destination ? u"Destination"_s
                                                                                         : u"Linked screen"_s);
        closeDetail(presenter->screenContent()->childItems().value(0));
        EXPECT_TRUE(waitUntil([&] { return stack->depth() == 0; }));
        EXPECT_TRUE(host->isVisible());
        EXPECT_EQ(router->dismissed.constLast(), destination);
    }

    viewModel->show(int(SampleDestination::pushed));
    ASSERT_TRUE(waitUntil([&] { return flow.stack().size() == 1; }));
    // The pushed view is parented under the host's flowArea item.
    EXPECT_EQ(flow.topView()->parentItem(), host->findChild<QQuickItem *>(u"flowArea"_s));

    viewModel->showAlert();
    QObject *alert = opened(u"routerAlert"_s);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->property("title").toString(), u"Connection failed"_s);
    // The alert's buttons live in its contentItem and are found by object name.
    QQuickItem *ok = findItem(alert->property("contentItem").value<QQuickItem *>(), u"routerAlertButton"_s);
    ASSERT_NE(ok, nullptr);
    QMetaObject::invokeMethod(ok, "clicked");
    // Closing happens inside the click, so no wait is needed.
    EXPECT_FALSE(host->alertModifier()->isPresented());

    viewModel->openHelp();
    // The link event goes through the main loop, so the test waits for the opener to be called.
    ASSERT_TRUE(waitUntil([&] { return !opener.opened.isEmpty(); }));
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl(u"https://help.varnhold.example/"_s)});
}

namespace {
// Selects which popup a FirstPresentation case drives.
enum class Presenter { sheet, cover, alert };

struct FirstPresentationCase
{
    const char *name;
    Presenter presenter;
    const char *popup;
};

class FirstPresentation : public SampleScreenTest, public testing::WithParamInterface<FirstPresentationCase>
{
protected:
    void present(Presenter presenter)
    {
        switch (presenter) {
        case Presenter::sheet:
            viewModel->show(int(SampleDestination::details));
            break;
        case Presenter::cover:
            viewModel->show(int(SampleDestination::cover));
            break;
        case Presenter::alert:
            viewModel->showAlert();
            break;
        }
    }
    // Closes through setPresented(false), as if the user had dismissed the popup.
    void dismiss(Presenter presenter)
    {
        switch (presenter) {
        case Presenter::sheet:
            host->sheetModifier()->setPresented(false);
            break;
        case Presenter::cover:
            host->fullScreenCoverModifier()->setPresented(false);
            break;
        case Presenter::alert:
            host->alertModifier()->setPresented(false);
            break;
        }
    }
};
} // namespace

// The sheets and the alert are not made with the screen: the first presentation makes each and
// opens it, and it stays for the next one.
TEST_P(FirstPresentation, MakesThePopupOpenAndKeepsIt)
{
    const auto &[name, presenter, popupName] = GetParam();
    load(englishTexts(), false);
    // Before the first presentation the popup does not exist yet.
    EXPECT_EQ(popup(QLatin1String(popupName)), nullptr);

    present(presenter);
    QObject *shown = opened(QLatin1String(popupName));
    ASSERT_NE(shown, nullptr);
    dismiss(presenter);
    EXPECT_TRUE(waitUntil([&] { return !shown->property("visible").toBool(); }));
    // After closing, the same popup object stays in the tree.
    EXPECT_EQ(popup(QLatin1String(popupName)), shown);

    present(presenter);
    // The second presentation reopens that same object instead of making a new one.
    EXPECT_EQ(opened(QLatin1String(popupName)), shown);
}

INSTANTIATE_TEST_SUITE_P(SampleScreen, FirstPresentation, testing::Values(
    FirstPresentationCase{"sheet", Presenter::sheet, "sheetModifierSheet"},
    FirstPresentationCase{"cover", Presenter::cover, "fullScreenCoverModifierSheet"},
    FirstPresentationCase{"alert", Presenter::alert, "routerAlert"}),
    [](const auto &info) { return std::string(info.param.name); });

class SampleScreenshots : public SampleScreenTest, public testing::WithParamInterface<bool>
{};

TEST_P(SampleScreenshots, RenderInEnglishAndMirroredInArabic)
{
    const bool arabic = GetParam();
    const QString language = arabic ? u"ar"_s : u"en"_s;
    load(arabic ? arabicTexts() : englishTexts(), arabic);

    auto *title = host->findChild<QQuickItem *>(u"sampleTitle"_s);
    ASSERT_NE(title, nullptr);
    // In the mirrored layout the title sits in the right half of the window; in English it sits in
    // the left half.
    const qreal titleX = title->mapToScene({0, 0}).x();
    EXPECT_EQ(titleX > window.window().width() / 2.0, arabic) << titleX;

    // The push and the sheet are sent in the same turn, so both are up when the screenshot is
    // taken.
    viewModel->show(int(SampleDestination::pushed));
    viewModel->show(int(SampleDestination::details));
    ASSERT_TRUE(waitUntil([&] { return flow.stack().size() == 1; }));
    ASSERT_NE(opened(u"sheetModifierSheet"_s), nullptr);
    EXPECT_TRUE(ScreenWindow::save(window.window(), screenshotPath(u"sample-sheet-%1.png"_s.arg(language))));

    host->sheetModifier()->setPresented(false);
    viewModel->showAlert();
    ASSERT_NE(opened(u"routerAlert"_s), nullptr);
    const QImage alert = ScreenWindow::grab(window.window());
    ASSERT_FALSE(alert.isNull());
    // grab returns physical pixels, so the image size is the window size scaled by the device
    // pixel ratio.
    EXPECT_EQ(alert.size(), window.window().size() * window.window().devicePixelRatio());
    EXPECT_TRUE(alert.save(screenshotPath(u"sample-alert-%1.png"_s.arg(language))));
}

// Names the two instances english and arabic.
INSTANTIATE_TEST_SUITE_P(SampleScreen, SampleScreenshots, testing::Values(false, true),
                         [](const auto &info) { return info.param ? "arabic" : "english"; });
