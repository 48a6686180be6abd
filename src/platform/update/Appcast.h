#pragma once

#include <QByteArray>
#include <QList>
#include <stdexcept>

#include "platform/update/AppcastItem.h"

class AppcastError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The feed's items, read with the RSS enclosure format plus our own namespace for the
// version, the display version and the signature:
//   <item><varnhold:version>57</varnhold:version>
//         <varnhold:displayVersion>2.3</varnhold:displayVersion><description>...</description>
//         <enclosure url="https://..." length="123" varnhold:signature="base64"/></item>
namespace Appcast {
inline constexpr auto kNamespace = "https://varnhold.com/xml/appcast";
inline constexpr qint64 kMaximumFeedBytes = 1024 * 1024;

// Items without a version and items whose file is not on HTTPS are left out (and logged).
// Throws AppcastError when the text is not well-formed XML or holds no RSS channel.
QList<AppcastItem> parse(const QByteArray &feed);
} // namespace Appcast
