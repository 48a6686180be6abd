/*
 * Checks that Appcast::parse turns an RSS feed into AppcastItems. Each parameterized case puts one
 * item into the same channel with feedWith, then expects either exactly that item or an empty
 * list. Most expectations start from `complete` and pass through with(), which changes one field,
 * so each case differs from it only where its name says. Two further tests check that items keep
 * the feed's order past unknown elements, and that text which is no feed throws AppcastError.
 */
#include <gtest/gtest.h>

#include "platform/update/Appcast.h"
#include "tests/support/QtPrinters.h"

namespace {
// Only the items change between cases. The channel and its namespace declaration stay fixed, so a
// prefixed element resolves only when the item uses the declared prefix.
QByteArray feedWith(const QByteArray &items)
{
    return R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:varnhold="https://varnhold.com/xml/appcast"><channel><title>Varnhold</title>)"
        + items + "</channel></rss>";
}

struct ItemCase
{
    const char *name;
    QByteArray item;
    std::optional<AppcastItem> expected;  // none: left out
};

class ParseItem : public testing::TestWithParam<ItemCase>
{};

TEST_P(ParseItem, ReadsOrLeavesOut)
{
    const auto &[name, item, expected] = GetParam();
    const QList<AppcastItem> items = Appcast::parse(feedWith(item));
    // A left-out item gives an empty list, not an exception, because the feed around it is still
    // valid.
    if (!expected) {
        EXPECT_TRUE(items.isEmpty());
        return;
    }
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first(), *expected);
}

// The spaces around the version element's text in the complete case do not reach this version
// field.
const AppcastItem complete{.version = QStringLiteral("57"),
                           .displayVersion = QStringLiteral("2.3"),
                           .itemDescription = QStringLiteral("Faster connections."),
                           .fileURL = QUrl(QStringLiteral("https://downloads.varnhold.com/Varnhold-57.bin")),
                           .contentLength = 15728640,
                           .signature = QByteArray("sig")};

// Copies `complete` and applies one change, so a case states only how it differs.
AppcastItem with(std::function<void(AppcastItem &)> change)
{
    AppcastItem item = complete;
    change(item);
    return item;
}

// An item is left out when it has no version in the feed's namespace, or when its file address is
// not https with a host. A missing displayVersion takes the version, and a length such as -1
// becomes 0.
INSTANTIATE_TEST_SUITE_P(Appcast, ParseItem, testing::Values(
    ItemCase{"complete", R"(<item><title>Version 2.3</title><varnhold:version> 57 </varnhold:version>
        <varnhold:displayVersion>2.3</varnhold:displayVersion><description>Faster connections.</description>
        <enclosure url="https://downloads.varnhold.com/Varnhold-57.bin" length="15728640"
                   type="application/octet-stream" varnhold:signature="c2ln"/></item>)", complete},
    ItemCase{"versionStandsForTheDisplayVersion", R"(<item><varnhold:version>57</varnhold:version>
        <description>Faster connections.</description>
        <enclosure url="https://downloads.varnhold.com/Varnhold-57.bin" length="15728640" varnhold:signature="c2ln"/></item>)",
        with([](AppcastItem &item) { item.displayVersion = QStringLiteral("57"); })},
    ItemCase{"lengthThatIsNoByteCountDeclaresNone", R"(<item><varnhold:version>57</varnhold:version>
        <varnhold:displayVersion>2.3</varnhold:displayVersion><description>Faster connections.</description>
        <enclosure url="https://downloads.varnhold.com/Varnhold-57.bin" length="-1" varnhold:signature="c2ln"/></item>)",
        with([](AppcastItem &item) { item.contentLength = 0; })},
    ItemCase{"withoutFileNorDescription", R"(<item><varnhold:version>57</varnhold:version>
        <varnhold:displayVersion>2.3</varnhold:displayVersion></item>)",
        AppcastItem{.version = QStringLiteral("57"), .displayVersion = QStringLiteral("2.3")}},
    ItemCase{"withoutVersion", R"(<item><varnhold:displayVersion>2.3</varnhold:displayVersion>
        <enclosure url="https://downloads.varnhold.com/Varnhold-57.bin" length="10"/></item>)", std::nullopt},
    ItemCase{"versionOutsideOurNamespace", R"(<item><version>57</version></item>)", std::nullopt},
    ItemCase{"plainHttpFile", R"(<item><varnhold:version>57</varnhold:version>
        <enclosure url="http://downloads.varnhold.com/Varnhold-57.bin" length="10"/></item>)", std::nullopt},
    ItemCase{"fileAddressWithoutHost", R"(<item><varnhold:version>57</varnhold:version>
        <enclosure url="https:///Varnhold-57.bin" length="10"/></item>)", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// The channel's link and an item's pubDate are passed over without rejecting the feed, and
// versions 3 and 5 come out in document order.
TEST(Appcast, KeepsTheFeedsOrderAndSkipsWhatItDoesNotKnow)
{
    const QList<AppcastItem> items = Appcast::parse(feedWith(R"(<link>https://varnhold.com</link>
        <item><varnhold:version>3</varnhold:version><pubDate>today</pubDate></item>
        <item><varnhold:version>5</varnhold:version></item>)"));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0).version, QStringLiteral("3"));
    EXPECT_EQ(items.at(1).version, QStringLiteral("5"));
}

TEST(Appcast, RefusesWhatIsNoFeed)
{
    // Truncated XML, an unclosed element, an HTML page, JSON and empty input must each throw; the
    // text is printed so a failure shows which one.
    for (const QByteArray &text : {QByteArray("<rss><channel><item><varnhold:version>"),
                                   feedWith("<item><version>3</item>"), QByteArray("<html><body/></html>"),
                                   QByteArray("{\"version\": 3}"), QByteArray()}) {
        EXPECT_THROW(Appcast::parse(text), AppcastError) << text.toStdString();
    }
}
} // namespace
