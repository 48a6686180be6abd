/*
 * Splits a multipart body into parts at its boundary. From each part's headers it reads only the
 * name and filename of Content-Disposition and the Content-Type; other headers are dropped.
 */
#include "tools/servicesim/core/Multipart.h"

#include <QRegularExpression>

namespace {

// Matches the parameter only at the start or after ';', so looking up name does not hit filename.
// An unquoted value gives an empty result.
QByteArray dispositionParameter(const QByteArray &disposition, const QByteArray &name)
{
    const QRegularExpression pattern(QStringLiteral(R"re((?:^|;)\s*%1="([^"]*)")re").arg(QString::fromLatin1(name)));
    const auto match = pattern.match(QString::fromUtf8(disposition));
    return match.hasMatch() ? match.captured(1).toUtf8() : QByteArray();
}

} // namespace

QList<SimPart> parseMultipart(const QByteArray &contentType, const QByteArray &body)
{
    if (!contentType.startsWith("multipart/"))
        return {};
    const int at = contentType.indexOf("boundary=");
    if (at < 0)
        return {};
    // 9 is the length of "boundary=". For `multipart/form-data; boundary="xy"; a=b` the steps
    // below leave xy.
    QByteArray boundary = contentType.mid(at + 9);
    if (const int semicolon = boundary.indexOf(';'); semicolon >= 0)
        boundary.truncate(semicolon);
    boundary = boundary.trimmed();
    if (boundary.startsWith('"') && boundary.endsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);

    const QByteArray delimiter = "--" + boundary;
    QList<SimPart> parts;
    int position = body.indexOf(delimiter);
    while (position >= 0) {
        position += delimiter.size();
        // A delimiter followed by "--" closes the body, and anything after it is ignored.
        if (body.mid(position, 2) == "--")
            break;
        position += 2; // CRLF after the delimiter
        const int headerEnd = body.indexOf("\r\n\r\n", position);
        const int next = body.indexOf("\r\n" + delimiter, position);
        // A part with no blank line before the next delimiter, or a body cut short, stops parsing;
        // the parts found so far are returned.
        if (headerEnd < 0 || next < 0 || headerEnd > next)
            break;
        SimPart part;
        for (const QByteArray &line : body.mid(position, headerEnd - position).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            const int colon = trimmed.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray key = trimmed.left(colon).trimmed().toLower();
            const QByteArray value = trimmed.mid(colon + 1).trimmed();
            if (key == "content-disposition") {
                part.name = dispositionParameter(value, "name");
                part.fileName = dispositionParameter(value, "filename");
            } else if (key == "content-type") {
                part.contentType = value;
            }
        }
        part.body = body.mid(headerEnd + 4, next - headerEnd - 4);
        parts.append(part);
        // Skips only the CRLF, so the next pass finds the delimiter right at this position.
        position = next + 2;
    }
    return parts;
}
