#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <concepts>
#include <optional>
#include <type_traits>
#include <variant>

#include "text/TextSource.h"

// One value for a placeholder: a text or an integer.
using TextArgument = std::variant<QString, qint64>;

// Fills %1..%9 in one pass (a value holding "%2" stays as it is); "%%" is a literal percent sign.
QString formatText(const QString &format, const QList<TextArgument> &arguments, const QLocale &locale);

// The language-aware lookup: the table of the language stored by the language manager when the
// bundle has it, else the bundle's own choice; the key when the key is missing.
QString getLocalizedString(const TextSource &sourceBundle, const QString &key, const QString &tableName,
                           const char *comment);

// The fields and the two ways of resolving shared by every text resource.
struct TextResource
{
    TextResource(const char *key, TextSource source) : key(key), source(std::move(source)) {}

    const char *key;
    QString tableName = QStringLiteral("Localizable");
    TextSource source;
    std::optional<QString> developmentValue;
    const char *comment = nullptr;

protected:
    // The screens' path: the localization the user's preferences pick, the given locale else the source's.
    QString resolve(const QList<TextArgument> &arguments, const std::optional<QLocale> &locale) const;
    // The language-aware path, formatted without a locale.
    QString resolveStored(const QList<TextArgument> &arguments) const;
};

// A text without values.
struct LocalizedText : TextResource
{
    using TextResource::TextResource;

    QString text() const { return resolve({}, std::nullopt); }
    QString string() const { return resolveStored({}); }
};

// An argument of a format takes only its own kind: texts for text, integers (not bool) for integer.
template <typename Expected, typename Given>
concept FitsArgument = (std::same_as<Expected, QString> && std::is_convertible_v<Given, QString>
                        && !std::is_arithmetic_v<std::remove_cvref_t<Given>>)
    || (std::same_as<Expected, qint64> && std::is_integral_v<std::remove_cvref_t<Given>>
        && !std::same_as<std::remove_cvref_t<Given>, bool> && !std::same_as<std::remove_cvref_t<Given>, char>);

// A text with values of fixed kinds, in order.
template <typename... Args>
struct LocalizedFormat : TextResource
{
    using TextResource::TextResource;

    template <typename... Given>
        requires(sizeof...(Given) == sizeof...(Args) && (FitsArgument<Args, Given> && ...))
    QString text(const Given &...values) const
    {
        return resolve({TextArgument(Args(values))...}, std::nullopt);
    }

    template <typename... Given>
        requires(sizeof...(Given) == sizeof...(Args) && (FitsArgument<Args, Given> && ...))
    QString text(const QLocale &locale, const Given &...values) const
    {
        return resolve({TextArgument(Args(values))...}, locale);
    }

    template <typename... Given>
        requires(sizeof...(Given) == sizeof...(Args) && (FitsArgument<Args, Given> && ...))
    QString string(const Given &...values) const
    {
        return resolveStored({TextArgument(Args(values))...});
    }
};
