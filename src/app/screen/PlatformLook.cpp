/*
 * Carries the app's palette and text direction into Qt Quick. The constructor sets the
 * application-wide palette and layout direction and keeps them current on palette and language
 * changes. follow adds work per window: it writes every palette role into the window's palette
 * properties and sets layout mirroring on its content item, refreshing both on change.
 * application() holds one shared instance over the application palette.
 */
#include "app/screen/PlatformLook.h"

#include <QGuiApplication>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>
#include <utility>

#include "app/screen/PopupPalettes.h"
#include "resources/assets/Palette.h"

PlatformLook::PlatformLook(Palette &palette, QObject *parent)
    : QObject(parent)
    , m_palette(palette)
{
    connect(&m_palette, &Palette::paletteChanged, this, &PlatformLook::applyColors);
    connect(&m_texts, &TextsBase::languageChanged, this, &PlatformLook::applyDirection);
    applyColors();
    applyDirection();
}

PlatformLook &PlatformLook::application()
{
    // Built on the first call and shared from then on.
    static PlatformLook look(Palette::application());
    return look;
}

void PlatformLook::follow(QQuickWindow &window, QQmlEngine &engine)
{
    colour(window);
    mirror(window, engine, m_texts.isMirrored());
    // The window is the connection's receiver, so the connection ends with the window; the engine
    // is captured by reference, so it has to outlive the window.
    connect(&m_texts, &TextsBase::languageChanged, &window,
            [this, &window, &engine] { mirror(window, engine, m_texts.isMirrored()); });
}

void PlatformLook::colour(QQuickWindow &window)
{
    paint(window, controlsPalette(m_palette));
    connect(&m_palette, &Palette::paletteChanged, &window, [this, &window] { paint(window, controlsPalette(m_palette)); });
    new PopupPalettes(window);
}

void PlatformLook::paint(QQuickWindow &window, const QPalette &look)
{
    // the controls' own theme outranks the application's palette; only a window's set roles reach its popups
    static const QList<std::pair<QPalette::ColorGroup, QString>> groups = {
        {QPalette::Active, QStringLiteral("active")},
        {QPalette::Inactive, QStringLiteral("inactive")},
        {QPalette::Disabled, QStringLiteral("disabled")},
    };
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    // Walks the ColorRole enum by reflection, so every role the meta-object knows is written
    // without listing them.
    for (int index = 0; index < roles.keyCount(); ++index) {
        const auto role = static_cast<QPalette::ColorRole>(roles.value(index));
        // Skips NColorRoles and any key past it, since they are not real roles.
        if (role >= QPalette::NColorRoles)
            continue;
        QString name = QString::fromLatin1(roles.key(index));
        // The enum key "WindowText" becomes "windowText", giving property paths such as
        // "palette.active.windowText".
        name[0] = name[0].toLower();
        for (const auto &[group, groupName] : groups) {
            QQmlProperty property(&window, QStringLiteral("palette.%1.%2").arg(groupName, name));
            // Roles the window's palette exposes no property for are skipped rather than written.
            if (property.isValid())
                property.write(look.color(group, role));
        }
    }
}

void PlatformLook::mirror(QQuickWindow &window, QQmlEngine &engine, bool mirrored)
{
    // LayoutMirroring is reachable by name only inside a document that imports QtQuick
    QQmlComponent importer(&engine);
    // An inline document with an empty URL; the object it creates has a QML context with QtQuick
    // imported, and the attached-property names below resolve in that context.
    importer.setData("import QtQuick\nQtObject {}", QUrl());
    // The helper object is deleted when the call returns; only the writes it made possible remain.
    const std::unique_ptr<QObject> scope(importer.create());
    QQmlContext *context = qmlContext(scope.get());
    QQuickItem *root = window.contentItem();
    // Both properties get the same value, so the content item and all its children mirror
    // together.
    QQmlProperty(root, QStringLiteral("LayoutMirroring.enabled"), context).write(mirrored);
    QQmlProperty(root, QStringLiteral("LayoutMirroring.childrenInherit"), context).write(mirrored);
}

QPalette PlatformLook::controlsPalette(const Palette &palette)
{
    const PaletteColors &colors = palette.colors();
    // the bevels' shades come from the button and window colours
    QPalette look(colors.bgForTables, colors.popupBackground);
    look.setColor(QPalette::Base, colors.popupBackground);
    look.setColor(QPalette::AlternateBase, colors.bgForTables);
    look.setColor(QPalette::ToolTipBase, colors.popupBackground);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        look.setColor(role, colors.primaryText);
    look.setColor(QPalette::PlaceholderText, colors.secondaryText);
    look.setColor(QPalette::Mid, colors.separators);
    look.setColor(QPalette::Shadow, colors.shadow);
    look.setColor(QPalette::Highlight, colors.mainBlue);
    look.setColor(QPalette::HighlightedText, colors.ctaButtonText);
    look.setColor(QPalette::Link, colors.mainBlue);
    look.setColor(QPalette::LinkVisited, colors.mainBlue);
    // These three-argument calls override only the Disabled group, so they must come after the
    // all-group settings above, which would otherwise overwrite them.
    look.setColor(QPalette::Disabled, QPalette::WindowText, colors.secondaryText);
    look.setColor(QPalette::Disabled, QPalette::Text, colors.secondaryText);
    look.setColor(QPalette::Disabled, QPalette::ButtonText, colors.secondaryText);
    return look;
}

void PlatformLook::applyColors()
{
    // Sets application-wide the same palette that paint writes into each followed window.
    QGuiApplication::setPalette(controlsPalette(m_palette));
}

void PlatformLook::applyDirection()
{
    QGuiApplication::setLayoutDirection(m_texts.layoutDirection());
}
