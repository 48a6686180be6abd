/*
 * Holds the problem report's fixed data. A table pairs each problem type with its picker title and
 * the key sent to the service, and helpers give the four form fields their titles, localized
 * placeholders and editor heights. The problem list is built once, in the table's order, and kept.
 */
#include "app/scenes/support/ReportProblemTypes.h"

#include "text/TextCatalog.h"

namespace {

struct ProblemRow
{
    ReportProblemType type;
    const char *title;
    // The value sent in the report's type field; configurationOrSetupIssue and somethingElse both
    // send other_tech.
    const char *key;
};

// The keys pair with the titles as the service's contract has them, not as the titles read.
constexpr ProblemRow problemRows[] = {
    {ReportProblemType::unableToConnectToVPN, "Cannot connect to VPN", "cant_connect"},
    {ReportProblemType::vpnConnectionIsUnstable, "VPN keeps disconnecting", "unstable_vpn"},
    {ReportProblemType::vpnIsSlow, "Slow VPN speed", "slow_vpn"},
    {ReportProblemType::noInternetWhenVpnIsActive, "Website or service not working with VPN", "no_internet"},
    {ReportProblemType::troubleWithStreamingServices, "Login or authentication problem", "streaming"},
    {ReportProblemType::websiteWontLoad, "VPN app not working", "cant_login"},
    {ReportProblemType::configurationOrSetupIssue, "Configuration or setup issue", "other_tech"},
    {ReportProblemType::somethingElse, "Other problem", "other_tech"},
};

// Indexes by the enum's value, so the table must list the types in enum order with one row each,
// and only values from the enum may be passed.
const ProblemRow &rowOf(ReportProblemType type) { return problemRows[int(type)]; }

} // namespace

const QList<ReportProblemType> &allReportProblemTypes()
{
    static const QList<ReportProblemType> types = [] {
        QList<ReportProblemType> list;
        for (const ProblemRow &row : problemRows)
            list.append(row.type);
        return list;
    }();
    return types;
}

// The titles are the table's fixed English strings, not catalog texts.
QString reportProblemTitle(ReportProblemType type) { return QString::fromUtf8(rowOf(type).title); }
QString reportProblemKey(ReportProblemType type) { return QString::fromUtf8(rowOf(type).key); }

const QList<ReportFormType> &allReportFormTypes()
{
    static const QList<ReportFormType> forms = {ReportFormType::problem, ReportFormType::errorMessage,
                                                ReportFormType::location, ReportFormType::internetProvider};
    return forms;
}

QString reportFormTitle(ReportFormType form)
{
    switch (form) {
    case ReportFormType::problem:
        return QStringLiteral("What seems to be the problem?");
    case ReportFormType::errorMessage:
        return QStringLiteral("Did you recive an error message?");
    case ReportFormType::location:
        return QStringLiteral("Where are you located?");
    case ReportFormType::internetProvider:
        return QStringLiteral("Who is your internet provider?");
    }
    // Only a value outside the enum gets here, and it gets an empty title.
    return {};
}

QString reportFormPlaceholder(ReportFormType form)
{
    const auto texts = R::string().localizable();
    switch (form) {
    case ReportFormType::problem:
        return texts.please_provide_as_much().text();
    case ReportFormType::errorMessage:
        return texts.if_yes_enter_the_exact().text();
    case ReportFormType::location:
        return texts.type_the_country().text();
    case ReportFormType::internetProvider:
        return texts.eg_comcast_vodafone().text();
    }
    return {};
}

int reportFormFrameHeight(ReportFormType form)
{
    // The problem and error-message editors are 117 high; the location and provider editors are
    // 33.
    return form == ReportFormType::problem || form == ReportFormType::errorMessage ? 117 : 33;
}
