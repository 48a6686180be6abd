// Times one keystroke of the default-location picker's search: the filtered copies of the groups
// and the list's sections, from an empty field to a one-letter and to a four-letter query, over
// 10,000 generated cities in 200 countries. Median over repeated keystrokes.
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

#include "app/scenes/settings/picker/ServerPickerModel.h"
#include "bench/support/BenchTiming.h"
#include "foundation/clock/Clock.h"

namespace {

// A pronounceable name from syllables, different for every seed.
QString generatedName(int seed)
{
    // Each of the three parts picks syllables[seed % 20] and then moves the seed on; seed 0 picks
    // ka, moves to 3 for stra, then to 10 for bel, giving Kastrabel.
    static const char *const syllables[] = {"ka", "lo", "ven", "stra", "mi", "dor", "an", "sel", "ru", "tin",
                                            "bel", "gra", "no", "ship", "ae", "vill", "or", "que", "zu", "han"};
    QString name;
    for (int part = 0; part < 3; ++part) {
        name += QString::fromLatin1(syllables[seed % 20]);
        seed = seed / 20 + part * 7 + 3;
    }
    name[0] = name[0].toUpper();
    return name;
}

QList<ServerDropdownGroup> generatedGroups(int countries, int citiesPerCountry)
{
    QList<ServerDropdownGroup> groups;
    for (int c = 0; c < countries; ++c) {
        ServerDropdownGroup group;
        group.country = generatedName(c * 37 + 11) + QStringLiteral(" Land");
        // Base 36, zero-padded to two digits, upper-cased: country 10 gives C0A and country 199
        // gives C5J.
        group.countryCode = QStringLiteral("C%1").arg(c, 2, 36, QLatin1Char('0')).toUpper();
        for (int i = 0; i < citiesPerCountry; ++i) {
            // City seeds c * citiesPerCountry + i run without gaps from 0, so 200 countries of 50
            // cities use seeds 0 to 9999.
            const QString city = generatedName(c * citiesPerCountry + i);
            group.servers.append(std::make_shared<ServerObject>(std::nullopt, city, ServerObject::Coordinate{},
                                                                group.country, QStringLiteral("%1-%2").arg(c).arg(i),
                                                                group.countryCode, false, false, false, false));
        }
        groups.append(group);
    }
    return groups;
}

double keystroke(ServerPickerModel &picker, const QString &query, qsizetype &rows)
{
    QList<double> times;
    // Every run clears the field untimed first, so each timed dispatch goes from an empty field to
    // the query; with 60 runs, median picks the 31st smallest time.
    for (int run = 0; run < 60; ++run) {
        picker.dispatchInput(ServerPickerModel::Input::ChangeSearchText, QString());
        times.append(millisecondsOf([&] { picker.dispatchInput(ServerPickerModel::Input::ChangeSearchText, query); }));
    }
    // Counted after the last timed run, while the query is still in the field.
    rows = picker.rows().rows().size();
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ServerPickerModel picker(Clock::system(), {});
    picker.setServerGroups(generatedGroups(200, 50));
    // Tapped once before any timing, so every keystroke acts on the picker as that tap leaves it.
    picker.dispatchInput(ServerPickerModel::Input::TapTrigger);

    qsizetype oneLetterRows = 0;
    qsizetype fourLetterRows = 0;
    // The four-letter query runs second, on the same picker; each of its runs still starts from a
    // cleared field.
    const double oneLetter = keystroke(picker, QStringLiteral("a"), oneLetterRows);
    const double fourLetter = keystroke(picker, QStringLiteral("kalo"), fourLetterRows);
    // The counts are cast to qlonglong so they match %lld whatever width qsizetype has.
    std::printf("10000 cities in 200 countries: %lld rows for \"a\", %lld rows for \"kalo\"\n",
                qlonglong(oneLetterRows), qlonglong(fourLetterRows));
    std::printf("picker one-letter keystroke ms: %.2f (budget 5)\n", oneLetter);
    std::printf("picker four-letter keystroke ms: %.2f (budget 5)\n", fourLetter);
    return 0;
}
