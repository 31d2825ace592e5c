/*
 * Adds toolbars to financing forms: one with three viewer commands and a combo box, one with a
 * single chart button.
 */
#include "financing/panels/toolbars.h"

#include "framework/form_lu.h"

#include <QComboBox>
#include <QToolBar>

namespace fondara {

namespace {

Action tool(const QString& name, const QString& text, const QString& icon,
            std::function<void()> run)
{
    return {.name = name, .text = text, .toolTip = text, .icon = icon, .run = std::move(run)};
}

} // namespace

QToolBar& addTbKpView(BaseForm& viewer, ViewerCommands commands)
{
    QToolBar& bar = viewer.addToolBar(
        "tbkpview", "Kontenview",
        {tool("Cbbase1", "Finanzierung anzeigen", "view-financial-account", commands.zeigFP),
         tool("cb_projekt", "Projekt anzeigen", "project-development", commands.zeigProjekt),
         tool("cb_BA", "Bauabschnitt anzeigen", "view-list-tree", commands.zeigBA)});

    // Added empty here; code that fills it can find it by its object name. The toolbar takes
    // ownership in `addWidget()`.
    auto* statements = new QComboBox;
    statements->setObjectName("cbKF");
    statements->setToolTip(viewer.app().getCaption("Kostenfeststellungen zum Bauabschnitt"));
    statements->setFocusPolicy(Qt::NoFocus);
    bar.addWidget(statements);
    return bar;
}

QToolBar& addTbAuswert(FormLu& form)
{
    // The action holds a reference to the form, so the toolbar must not outlive it.
    return form.addToolBar(
        "tbauswert", "Auswerte",
        {tool("Cbbase1", "Grafik anzeigen", "office-chart-bar", [&form] { form.graph(); })});
}

} // namespace fondara
