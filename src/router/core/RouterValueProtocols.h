#pragma once

#include <concepts>

// What a router's screen, alert and link values must be: values the event channel can
// carry in a QVariant between threads.
template <typename T>
concept RouterValue = std::copy_constructible<T> && std::default_initializable<T> && std::destructible<T>;

template <typename T>
concept RouterScreenProtocol = RouterValue<T>;

template <typename T>
concept RouterAlertScreenProtocol = RouterValue<T>;

template <typename T>
concept RouterLinkScreenProtocol = RouterValue<T>;
