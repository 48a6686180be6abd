/*
 * Maps the graphics API that a window's scene graph reports to a short printable name for bench
 * output.
 */
#pragma once

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QString>

// The scene graph's renderer of a window that has drawn, by name.
inline QString rendererName(const QQuickWindow &window)
{
    const QSGRendererInterface *renderer = window.rendererInterface();
    // With no renderer interface yet, the switch takes the Unknown case and prints "no", so the
    // default case only ever runs with a renderer present; an API outside the four named is
    // printed as its enum number.
    switch (renderer ? renderer->graphicsApi() : QSGRendererInterface::Unknown) {
    case QSGRendererInterface::Software:
        return QStringLiteral("software");
    case QSGRendererInterface::OpenGL:
        return QStringLiteral("OpenGL");
    case QSGRendererInterface::Vulkan:
        return QStringLiteral("Vulkan");
    case QSGRendererInterface::Unknown:
        return QStringLiteral("no");
    default:
        return QStringLiteral("graphics API %1").arg(int(renderer->graphicsApi()));
    }
}
