/*
 * Maps each typed accessor to the string key it is looked up by in the application catalog. Every
 * accessor builds its resource once, as a function-local static, from a fixed key and a pointer to
 * the catalog that bundle() returns; Palette then asks that catalog for the colour or image, so
 * only the key string has to match a colour table entry or an image file.
 */
#include "resources/assets/AssetNames.h"

#include "resources/assets/AssetCatalog.h"

// Forwards to AssetCatalog::application(), so every resource points at the same catalog.
const AssetCatalog &AssetNames::bundle()
{
    // The catalog finishes construction before any resource that calls this, so it is destroyed
    // after them and the stored pointers stay valid for their lifetime.
    return AssetCatalog::application();
}

// clang-format off
const ColorResource &AssetNames::tolvaneBlueMain() { static const ColorResource r{QStringLiteral("tolvaneBlueMain"), &bundle()}; return r; }
// The key is the string, not the accessor's name: appBaseBg() asks for app_base_bg, and a key
// absent from the table gives an invalid colour.
const ColorResource &AssetNames::appBaseBg() { static const ColorResource r{QStringLiteral("app_base_bg"), &bundle()}; return r; }
const ColorResource &AssetNames::appTextBase() { static const ColorResource r{QStringLiteral("app_text_base"), &bundle()}; return r; }
const ColorResource &AssetNames::background() { static const ColorResource r{QStringLiteral("background"), &bundle()}; return r; }
const ColorResource &AssetNames::bgForTables() { static const ColorResource r{QStringLiteral("bgForTables"), &bundle()}; return r; }
const ColorResource &AssetNames::ctaButtonText() { static const ColorResource r{QStringLiteral("ctaButtonText"), &bundle()}; return r; }
const ColorResource &AssetNames::disabledButton() { static const ColorResource r{QStringLiteral("disabledButton"), &bundle()}; return r; }
const ColorResource &AssetNames::handle() { static const ColorResource r{QStringLiteral("handle"), &bundle()}; return r; }
const ColorResource &AssetNames::linkBG() { static const ColorResource r{QStringLiteral("linkBG"), &bundle()}; return r; }
const ColorResource &AssetNames::linkBORDER() { static const ColorResource r{QStringLiteral("linkBORDER"), &bundle()}; return r; }
const ColorResource &AssetNames::mBGFT() { static const ColorResource r{QStringLiteral("mBGFT"), &bundle()}; return r; }
const ColorResource &AssetNames::mBGFT2() { static const ColorResource r{QStringLiteral("mBGFT2"), &bundle()}; return r; }
const ColorResource &AssetNames::mainBlue() { static const ColorResource r{QStringLiteral("mainBlue"), &bundle()}; return r; }
const ColorResource &AssetNames::mainGreen() { static const ColorResource r{QStringLiteral("mainGreen"), &bundle()}; return r; }
const ColorResource &AssetNames::popUpRed() { static const ColorResource r{QStringLiteral("popUpRed"), &bundle()}; return r; }
const ColorResource &AssetNames::popupBackground() { static const ColorResource r{QStringLiteral("popupBackground"), &bundle()}; return r; }
const ColorResource &AssetNames::primaryText() { static const ColorResource r{QStringLiteral("primaryText"), &bundle()}; return r; }
const ColorResource &AssetNames::secondaryText() { static const ColorResource r{QStringLiteral("secondaryText"), &bundle()}; return r; }
const ColorResource &AssetNames::separators() { static const ColorResource r{QStringLiteral("separators"), &bundle()}; return r; }
const ColorResource &AssetNames::tintedBlueButton() { static const ColorResource r{QStringLiteral("tintedBlueButton"), &bundle()}; return r; }

// Image keys name files: done() resolves to images/done.svg, or done-dark.svg for the dark
// appearance when that file exists.
const ImageResource &AssetNames::done() { static const ImageResource r{QStringLiteral("done"), &bundle()}; return r; }
const ImageResource &AssetNames::emptyTreyIcon() { static const ImageResource r{QStringLiteral("emptyTreyIcon"), &bundle()}; return r; }
const ImageResource &AssetNames::launchLogo() { static const ImageResource r{QStringLiteral("launchLogo"), &bundle()}; return r; }
const ImageResource &AssetNames::logApp() { static const ImageResource r{QStringLiteral("logApp"), &bundle()}; return r; }
const ImageResource &AssetNames::menuAppIcon() { static const ImageResource r{QStringLiteral("menuAppIcon"), &bundle()}; return r; }
// clang-format on
