/*
 * Checks how localized texts are chosen and formatted along two paths: text() follows the
 * preferred languages held by PreferredLanguages, while string() follows the language stored
 * through LocalizationManager and otherwise the bundle's own choice. Fixture bundles built in
 * place pin the matching rules of TextBundle: a regional or upper-case tag matches its language,
 * the development localization is used only when nothing matches, and a key shows as itself when
 * the chosen table lacks it. Format tests fix placeholder order, single-pass substitution and
 * ungrouped integers. Compile-time asserts fix which argument types each accessor accepts. Tests
 * that touch the stored language first redirect its settings file through StoredLanguageScope.
 */
#include <gtest/gtest.h>

#include "text/LocalizationManager.h"
#include "text/Localized.h"
#include "text/PreferredLanguages.h"
#include "text/TextBundle.h"
#include "text/TextCatalog.h"
#include "tests/support/Harness.h"
#include "tests/support/PreferredLanguagesScope.h"

namespace {
// Used both as preferred-language tags and as localization names in the fixture bundles.
const QString english = QStringLiteral("en");
const QString arabic = QStringLiteral("ar");

// Points the language manager at a private settings file.
class StoredLanguageScope
{
public:
    // Redirects the stored language to settings.ini in a temporary home, so setLanguage calls in
    // these tests never reach real settings; the destructor hands back an empty path.
    StoredLanguageScope() { LocalizationManager::setSettingsFile(m_home.file(QStringLiteral("settings.ini"))); }
    ~StoredLanguageScope() { LocalizationManager::setSettingsFile({}); }

private:
    // Constructed before the constructor body runs, so the settings path exists when it is handed
    // over, and destroyed only after the destructor has reset it.
    TempHome m_home;
};

// The table of shipped texts that most tests below read.
LocalizableTable screens()
{
    return R::string().localizable();
}
} // namespace

// One row of the ScreensPreferences suite; name becomes the test name and expectedCancel is the
// UTF-8 text the cancel key must give.
struct PreferenceCase
{
    const char *name;
    QStringList preferred;
    const char *expectedCancel;
};

class ScreensPreferences : public testing::TestWithParam<PreferenceCase> {};

TEST_P(ScreensPreferences, PickOneLocalization)
{
    PreferredLanguagesScope scope(GetParam().preferred);
    EXPECT_EQ(screens().cancel().text(), QString::fromUtf8(GetParam().expectedCancel));
}

