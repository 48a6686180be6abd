#pragma once

#include <QUrl>

#include "app/tabbar/Tab.h"

// Our own drawing of the tab's symbol.
QUrl tabIconUrl(Tab tab);
