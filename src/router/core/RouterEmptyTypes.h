#pragma once

// The screen type of a router that never presents screens: its host attaches no screen presenter.
enum class RouterEmptyScreen {};

// The alert type of a router that shows no alerts.
enum class RouterEmptyAlert {};

// The link type of a router that opens no links: its host attaches no web-link handler.
enum class RouterEmptyLink {};
