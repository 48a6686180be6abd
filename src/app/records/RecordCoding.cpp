#include "app/records/RecordCoding.h"

#include "core/json/JsonReader.h"

QUuid readUuid(const JsonReader &reader, const char *key)
{
    const QString text = reader.string(key);
    const QUuid id = QUuid::fromString(text);
    // a text that is no UUID reads as the all-zero one: tell the two apart
    const QString zero = QUuid().toString(QUuid::WithoutBraces);
    if (id.isNull() && text != zero && text != u'{' + zero + u'}')
        reader.fail(key, QStringLiteral("expected a UUID"));
    return id;
}
