/*
 * Tests how LocalizationManager reads and writes the chosen language through an INI file in a
 * temporary home, and what each Language value reports about locale, direction and transition
 * edges. The fixture points the manager at that file before each test and clears the path
 * afterwards. store writes a raw languageCode value, so parsing of stored values is checked apart
 * from setLanguage.
 */
#include <QSettings>
#include <QThread>
#include <gtest/gtest.h>

#include "text/LocalizationManager.h"
#include "tests/support/Harness.h"

using Language = LocalizationManager::Language;

class LocalizationManagerTest : public testing::Test
{
protected:
    // Each test reads and writes only the settings file in its own temporary home.
    void SetUp() override { LocalizationManager::setSettingsFile(home.file(QStringLiteral("settings.ini"))); }
    // An empty path afterwards keeps the file from carrying over into other tests.
    void TearDown() override { LocalizationManager::setSettingsFile({}); }

    void store(const QVariant &value)
    {
        // A separate QSettings writes the raw value; it reaches the file when this object is
        // destroyed at the end of the call.
        QSettings settings(home.file(QStringLiteral("settings.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("languageCode"), value);
    }

    TempHome home;
};

TEST_F(LocalizationManagerTest, EmptyStoreGivesEnglish)
{
    // With nothing stored, English is the default.
    EXPECT_EQ(LocalizationManager::getStoredLanguage(), Language::english);
}

struct StoredLanguageCase
{
    const char *name;
    QVariant stored;
    Language::Value expected;
};

class StoredLanguage : public LocalizationManagerTest, public testing::WithParamInterface<StoredLanguageCase> {};

TEST_P(StoredLanguage, MatchesTheCodeExactly)
{
    store(GetParam().stored);
    EXPECT_EQ(LocalizationManager::getStoredLanguage(), GetParam().expected);
}

// Only exact lowercase codes match. A region, other case, other language, empty text or non-string
// number all fall back to English.
INSTANTIATE_TEST_SUITE_P(LocalizationManager, StoredLanguage, testing::Values(
    StoredLanguageCase{"arabic", QStringLiteral("ar"), Language::arabic},
    StoredLanguageCase{"english", QStringLiteral("en"), Language::english},
    StoredLanguageCase{"withRegion", QStringLiteral("ar_SA"), Language::english},
    StoredLanguageCase{"upperCase", QStringLiteral("AR"), Language::english},
    StoredLanguageCase{"otherLanguage", QStringLiteral("fr"), Language::english},
    StoredLanguageCase{"emptyText", QString(), Language::english},
    StoredLanguageCase{"number", 7, Language::english}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LocalizationManagerTest, AChoiceIsReadAtOnceAlsoFromAnotherThread)
{
    // The choice must be readable straight away, without restarting the manager.
    LocalizationManager::setLanguage(Language::arabic);
    EXPECT_EQ(LocalizationManager::getStoredLanguage(), Language::arabic);

    std::optional<Language> seen;
    // The second change happens on another thread, to check that writing and reading back work
    // there too.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        LocalizationManager::setLanguage(Language::english);
        seen = LocalizationManager::getStoredLanguage();
    }));
    thread->start();
    // The five-second bound makes a hang fail the test instead of blocking it.
    ASSERT_TRUE(thread->wait(5000));
    EXPECT_EQ(seen, Language::english);
    EXPECT_EQ(LocalizationManager::getStoredLanguage(), Language::english);

    QSettings settings(home.file(QStringLiteral("settings.ini")), QSettings::IniFormat);
    // A fresh QSettings on the file shows the last choice was written out as the code "en".
    EXPECT_EQ(settings.value(QStringLiteral("languageCode")).toString(), QStringLiteral("en"));
}

TEST(LocalizationLanguage, RawValuesParseExactly)
{
    EXPECT_EQ(Language::fromRawValue(QStringLiteral("ar")), Language::arabic);
    EXPECT_EQ(Language::fromRawValue(QStringLiteral("en")), Language::english);
    // Each must give no value. Streaming the input means a failure names which one.
    for (const char *other : {"", "AR", "En", "ar_SA", "ar-SA", "fr"})
        EXPECT_FALSE(Language::fromRawValue(QString::fromLatin1(other))) << other;
    EXPECT_EQ(Language(Language::arabic).rawValue(), QStringLiteral("ar"));
}

TEST(LocalizationLanguage, DescribesLocalesDirectionsAndEdges)
{
    const Language arabic = Language::arabic;
    const Language english = Language::english;
    EXPECT_EQ(arabic.currentLocale().name(), QStringLiteral("ar_SA"));
    // Dates use a different Arabic locale from the rest of the interface, while English uses one
    // locale for both.
    EXPECT_EQ(arabic.dateFormatterCurrentLocale().name(), QStringLiteral("ar_DZ"));
    EXPECT_EQ(english.currentLocale(), english.dateFormatterCurrentLocale());
    EXPECT_EQ(english.currentLocale().language(), QLocale::English);

    EXPECT_EQ(arabic.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(arabic.layoutDirectionMirrored(), Qt::LeftToRight);
    EXPECT_EQ(english.layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(english.layoutDirectionMirrored(), Qt::RightToLeft);

    using Edge = LocalizationManager::Edge;
    // Edges swap with the language: profile uses the leading edge in English and the trailing edge
    // in Arabic, and home the reverse.
    EXPECT_EQ(arabic.profileTransitionEdge(), Edge::trailing);
    EXPECT_EQ(arabic.homeTransitionEdge(), Edge::leading);
    EXPECT_EQ(english.profileTransitionEdge(), Edge::leading);
    EXPECT_EQ(english.homeTransitionEdge(), Edge::trailing);
}
