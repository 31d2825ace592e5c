#include "evaluations/tables/reports.h"
#include "office/report/layout_file.h"
#include "support/window_test.h"

#include <QFileInfo>

namespace fondara {
namespace {

/// A layout placed in the report folder in place of a window's standard layout, which every
/// clerk may write, names cursors that the window does not print.
class PrintedCursorsTest : public WindowTest
{
protected:
    /// The file that "Ausführen" of the print form prints now.
    QString currentLayoutFile() const
    {
        const Cursor& catalog = *ui.app().workspace().find(db::applrepsv);
        QString name = catalog[db::applreps.rep_file].trimmed();
        if (!name.endsWith(report::reportExtension, Qt::CaseInsensitive))
            name += report::reportExtension;
        return ui.app().pfad(Pfad::Reports) + name;
    }

    /// Prints, from the print form of the window that `open` brings up, a layout of `alias` with
    /// the columns `columns` in place of its standard one: refused by name, with no file.
    void expectRefused(const QString& alias, const QStringList& columns, const QString& named)
    {
        SCOPED_TRACE((alias + ' ' + columns.join(',')).toStdString());
        std::vector<report::ColumnChoice> chosen;
        for (const QString& column : columns)
            chosen.push_back({.name = column, .heading = column});
        report::Layout layout = report::defaultLayout("Spion", chosen);
        layout.alias = alias;
        ASSERT_TRUE(report::writeLayout(layout, currentLayoutFile()));
        const QString pdf = folder() + "/spion.pdf";
        ui.click("Option3");
        ui.expectBox(
              QString("Die Daten »%1« bietet dieses Fenster seinen Berichten nicht an.").arg(named))
            .click("cmdAusfuehren");
        EXPECT_EQ(ui.formName(), "sysreports");
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }

    /// No open cursor holds a password's hash.
    void expectNoHashOpen()
    {
        for (const Cursor* cursor : ui.app().workspace().openCursors()) {
            for (const Row& row : cursor->unfilteredRows()) {
                for (const Field* field : cursor->relation().fields()) {
                    const bool isHash = field->type() == Type::Text
                                        && row.value(*field).as<QString>().startsWith("$argon2");
                    EXPECT_FALSE(isHash)
                        << cursor->alias().toStdString() << '.' << field->name().toStdString();
                }
            }
        }
    }
};
ON_BOTH_ENGINES(PrintedCursorsTest);

TEST_P(PrintedCursorsTest, ALayoutPrintsNoHashAndNothingThatItsWindowDoesNotOffer)
{
    loadDemo();
    start();
    // The users' tab shows whether a user has a password, and reads no hash.
    ui.open("optionen");
    ui.turnTo("Page9");
    EXPECT_EQ(ui.cell("grdsysuserv", ui.rowOf("grdsysuserv", "Name", "System"), "Passwort"),
              "********");
    expectNoHashOpen();
    ui.toolbar("cmd_cancel");
    expectNoHashOpen();

    struct Window
    {
        const char* name;
        std::function<void()> open;
    };
    const std::vector<Window> windows{
        {"log-in protocol of the options",
         [&] {
             ui.open("optionen");
             ui.turnTo("Page7");
         }},
        {"error log of the options",
         [&] {
             ui.open("optionen");
             ui.turnTo("Page11");
         }},
        {"project window", [&] { ui.open("projverw"); }},
        {"account management", [&] { ui.open("ktoverw"); }},
        {"object search", [&] { ui.open("suchobj", {0}); }},
        {"routing slips", [&] { ui.open("dmm", {0}); }},
    };
    for (const Window& window : windows) {
        SCOPED_TRACE(window.name);
        window.open();
        ui.toolbar("cmd_print");
        ASSERT_EQ(ui.formName(), "sysreports");
        expectRefused("sysuserv", {"name", "pw"}, "sysuserv");
        expectRefused("sysuser", {"name", "pw"}, "sysuser");
        for (const char* other : {"levelv", "rechtev", "syspfade", "sysparam", "applrepsv"})
            expectRefused(other, {"lfdnr"}, other);
        // Nor does a layout read the users beside its own rows.
        expectRefused({}, {"sysuserv.pw"}, "sysuserv");
        ui.press("Esc");
        ui.toolbar("cmd_cancel");
        EXPECT_EQ(ui.formName(), "");
    }
}

} // namespace
} // namespace fondara
