#pragma once

#include <QList>
#include <QString>

class QWindow;

// How the shell tells the main window, or a duplicate of it, among the application's windows.
namespace MainWindowRule {
inline const QString kIdentifier = QStringLiteral("mainWindow");
inline const QString kTitle = QStringLiteral("Varnhold");

// Identified as the main window, or titled with the application's name.
bool isCandidate(const QWindow &window);
// The candidates among the application's windows, in their order.
QList<QWindow *> candidates();
// Closes every candidate but `keep`.
void closeAllBut(const QList<QWindow *> &candidates, const QWindow *keep);
// The first window identified as the main window, or none.
QWindow *identified();
// Shows, raises and activates `window`, restoring it when minimised.
void bringToFront(QWindow &window);
} // namespace MainWindowRule
