/*
 * Builds and reads an ordered VICI message tree: the add methods append entries in call order and
 * return the message for chaining, and the lookups go through find, which takes the first entry of
 * a name.
 */
#include "platform/vici/ViciMessage.h"

ViciMessage &ViciMessage::add(QByteArray name, QByteArray value)
{
    m_entries.append({Kind::Value, std::move(name), std::move(value)});
    return *this;
}

ViciMessage &ViciMessage::addList(QByteArray name, QList<QByteArray> items)
{
    m_entries.append({Kind::List, std::move(name), {}, std::move(items)});
    return *this;
}

ViciMessage &ViciMessage::addSection(QByteArray name, ViciMessage section)
{
    // The section is held as shared const data, so copying a message shares its subtrees instead
    // of duplicating them.
    m_entries.append({Kind::Section, std::move(name), {}, {}, std::make_shared<const ViciMessage>(std::move(section))});
    return *this;
}

const ViciMessage::Entry *ViciMessage::find(QByteArrayView name) const
{
    for (const Entry &entry : m_entries) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

QByteArray ViciMessage::value(QByteArrayView name) const
{
    const Entry *entry = find(name);
    // A name present with another kind yields an empty result, as an absent one does.
    return entry && entry->kind == Kind::Value ? entry->value : QByteArray();
}

QList<QByteArray> ViciMessage::list(QByteArrayView name) const
{
    const Entry *entry = find(name);
    return entry && entry->kind == Kind::List ? entry->items : QList<QByteArray>();
}

ViciMessage ViciMessage::section(QByteArrayView name) const
{
    const Entry *entry = find(name);
    return entry && entry->kind == Kind::Section ? *entry->section : ViciMessage();
}

bool operator==(const ViciMessage &a, const ViciMessage &b)
{
    if (a.m_entries.size() != b.m_entries.size())
        return false;
    for (qsizetype i = 0; i < a.m_entries.size(); ++i) {
        const auto &x = a.m_entries[i];
        const auto &y = b.m_entries[i];
        // Order matters; sections compare by content, and their empty value and items fields
        // match.
        if (x.kind != y.kind || x.name != y.name || x.value != y.value || x.items != y.items)
            return false;
        if (x.kind == ViciMessage::Kind::Section && !(*x.section == *y.section))
            return false;
    }
    return true;
}
