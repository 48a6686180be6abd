/*
 * Maps each error kind to its alert text: the raiser's own text for a custom error, and a
 * localized failure text for the others.
 */
#include "app/alerts/AlertErrorType.h"

#include "text/TextCatalog.h"

QString AlertErrorType::message() const
{
    switch (m_kind) {
    case Kind::custom:
        return m_customMessage;
    case Kind::reportAProblem:
        return R::string().localizable().failed_to_send_report().text();
    case Kind::suggestNewFeature:
        return R::string().localizable().failed_to_send_feature_suggestion().text();
    case Kind::deleteAccount:
        return R::string().localizable().failed_to_delete_account().text();
    }
    return {};
}