// Traced: ar-EG matches the Arabic table by language; fr-FR matches nothing, so en-GB picks
// English; with French alone or no preference nothing matches and the English text is expected.
INSTANTIATE_TEST_SUITE_P(LocalizedText, ScreensPreferences, testing::Values(
    PreferenceCase{"arabicThenEnglish", {QStringLiteral("ar-EG"), QStringLiteral("en-US")}, "إلغاء"},
    PreferenceCase{"frenchThenEnglish", {QStringLiteral("fr-FR"), QStringLiteral("en-GB")}, "Cancel"},
    PreferenceCase{"frenchOnly", {QStringLiteral("fr-FR")}, "Cancel"},
    PreferenceCase{"noPreference", {}, "Cancel"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TextBundle, FallsBackToTheDevelopmentLocalizationOnlyWhenNothingMatches)
{
    // A development localization other than English tells the two fallbacks apart.
    const TextBundle bundle(arabic, {{english, {}}, {arabic, {}}});
    // French matches nothing and en_GB matches English by language, so the choice is English and
    // not the development localization, Arabic.
    EXPECT_EQ(bundle.preferredLocalization({QStringLiteral("fr"), QStringLiteral("en_GB")}), english);
    // With no match at all, preferredLocalization falls back to the development localization,
    // while matchingLocalization reports that no match exists.
    EXPECT_EQ(bundle.preferredLocalization({QStringLiteral("fr")}), arabic);
    EXPECT_FALSE(bundle.matchingLocalization({QStringLiteral("fr")}));
    // The upper-case tag still matches, so matching ignores case.
    EXPECT_EQ(bundle.preferredLocalization({QStringLiteral("EN")}), english);
}

TEST(LocalizedText, AKeyMissingInTheChosenTableShowsTheKey)
{
    // English has the key and the Arabic table is empty, so choosing Arabic must not borrow the
    // English value.
    const TextBundle fixture(english, {{english, {{QStringLiteral("greeting"), QStringLiteral("Hello")}}}, {arabic, {}}});
    const LocalizedText greeting("greeting", TextSource::inBundle(fixture));

    PreferredLanguagesScope arabicFirst({arabic, english});
    EXPECT_EQ(greeting.text(), QStringLiteral("greeting"));
    // The same object gives another value after the preferences change, so the text is looked up
    // on each call and not at construction.
    PreferredLanguages::instance().setLanguages({english});
    EXPECT_EQ(greeting.text(), QStringLiteral("Hello"));
    // A key that no table holds also shows as itself.
    EXPECT_EQ(LocalizedText("farewell", TextSource::inBundle(fixture)).text(), QStringLiteral("farewell"));
}

TEST(LocalizedText, FormatsTakeTheirArgumentsInOrderAndInOnePass)
{
    PreferredLanguagesScope englishOnly({english});
    // A text argument and an integer fill %1 and %2 in order.
    EXPECT_EQ(screens().paused_server_for_seconds().text(QStringLiteral("Paris"), 300),
              QStringLiteral("Paris paused for 300 seconds"));
    EXPECT_EQ(screens().hours_minutes_format().text(2, 5), QStringLiteral("2 h 5 min"));
    // A value holding a placeholder is not read again.
    EXPECT_EQ(screens().connected_to_city_country().text(QStringLiteral("%2 Springs"), QStringLiteral("Utopia")),
              QStringLiteral("Connected to %2 Springs, Utopia"));
    // const char * is taken for text arguments.
    EXPECT_EQ(screens().app_version().text("1.0.0", "42"), QStringLiteral("Version 1.0.0 (42)"));
}

// One row of the FormatText suite: a UTF-8 format, its arguments and the UTF-8 result.
struct FormatCase
{
    const char *name;
    const char *format;
    QList<TextArgument> arguments;
    const char *expected;
};

class FormatText : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatText, FillsPlaceholders)
{
    const auto &[name, format, arguments, expected] = GetParam();
    // The C locale keeps integers in plain Western digits, so the expected strings need no locale.
    EXPECT_EQ(formatText(QString::fromUtf8(format), arguments, QLocale::c()), QString::fromUtf8(expected));
}

// Traced: %2 takes the second argument; an inserted %2 stays literal; %% gives one percent sign;
// 86400 gets no separator; %3 without a value is kept as written; a surplus argument is dropped; a
// lone trailing percent stays.
INSTANTIATE_TEST_SUITE_P(LocalizedText, FormatText, testing::Values(
    FormatCase{"reordered", "%2 before %1", {QStringLiteral("a"), QStringLiteral("b")}, "b before a"},
    FormatCase{"valueWithPlaceholder", "%1 and %2", {QStringLiteral("%2"), QStringLiteral("x")}, "%2 and x"},
    FormatCase{"doubledPercent", "100%% of %1", {qint64(3)}, "100% of 3"},
    FormatCase{"largeInteger", "%1", {qint64(86400)}, "86400"},
    FormatCase{"placeholderWithoutValue", "%1 %3", {QStringLiteral("a")}, "a %3"},
    FormatCase{"extraValueLeftOut", "only %1", {QStringLiteral("a"), QStringLiteral("b")}, "only a"},
    FormatCase{"trailingPercent", "50%", {}, "50%"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LocalizedText, IntegersFollowTheFormattingLocale)
{
    PreferredLanguagesScope englishOnly({english});
    const QLocale arabicLocale(QStringLiteral("ar_SA"));
    // The integer is written in the locale's own digits, as QLocale::toString gives them.
    EXPECT_EQ(screens().step().text(arabicLocale, 3), QStringLiteral("Step %1").arg(arabicLocale.toString(3)));
    EXPECT_EQ(screens().step().text(QLocale::c(), 3), QStringLiteral("Step 3"));
    // never grouped, whatever the locale's habit
    for (const char *name : {"en_US", "de_DE", "ar_SA"}) {
        const QLocale locale{QString::fromLatin1(name)};
        // The expected digits are the locale's own rendering with its group separator removed; for
        // en_US, 86,400 becomes 86400.
        const QString digits = locale.toString(86400).remove(locale.groupSeparator());
        EXPECT_EQ(screens().step().text(locale, 86400), QStringLiteral("Step %1").arg(digits)) << name;
    }
}

// The accessors accept exactly their table's argument kinds.
template <typename Resource, typename... Values>
concept FormatsWith = requires(Resource resource, Values... values) { resource.text(values...); };

using PausedFormat = decltype(screens().paused_server_for_seconds());
using HoursFormat = decltype(screens().hours_minutes_format());
using ConnectingFormat = decltype(screens().connecting_to());
// A table key with a text and an integer argument yields a format typed QString then qint64.
static_assert(std::is_same_v<PausedFormat, LocalizedFormat<QString, qint64>>);
static_assert(std::is_same_v<HoursFormat, LocalizedFormat<qint64, qint64>>);
static_assert(std::is_same_v<decltype(screens().cancel()), LocalizedText>);
static_assert(std::is_same_v<decltype(screens().default_()), LocalizedText>);
// int widens to the qint64 argument.
static_assert(FormatsWith<PausedFormat, QString, int>);
static_assert(FormatsWith<PausedFormat, const char *, qint64>);
// Arguments in the wrong order, too few, or of type double or bool are refused at compile time,
// even where the language would convert them.
static_assert(!FormatsWith<PausedFormat, int, QString>);
static_assert(!FormatsWith<PausedFormat, QString>);
static_assert(!FormatsWith<PausedFormat, QString, double>);
static_assert(!FormatsWith<PausedFormat, QString, bool>);
static_assert(FormatsWith<HoursFormat, int, long>);
static_assert(!FormatsWith<HoursFormat, QString, int>);
// connecting_to takes exactly one text argument.
static_assert(FormatsWith<ConnectingFormat, QString>);
static_assert(!FormatsWith<ConnectingFormat, int>);
static_assert(!FormatsWith<ConnectingFormat, QString, QString>);

TEST(LanguageAwarePath, FollowsTheStoredLanguageWhileTheScreensDoNot)
{
    StoredLanguageScope stored;
    PreferredLanguagesScope englishOnly({english});
    // With no stored language set yet, the language-aware path gives the English value.
    EXPECT_EQ(screens().cancel().string(), QStringLiteral("Cancel"));

    LocalizationManager::setLanguage(LocalizationManager::Language::arabic);
    // After the stored language changes, string() switches to Arabic while text() still follows
    // the English preference.
    EXPECT_EQ(screens().cancel().string(), QStringLiteral("إلغاء"));
    EXPECT_EQ(screens().cancel().text(), QStringLiteral("Cancel"));
    // Formatted without a locale: Western digits whatever the language.
    EXPECT_EQ(screens().minutes_format().string(25), QStringLiteral("25 د"));
}

TEST(LanguageAwarePath, UsesTheBundlesOwnChoiceWhenItLacksTheStoredLanguage)
{
    StoredLanguageScope stored;
    LocalizationManager::setLanguage(LocalizationManager::Language::arabic);
    PreferredLanguagesScope englishOnly({english});
    const TextBundle englishOnlyBundle(english, {{english, {{QStringLiteral("cancel"), QStringLiteral("Stop")}}}});
    // The stored language is Arabic but the bundle has only English, so string() takes the
    // bundle's own choice; a key missing there shows as itself.
    EXPECT_EQ(LocalizedText("cancel", TextSource::inBundle(englishOnlyBundle)).string(), QStringLiteral("Stop"));
    EXPECT_EQ(LocalizedText("missing", TextSource::inBundle(englishOnlyBundle)).string(), QStringLiteral("missing"));
}

TEST(TextCatalog, BindsSectionsToPreferencesOrLocales)
{
    StoredLanguageScope stored;
    PreferredLanguagesScope englishOnly({english});
    const TextCatalog &catalog = R::catalog();

    // Binding a preference list gives a bundleWithLocale source whose locale is that language, and
    // its text is Arabic although the preferences say English.
    const LocalizedText arabicCancel = catalog.string(QStringList{QStringLiteral("ar-EG")}).localizable().cancel();
    EXPECT_EQ(arabicCancel.source.kind, TextSource::Kind::bundleWithLocale);
    EXPECT_EQ(arabicCancel.source.locale.language(), QLocale::Arabic);
    EXPECT_EQ(arabicCancel.text(), QStringLiteral("إلغاء"));

    // No localization matches: the key is the text on the screens' path, the stored language's
    // text on the language-aware path.
    const LocalizedText unmatched = catalog.string().localizable({QStringLiteral("fr")}).cancel();
    // French matches no localization, so the bound source falls to kind none rather than a bundle.
    EXPECT_EQ(unmatched.source.kind, TextSource::Kind::none);
    EXPECT_EQ(unmatched.text(), QStringLiteral("cancel"));
    EXPECT_EQ(unmatched.string(), QStringLiteral("Cancel"));

    // Binding a locale alone sets the formatting locale but leaves the text to the preferred
    // languages, hence English.
    const LocalizedText withLocale = catalog.string(QLocale(QStringLiteral("ar_SA"))).localizable().cancel();
    EXPECT_EQ(withLocale.source.kind, TextSource::Kind::bundleWithLocale);
    EXPECT_EQ(withLocale.text(), QStringLiteral("Cancel"));

    EXPECT_EQ(R::string().localizable().cancel().source.kind, TextSource::Kind::bundle);
    // Both calls return the same object.
    EXPECT_EQ(&R::catalog(), &catalog);
}

TEST(LocalizedString, TheCoreLookupReadsTheTablesOnTheScreensPath)
{
    PreferredLanguagesScope arabicFirst({arabic, english});
    // localizedString reads the tables by key on the preference path, taking its arguments as
    // QVariant values.
    EXPECT_EQ(localizedString(QStringLiteral("fastest_server")), QStringLiteral("أسرع خادم"));
    // The argument holding %1 is inserted as it is and not read again.
    EXPECT_EQ(localizedString(QStringLiteral("connected_to"), {QStringLiteral("%1 Bay")}), QStringLiteral("متصل بـ %1 Bay"));

    PreferredLanguages::instance().setLanguages({english});
    EXPECT_EQ(localizedString(QStringLiteral("count_cities"), {QVariant::fromValue(qint64(3))}), QStringLiteral("3 cities"));
    EXPECT_EQ(localizedString(QStringLiteral("paused_server_for_seconds"), {QStringLiteral("Oslo"), 900}),
              QStringLiteral("Oslo paused for 900 seconds"));
    // An unknown key comes back as the key.
    EXPECT_EQ(localizedString(QStringLiteral("no_such_key")), QStringLiteral("no_such_key"));
}
