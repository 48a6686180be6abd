/*
 * Turns the map tab's QML calls into view model inputs, using a quarter-second ease for the inputs
 * that click presses produce. Its canZoom properties are recomputed from the view model's output
 * whenever that output changes. It also owns at most one gateway picker item, which it makes
 * through the maker it is given, attaches to a host item and deletes on release or on its own
 * destruction.
 */
#include "app/scenes/map/MapScreenActions.h"

#include <QQuickItem>

#include "app/scenes/map/MapInputs.h"
#include "app/scenes/map/MapViewModel.h"

using Input = MapViewModel::Input;

namespace {
// What a click on the map changes eases in over a quarter second; drags and zooms show at once.
constexpr int mapClickAnimationMs = 250;
} // namespace

MapScreenActions::MapScreenActions(MapViewModel &viewModel, QObject *parent)
    : QObject(parent)
    , m_viewModel(viewModel)
{
    // Forwarding every output change as `changed` is what makes QML re-read canZoomIn and
    // canZoomOut.
    connect(&viewModel, &MapViewModel::outputChanged, this, &MapScreenActions::changed);
}

MapScreenActions::~MapScreenActions()
{
    // A picker still shown when these actions go away is deleted along with them.
    releaseGatewaySelector();
}

bool MapScreenActions::canZoomIn() const
{
    const MapState &state = m_viewModel.output().mapState;
    // Strict comparison: at scale 2.0 with maxScale 2.0 the zoom-in button is disabled.
    return state.maxScale > state.scale;
}

bool MapScreenActions::canZoomOut() const
{
    const MapState &state = m_viewModel.output().mapState;
    return state.scale > state.minScale;
}

void MapScreenActions::annotationTapped(const QVariant &annotation)
{
    m_viewModel.dispatchInputAnimated(mapClickAnimationMs, Input::AnnotationTapped, annotation);
}

void MapScreenActions::mapClicked()
{
    m_viewModel.dispatchInputAnimated(mapClickAnimationMs, Input::MapClicked);
}

void MapScreenActions::zoomIn()
{
    // The guard drops a press at the limit before it reaches the view model, so a press that would
    // change nothing is never dispatched.
    if (canZoomIn())
        m_viewModel.dispatchInput(Input::ZoomIn);
}

void MapScreenActions::zoomOut()
{
    if (canZoomOut())
        m_viewModel.dispatchInput(Input::ZoomOut);
}

void MapScreenActions::zoomWithGestureAtPoint(double scale, QPointF point)
{
    // Example: a gesture reporting 1.2 against a current scale of 1.0 gives a change of +0.2 and
    // zooms in at the point. An equal scale dispatches nothing.
    const double change = scale - m_viewModel.output().mapState.scale;
    if (change > 0)
        m_viewModel.dispatchInput(Input::InstantZoomInAtPoint, point);
    else if (change < 0)
        m_viewModel.dispatchInput(Input::InstantZoomOutAtPoint, point);
}

void MapScreenActions::mapTransform(double scale, double xOffset, double yOffset)
{
    // The transform goes to the view model, which clamps it through MapState::update, rather than
    // being stored as given.
    m_viewModel.dispatchInput(Input::MapTransformUpdated, QVariant::fromValue(MapTransform{scale, xOffset, yOffset}));
}

void MapScreenActions::mapStateEdited(const MapState &mapState)
{
    // Unlike mapTransform, the state is stored as it is, with no clamping.
    m_viewModel.setMapState(mapState);
}

void MapScreenActions::resetZoom()
{
    m_viewModel.dispatchInput(Input::ResetZoom);
}

void MapScreenActions::fitToScreen()
{
    m_viewModel.dispatchInput(Input::FitToScreen);
}

void MapScreenActions::gatewayTapped()
{
    m_viewModel.dispatchInput(Input::GatewayTapped);
}

void MapScreenActions::dismissGatewaySelector()
{
    m_viewModel.dispatchInput(Input::DismissGatewaySelector);
}

void MapScreenActions::presentGatewaySelector(QQuickItem *host)
{
    // Any earlier picker is released first, so at most one exists at a time.
    releaseGatewaySelector();
    if (!m_gatewaySelectorMaker || !host)
        return;
    // The dismiss callback may outlive these actions; through the QPointer it does nothing once
    // they are gone.
    QPointer<MapScreenActions> self(this);
    QQuickItem *selector = m_gatewaySelectorMaker([self] {
        if (self)
            self->dismissGatewaySelector();
    });
    if (!selector)
        return;
    // owned by its host, so the engine never collects it
    selector->setParent(host);
    // setParent gives QObject ownership and setParentItem places the picker in the host's visual
    // tree; both are needed.
    selector->setParentItem(host);
    // The size is copied once and does not follow later resizes of the host.
    selector->setSize(host->size());
    m_gatewaySelector = selector;
}

void MapScreenActions::releaseGatewaySelector()
{
    if (m_gatewaySelector)
        m_gatewaySelector->deleteLater();
    // The pointer is cleared unconditionally, so a second release is a no-op.
    m_gatewaySelector.clear();
}

void MapScreenActions::tokenDebug()
{
    // The tool is requested straight from the router's channel instead of going through an input.
    m_viewModel.router().routeTo(MapRouterScreenType::tokenDebug);
}

void MapScreenActions::appeared()
{
    m_viewModel.dispatchInput(Input::OnAppear);
}
