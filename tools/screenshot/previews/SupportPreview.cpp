/*
 * Builds the support screens for previews over the stub services of a TabBarPreview, adding a
 * repository that completes every request at once and a links service. make creates one preview
 * per screen and builds the named screen with it. On success it hands the preview to the screen as
 * its QObject parent, so the services stay alive as long as the screen. build picks the builder by
 * the position of the name in names(), so that list and the chain of checks must stay in the same
 * order.
 */
#include "tools/screenshot/previews/SupportPreview.h"

#include <QQuickItem>
#include <memory>

#include "app/scenes/support/ContactUsBuilder.h"
#include "app/scenes/support/ContactUsResultBuilder.h"
#include "app/scenes/support/SupportFlowBuilders.h"
#include "core/api/clients/contactus/ContactUsRepository.h"
#include "foundation/clock/Clock.h"
#include "core/links/LinksService.h"

namespace {
// Each request finishes at once without sending anything.
class AcceptingRepository final : public ContactUsRepositoryProtocol
{
public:
    QCoro::Task<> sendSuggestedFeature(QString, QString) override { co_return; }
    QCoro::Task<> sendReportedIssue(ReportIssue) override { co_return; }
    QCoro::Task<> deleteAccount() override { co_return; }
};
} // namespace

SupportPreview::SupportPreview(ScreenLoader &loader)
    : m_loader(loader)
    , m_services(loader)
{
    // The context comes from m_services, which already holds the resting services; these two
    // registrations extend it.
    AppContext &context = m_services.context();
    context.registerLazy<ContactUsRepositoryProtocol>([] { return std::make_shared<AcceptingRepository>(); });
    context.registerLazy<LinksServiceProtocol>([] { return std::make_shared<LinksService>(); });
}

const QStringList &SupportPreview::names()
{
    // The order here is the order build checks; the first entry, for instance, selects
    // ContactUsBuilder.
    static const QStringList names = {QStringLiteral("contact-us"),
                                      QStringLiteral("report-problem"),
                                      QStringLiteral("suggest-new-feature"),
                                      QStringLiteral("delete-my-account"),
                                      QStringLiteral("contact-us-result-feedback"),
                                      QStringLiteral("contact-us-result-deleted")};
    return names;
}

QQuickItem *SupportPreview::build(const QString &name)
{
    AppContext &context = m_services.context();
    if (name == names().at(0))
        return ContactUsBuilder(context, m_loader, Clock::system()).build();
    if (name == names().at(1))
        return ReportProblemBuilder(context, m_loader).build();
    if (name == names().at(2))
        return SuggestNewFeatureBuilder(context, m_loader).build();
    if (name == names().at(3))
        return DeleteMyAccountBuilder(context, m_loader).build();
    // The two result screens differ only in the flow type passed in.
    if (name == names().at(4))
        return ContactUsResultBuilder(context, m_loader, ContactUsFlowType::suggestNewFeature).build();
    if (name == names().at(5))
        return ContactUsResultBuilder(context, m_loader, ContactUsFlowType::deleteMyAccount).build();
    // Any other name gives null, which make passes on without keeping the preview.
    return nullptr;
}

QQuickItem *SupportPreview::make(const QString &name, ScreenLoader &loader)
{
    auto preview = std::make_unique<SupportPreview>(loader);
    QQuickItem *screen = preview->build(name);
    if (screen)
        preview.release()->setParent(screen);
    return screen;
}
