/*
 * Checks that AlertErrorType builds its message from the preferred language at the moment
 * message() is called, and how its cases compare. Each keyed case reads its text once under an
 * English scope, which ends at its brace, and then under an Arabic scope, from the same value.
 * Custom errors return their text unchanged, and a default-constructed value is of the custom
 * kind. Equality depends on the case and, for custom values, on the text, so a custom value never
 * equals a keyed one even when the two messages match.
 */
#include <gtest/gtest.h>

#include "app/alerts/AlertErrorType.h"
#include "tests/support/PreferredLanguagesScope.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::StringLiterals;

namespace {
// One keyed case with the exact text expected in each language; name also becomes the generated
// test's suffix.
struct KeyedCase
{
    const char *name;
    AlertErrorType error;
    QString english;
    QString arabic;
};

class KeyedAlertError : public testing::TestWithParam<KeyedCase>
{};
} // namespace

TEST_P(KeyedAlertError, ReadsItsTextInTheLanguageOfTheMomentOfReading)
{
    const KeyedCase &c = GetParam();
    {
        // The braces end this scope before the Arabic one begins, so the two preferences are never
        // in force together.
        PreferredLanguagesScope english({u"en"_s});
        EXPECT_EQ(c.error.message(), c.english);
    }
    PreferredLanguagesScope arabic({u"ar"_s});
    EXPECT_EQ(c.error.message(), c.arabic);  // the same value reads the new language: nothing is cached
}

// The final lambda turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(AlertErrorType, KeyedAlertError, testing::Values(
    KeyedCase{"reportAProblem", AlertErrorType::reportAProblem(), u"We couldn't send your report. Please try again."_s,
              u"تعذّر إرسال بلاغك. يُرجى المحاولة مجددًا."_s},
    KeyedCase{"suggestNewFeature", AlertErrorType::suggestNewFeature(),
              u"We couldn't send your suggestion. Please try again."_s, u"تعذّر إرسال اقتراحك. يُرجى المحاولة مجددًا."_s},
    KeyedCase{"deleteAccount", AlertErrorType::deleteAccount(), u"We couldn't delete your account. Please try again."_s,
              u"تعذّر حذف حسابك. يُرجى المحاولة مجددًا."_s}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AlertErrorType, ACustomMessageIsShownUnchangedEvenWhenEmpty)
{
    EXPECT_EQ(AlertErrorType::custom(u"Device limit reached: 5 of 5"_s).message(), u"Device limit reached: 5 of 5"_s);
    // An empty custom text gives an empty message, with no fallback text put in its place.
    EXPECT_EQ(AlertErrorType::custom({}).message(), QString());
    EXPECT_EQ(AlertErrorType().kind(), AlertErrorType::Kind::custom);
}

TEST(AlertErrorType, EqualsTheSameCaseAndForCustomTheSameText)
{
    EXPECT_EQ(AlertErrorType::custom(u"a"_s), AlertErrorType::custom(u"a"_s));
    EXPECT_NE(AlertErrorType::custom(u"a"_s), AlertErrorType::custom(u"b"_s));
    EXPECT_EQ(AlertErrorType::reportAProblem(), AlertErrorType::reportAProblem());
    EXPECT_NE(AlertErrorType::reportAProblem(), AlertErrorType::deleteAccount());
    // a custom text that reads like a keyed case's is still another case
    const QString reportText = AlertErrorType::reportAProblem().message();
    // The custom text is copied from the keyed case's own message, so the two differ only in kind.
    EXPECT_NE(AlertErrorType::custom(reportText), AlertErrorType::reportAProblem());
    // Likewise, an empty custom value does not match a keyed case.
    EXPECT_NE(AlertErrorType::custom({}), AlertErrorType::suggestNewFeature());
}
