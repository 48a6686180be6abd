/*
 * Checks that dropMainWindowFocus clears active focus in the window named with MainWindowRule's
 * identifier, including the enclosing focus scope, and leaves other windows' focus alone.
 * FocusedWindow builds a shown, activated window with a field inside a focus scope. Each test then
 * waits for the field to gain focus before calling the function.
 */
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include "app/scenes/settings/picker/MainWindowFocus.h"
#include "app/window/MainWindowRule.h"
#include "tests/support/Harness.h"

namespace {
// A shown window with a field inside a focus scope holding the focus.
struct FocusedWindow
{
    explicit FocusedWindow(const QString &name)
    {
        window.setObjectName(name);
        scope.setParentItem(window.contentItem());
        // Because scope is a focus scope, giving focus to field also makes scope active, and the
        // first test checks that both are cleared.
        scope.setFlag(QQuickItem::ItemIsFocusScope);
        field.setParentItem(&scope);
        window.show();
        window.requestActivate();
        field.forceActiveFocus();
    }

    QQuickWindow window;
    QQuickItem scope;
    QQuickItem field;
};
} // namespace

TEST(MainWindowFocus, TheMainWindowIsLeftWithoutAFocusedItem)
{
    FocusedWindow main(MainWindowRule::kIdentifier);
    // Activation and focus arrive asynchronously, so the test waits for them first; otherwise the
    // later negative checks could pass without anything being dropped.
    ASSERT_TRUE(waitUntil([&] { return main.field.hasActiveFocus(); }));
    dropMainWindowFocus();
    EXPECT_FALSE(main.field.hasActiveFocus());
    EXPECT_FALSE(main.scope.hasActiveFocus());
}

TEST(MainWindowFocus, OtherWindowsKeepTheirs)
{
    FocusedWindow other(QStringLiteral("popover"));
    ASSERT_TRUE(waitUntil([&] { return other.field.hasActiveFocus(); }));
    dropMainWindowFocus();
    EXPECT_TRUE(other.field.hasActiveFocus());
}
