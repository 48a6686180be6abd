#pragma once

#include <QString>

class AssetCatalog;

// A named colour or image of a catalog; each accessor's pair is made once and kept.
struct ColorResource
{
    QString name;
    const AssetCatalog *bundle;
};

struct ImageResource
{
    QString name;
    const AssetCatalog *bundle;
};

// Typed names of the application's colours and images ("yellow" is asked for by its name).
class AssetNames
{
public:
    AssetNames() = delete;

    static const AssetCatalog &bundle();

    static const ColorResource &tolvaneBlueMain();
    static const ColorResource &appBaseBg();
    static const ColorResource &appTextBase();
    static const ColorResource &background();
    static const ColorResource &bgForTables();
    static const ColorResource &ctaButtonText();
    static const ColorResource &disabledButton();
    static const ColorResource &handle();
    static const ColorResource &linkBG();
    static const ColorResource &linkBORDER();
    static const ColorResource &mBGFT();
    static const ColorResource &mBGFT2();
    static const ColorResource &mainBlue();
    static const ColorResource &mainGreen();
    static const ColorResource &popUpRed();
    static const ColorResource &popupBackground();
    static const ColorResource &primaryText();
    static const ColorResource &secondaryText();
    static const ColorResource &separators();
    static const ColorResource &tintedBlueButton();

    static const ImageResource &done();
    static const ImageResource &emptyTreyIcon();
    static const ImageResource &launchLogo();
    static const ImageResource &logApp();
    static const ImageResource &menuAppIcon();
};
