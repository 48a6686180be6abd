#pragma once

#include <QObject>

// Two managers the application declares and nothing makes, without state or operations yet.
class WebRouterManager : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};

class WLANManagerProtocol : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};

class WLANManager final : public WLANManagerProtocol
{
    Q_OBJECT
public:
    using WLANManagerProtocol::WLANManagerProtocol;
};
