/*
 * Creates map markers, each with a fresh random identity and its location's coordinates. It also
 * decides which drawing kind a marker's flags select, and compares markers by identity, city code
 * and flags.
 */
#include "app/scenes/map/MapAnnotation.h"

#include <QRandomGenerator64>

namespace {

// A random (version 4) identity. QUuid::createUuid asks the system's generator each time, which
// costs as much as the rest of a 10,000-marker rebuild; a generator seeded once from it will do.
QUuid newIdentity()
{
    // The generator is seeded on the first call from four words of the system generator. Later
    // calls only draw from it.
    static QRandomGenerator64 generator = [] {
        quint32 seed[4];
        QRandomGenerator::system()->fillRange(seed);
        return QRandomGenerator64(seed, std::size(seed));
    }();
    // The masks clear and set the bits that mark a version 4 identity of the standard variant; all
    // other bits stay random.
    const quint64 high = (generator.generate64() & ~quint64(0xF000)) | 0x4000;
    const quint64 low = (generator.generate64() & ~(quint64(0xC0) << 56)) | (quint64(0x80) << 56);
    return QUuid(uint(high >> 32), ushort(high >> 16), ushort(high), uchar(low >> 56), uchar(low >> 48),
                 uchar(low >> 40), uchar(low >> 32), uchar(low >> 24), uchar(low >> 16), uchar(low >> 8), uchar(low));
}

} // namespace

MapAnnotation::MapAnnotation(ServerObjectPtr server) : id(newIdentity()), serverObject(std::move(server))
{
    // A marker without a location keeps the zero coordinate.
    if (serverObject)
        coordinate = {serverObject->latitude(), serverObject->longitude()};
}

MapAnnotation::DisplayKind MapAnnotation::displayKind() const
{
    if (isConnecting)
        return DisplayKind::connecting;
    if (isPaused)
        return DisplayKind::paused;
    if (isConnected)
        return DisplayKind::connected;
    return DisplayKind::ordinary;
}

bool operator==(const MapAnnotation &a, const MapAnnotation &b)
{
    // A marker without a location compares as having an empty city code.
    const auto cityCode = [](const MapAnnotation &marker) {
        return marker.serverObject ? marker.serverObject->cityCode() : QString();
    };
    return a.id == b.id && cityCode(a) == cityCode(b) && a.isConnected == b.isConnected
        && a.isConnecting == b.isConnecting && a.isPaused == b.isPaused;
}
