#pragma once

// Registers the singletons Texts (every "Localizable" text, the localization and its direction)
// and Assets (the palette: named colours and images) as "Varnhold.Resources" 1.0. Call once on the GUI thread
// before loading QML; later calls do nothing.
void registerResourcesQmlTypes();
