#pragma once

#include <QList>

#include "core/model/ServerObject.h"

struct MapScene;

// A generated catalogue of `count` locations over twenty countries (priority, EU and others, some
// names outside ASCII), new objects on every call, as every fetch of the real catalogue makes.
QList<ServerObjectPtr> generatedCatalogue(int count, quint32 seed);

// Signs the scene in with a connected tunnel, seven recent entries and some favourites, so a
// delivery does all of its work.
void furnish(MapScene &scene, const QList<ServerObjectPtr> &catalogue);
