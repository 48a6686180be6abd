#include <QFontDatabase>
#include <QResource>
#include <gtest/gtest.h>

#include "app/controls/Fonts.h"
#include "tests/support/LogCapture.h"

// The screens' faces come with the application, not from the machine's fonts.
TEST(Fonts, InterRegularAndMediumAreBuiltIn)
{
    LogCapture log("varnhold.fonts");
    EXPECT_EQ(Fonts::family(), QStringLiteral("Inter"));
    EXPECT_TRUE(log.warnings().isEmpty());
    for (const char *face : {":/Varnhold/fonts/Inter-Regular.otf", ":/Varnhold/fonts/Inter-Medium.otf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(face));
        EXPECT_GE(id, 0) << face;
        // read in place, never copied whole into memory
        EXPECT_EQ(QResource(QString::fromLatin1(face)).compressionAlgorithm(), QResource::NoCompression) << face;
        EXPECT_EQ(QFontDatabase::applicationFontFamilies(id).value(0), QStringLiteral("Inter")) << face;
    }
}
