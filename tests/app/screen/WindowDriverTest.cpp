#include <QQuickItem>
#include <gtest/gtest.h>

#include "app/screen/ScreenLoader.h"
#include "tests/support/Harness.h"
#include "tests/support/view/ViewFixture.h"
#include "tests/support/view/WindowDriver.h"

using namespace Qt::StringLiterals;

// Rows a list let go keep their names in the item tree until reused; the driver must find the row
// the window shows, where it shows it, not a pooled one at its old place.
TEST(WindowDriver, FindsTheShownRowNotOneTheListPooled)
{
    ViewFixture fixture;
    QQuickItem *list = fixture.show(fixture.loader().load(u"qrc:/testviews/screen/views/ReusedRows.qml"_s, ViewProperties()));
    ASSERT_NE(list, nullptr);
    const WindowDriver driver(fixture.window());
    ASSERT_TRUE(driver.shows(u"row-a"_s));

    list->setProperty("narrowed", true);
    // once the list has laid out its one row
    ASSERT_TRUE(waitUntil([&] { return list->property("contentHeight").toDouble() == 40; }));

    EXPECT_FALSE(driver.shows(u"row-a"_s));
    EXPECT_EQ(driver.namesStartingWith(u"row-"_s), QStringList{u"row-c"_s});
    QQuickItem *row = fixture.item(u"row-c"_s);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->mapToScene(QPointF()).y(), list->mapToScene(QPointF()).y());
}
