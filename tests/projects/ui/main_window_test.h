/*
 * Gives the tests of the main project window a shared base: ways to open its pages, click tree
 * nodes, read grids and put further records into the store. Records go in before openList() or
 * openDetails() where the window is to show them from the start. Nodes are found by the keys that
 * projectKey() and regionKey() build from level and id. Results come either from the controls or,
 * with stored(), from the database.
 */
#pragma once

#include "costs/tables/statements.h"
#include "financing/tables/financing_views.h"
#include "framework/style.h"
#include "framework/tree/my_tree.h"
#include "projects/logic/project_tree.h"
#include "shell/logic/regional_tree.h"
#include "support/sample_project.h"
#include "support/window_test.h"

#include <QTabWidget>
#include <QTableView>

namespace fondara {

/// The main project window on the sample project.
class MainWindowTest : public WindowTest
{
protected:
    static constexpr QColor red{255, 0, 0};
    static constexpr auto deleteQuestion = "Möchten Sie diesen Datensatz Löschen?";
    static constexpr auto stillLinked = "noch mit einer Tabelle verknüpft";

    void openList(const QString& user = {})
    {
        start(user);
        ui.open("projverw");
    }
    void openDetails(const QString& user = {})
    {
        openList(user);
        ui.turnTo("Page2");
    }

    // The id may be left out for a node that stands for no single record, such as
    // Kostenfeststellung.
    void click(ProjectLevel level, int id = 0) { ui.clickNode("projtree", projectKey(level, id)); }
    void click(RegionLevel level, int id = 0) { ui.clickNode("objtree", regionKey(level, id)); }
    MyTree& projectNodes() { return ui.control<MyTree>("projtree"); }
    MyTree& regionNodes() { return ui.control<MyTree>("objtree"); }
    QString nodeText(ProjectLevel level, int id)
    {
        return projectNodes().getTvText(projectKey(level, id));
    }

    QStringList listed() { return ui.cells("grdprojekte", "Projekt"); }
    // Tab 1 is the second page; the & that marks the shortcut letter is removed so that the plain
    // caption can be compared.
    QString detailsCaption() { return ui.control<QTabWidget>("pfpv").tabText(1).remove(u'&'); }
    bool offersDetails() { return ui.control<QTabWidget>("pfpv").isTabEnabled(1); }

    /// The cells of one row, with "|" between them.
    QString line(const QString& grid, int row)
    {
        const QAbstractItemModel& model = *ui.control<QTableView>(grid).model();
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells.append(model.index(row, column).data().toString());
        return cells.join(u'|');
    }

    int addObject(int parish, const QString& name, bool locked = false)
    {
        const auto& o = db::objekte;
        return store->insert(o, {{o.strue_id, parish},
                                 {o.oa_id, 1},
                                 {o.objsb, name},
                                 {o.wopla, "Lindau"},
                                 {o.sb_id, 1},
                                 {o.fsb_id, 1},
                                 {o.sperre, locked}});
    }
    int addProject(int objnr, const QString& title)
    {
        const auto& p = db::bgprojekte;
        return store->insert(
            p, {{p.obj_id, objnr}, {p.titel, title}, {p.kat_id, 1}, {p.sb_id, 1}, {p.fsb_id, 1}});
    }
    // Adds the invoice row alone; the caller gives the cost position a matching actual cost, for
    // example 300 for invoices of 100 and 200.
    int addInvoice(int costPosition, Money amount)
    {
        return store->insert(db::bpbakst,
                             {{db::bpbakst.kstpos_id, costPosition}, {db::bpbakst.betrag, amount}});
    }
    // Links statement and sections in both directions, through kf_bauma and through kf_id in the
    // section. The section's number is copied at this moment, so a test that changes banr has to
    // do it beforehand.
    int addStatement(bool isValid, const std::vector<int>& sections)
    {
        using namespace db;
        const int id = store->insert(kf, {{kf.proj_id, sample.projectId},
                                          {kf.gueltig, isValid},
                                          {kf.festgestelltAm, QDate(2026, 3, 4)}});
        for (const int section : sections) {
            store->insert(kf_bauma, {{kf_bauma.kf_id, id},
                                     {kf_bauma.ba_id, section},
                                     {kf_bauma.banr, stored(bgabschnitte.banr, section)}});
            store->update(bgabschnitte, section, {{bgabschnitte.kf_id, id}});
        }
        return id;
    }

    // A column of a view leads to its base table, where the key is looked up; the record has to
    // exist, because value() is called without a check.
    template<class T>
    T stored(const Column<T>& column, int key)
    {
        return store->find(*column.relation().baseTable(), key).value()[column];
    }

    // Built together with the fixture, so the base class must have set store in its constructor.
    SampleProject sample{*store};
};

} // namespace fondara
