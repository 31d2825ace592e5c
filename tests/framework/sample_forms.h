/*
 * Supplies a list form and an edit form over the same project table, and a fixture that opens
 * them. openList() starts the application, registers both forms by name and opens the list, whose
 * edit() then opens the other form through its registered name. The fixture inserts its two
 * projects before a test body runs and reads rows straight from the store, so that a test can set
 * what is stored against what is shown.
 */
#pragma once

// Two small forms over real tables, as the windows of the system are made.

#include "framework/forms.h"
#include "projects/tables/project_views.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"
#include "support/window_test.h"

namespace fondara {

class SampleEditForm : public EditForm
{
public:
    SampleEditForm(Desk& desk, const Arguments& arguments)
        : EditForm(desk, arguments, "edit", "Probeprojekt")
    {
        const auto& project = db::bgprojekte;
        setTabelle(app().openView(db::projektev));
        // Must match the name of a control below, here the title box.
        focusSetzenAuf = "titel";
        // The date box is bound to a member and not to a field of the table, so its date is not
        // part of the project row. The page "geheim" is tied to a right.
        pageFrame(
            "pages",
            {
                {"daten", "Daten",
                 Fields{
                     {"Titel", textBox("titel", project.titel).required()},
                     {"Kategorie", libraryCombo("kat", project.kat_id, db::lib_bgkatv)},
                     {"Sollkosten", whgBox("soll", project.betrag1), "Termin",
                      dateBox("termin", &m_date)},
                     {"Info", memoBox("info", project.info)},
                 }},
                {"geheim", "Geheim", label("Nur mit Recht"), Right::Reorganisation},
                {"mehr", "Mehr", Fields{{"Projektnummer", textBox("nummer", project.projektnr)}}},
            })
            .keptIn(m_pages);
        // keptIn() has to fill the pointer before it is followed here.
        Item(*m_pages).attachTo(this);
    }

private:
    PageFrame* m_pages = nullptr;
    // The date box holds the address of this member, so it has to live in the form and not in the
    // constructor.
    QDate m_date;
};

class SampleListForm : public FormLu
{
public:
    explicit SampleListForm(Desk& desk) : FormLu(desk, "list", "Probeliste")
    {
        Cursor& projects = app().reopenView(db::projektev);
        // Puts Dach in row 0 and Turm in row 1, on which the row numbers in the tests rely.
        projects.setOrder({db::bgprojekte.titel});
        designedSize = {600, 400};
        VBox{
            grid("projects", projects,
                 {column("Titel", db::bgprojekte.titel),
                  column("Soll", db::bgprojekte.betrag1).editable().check([this](const Value& v) {
                      // Up to 1000 passes without a question; above that, the answer decides
                      // whether the value is accepted.
                      return v.as<Money>() <= 1000_eur || app().ask("So viel?");
                  })})
                .shortCutMen(),
            grid("clerks", app().openView(db::sachbearv),
                 {column("Name", db::sachbear.bezeich_sb)}),
        }
            .attachTo(this);
        // Makes the projects the table of the record commands, even while the focus is in the
        // clerks grid.
        setTabelle(projects);
    }

    void edit() override { desk().doForm("edit", {false, EditForm::editable}); }

    // Copying and reverting are to reach a form's own new and delete.
    bool newRecord() override { return ++newCalls, FormLu::newRecord(); }
    bool deleteRecord(bool mitMeldung) override
    {
        // Counts the call before the base class acts, so a deletion that is refused or declined
        // counts as well.
        return ++deleteCalls, FormLu::deleteRecord(mitMeldung);
    }
    int newCalls = 0;
    int deleteCalls = 0;

private:
    Assignments newValues() override { return {{db::bgprojekte.titel, "Neu"}}; }
};

/// The list is open on the projects "Dach" and "Turm".
class SampleFormsTest : public WindowTest
{
protected:
    void openList(const QString& user = {})
    {
        start(user);
        ui.desk().registry().add<SampleListForm>("list");
        // Both names have to be registered before a form is opened by them.
        ui.desk().registry().add<SampleEditForm>("edit");
        ui.open("list");
    }

    QStringList storedTitles() const
    {
        QStringList titles;
        for (const Row& row : store->rows(db::bgprojekte))
            titles << row[db::bgprojekte.titel];
        return titles;
    }
    Row stored(int key) const { return store->find(db::bgprojekte, key).value(); }

    // Initialised after the base class, which provides the store, and in this order, so Dach is
    // inserted before Turm.
    const int dach = store->insert(db::bgprojekte, {{db::bgprojekte.titel, "Dach"}});
    const int turm = store->insert(db::bgprojekte, {{db::bgprojekte.titel, "Turm"}});
};

} // namespace fondara
