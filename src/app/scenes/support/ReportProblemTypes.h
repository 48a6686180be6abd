#pragma once

#include <QList>
#include <QString>

// The kinds of problem, in the picker's order.
enum class ReportProblemType {
    unableToConnectToVPN,
    vpnConnectionIsUnstable,
    vpnIsSlow,
    noInternetWhenVpnIsActive,
    troubleWithStreamingServices,
    websiteWontLoad,
    configurationOrSetupIssue,
    somethingElse,
};

const QList<ReportProblemType> &allReportProblemTypes();
QString reportProblemTitle(ReportProblemType type);
// The key the service expects in the report's "type" field.
QString reportProblemKey(ReportProblemType type);

// The form's four texts, in display order.
enum class ReportFormType { problem, errorMessage, location, internetProvider };

const QList<ReportFormType> &allReportFormTypes();
QString reportFormTitle(ReportFormType form);
QString reportFormPlaceholder(ReportFormType form);
// The editor's height: the description and the error message get room for a few lines.
int reportFormFrameHeight(ReportFormType form);
