#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <memory>

// One VICI message: an ordered tree of key/values, lists and named sections.
class ViciMessage
{
public:
    enum class Kind { Value, List, Section };

    struct Entry
    {
        Kind kind = Kind::Value;
        QByteArray name;
        QByteArray value;                             // Kind::Value
        QList<QByteArray> items;                      // Kind::List
        std::shared_ptr<const ViciMessage> section;   // Kind::Section
    };

    ViciMessage &add(QByteArray name, QByteArray value);
    ViciMessage &addList(QByteArray name, QList<QByteArray> items);
    ViciMessage &addSection(QByteArray name, ViciMessage section);

    const QList<Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }

    // Lookups by name; the first match wins, an absent name gives an empty result.
    bool has(QByteArrayView name) const { return find(name) != nullptr; }
    QByteArray value(QByteArrayView name) const;
    QList<QByteArray> list(QByteArrayView name) const;
    ViciMessage section(QByteArrayView name) const;

    friend bool operator==(const ViciMessage &a, const ViciMessage &b);

private:
    const Entry *find(QByteArrayView name) const;

    QList<Entry> m_entries;
};
