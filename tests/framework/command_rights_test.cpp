/*
 * Proves that guarded commands ask for the stored right at the moment they run, not for what was
 * known at login. The test opens a window while the user still has every right, then blocks or
 * demotes him directly in the store. After that it runs the command, which must show a refusal and
 * leave the observed state unchanged. The rights have to be restored before the windows are
 * closed, since the next round starts from the same user.
 */
#include "archive/tables/distribution.h"
#include "framework/tree/my_tree.h"
#include "projects/tables/projects.h"
#include "shell/tables/users.h"
#include "support/window_test.h"

#include <QDir>

namespace fondara {
namespace {

using namespace db;

/// A clerk's windows are open while another workstation blocks or demotes him. Each command that
/// a right guards then asks that right as it is stored now, does nothing, and says what he lacks.
class CommandRightsTest : public WindowTest
{
protected:
    // The empty list withholds nothing, so the user starts with full rights. His level is
    // remembered before the login, as demotions replace it and restore needs it.
    void SetUp() override
    {
        loadDemo();
        addUser("Prüfer", {});
        m_user = store->first(sysuser, sysuser.name == "Prüfer")->key();
        m_level = store->find(sysuser, m_user).value()[sysuser.ulevel_id];
        start("Prüfer");
    }

    // The title is read from the table and trimmed, since the message shows it without padding.
    QString refusal(Right right) const
    {
        return QString("Dazu fehlt Ihnen das Recht »%1«.")
            .arg(store->find(rechte, int(right)).value()[rechte.titel].trimmed());
    }

    /// Elsewhere: blocked, or given a level that grants all but `right`.
    void block(bool blocked) { store->update(sysuser, m_user, {{sysuser.gesperrt, blocked}}); }
    // Builds a new level from copies of the old level's rights, without the one in question, and
    // then moves the user there. The old level stays untouched, so going back only means changing
    // the user's reference.
    void demote(Right right)
    {
        const int lower = store->insert(level, {{level.titel, "Ohne"}});
        store->insertFrom(
            user_level,
            {{user_level.level_id, lower}, {user_level.rechte_id, user_level.rechte_id}},
            from(user_level)
                .where(user_level.level_id == m_level && user_level.rechte_id != right));
        store->update(sysuser, m_user, {{sysuser.ulevel_id, lower}});
    }
    // The user is moved back first, so that he never refers to a level that is gone. After a mere
    // block there is no level to remove, and the two deletions find nothing.
    void restore()
    {
        store->update(sysuser, m_user, {{sysuser.gesperrt, false}, {sysuser.ulevel_id, m_level}});
        store->remove(user_level, notIn(user_level.level_id, levels()));
        store->remove(level, level.titel == "Ohne");
    }
    // Leaves out the temporary level, so that restore can recognise its rights as belonging to
    // none of these.
    std::vector<int> levels() const
    {
        return store->values(from(level).where(level.titel != "Ohne"), level.lfdnr);
    }
    void closeAll()
    {
        // The bound of five turns a window that refuses to close into a failed check instead of an
        // endless loop.
        for (int form = 0; form < 5 && !ui.formName().isEmpty(); ++form)
            ui.toolbar("cmd_cancel");
        ASSERT_EQ(ui.formName(), "");
    }
    /// The first account profile of the first group account, in the account management.
    void chooseProfile()
    {
        // A key without children gives an empty key here, so a missing branch shows up when the
        // node is clicked.
        const auto firstChild = [&](const QString& key) {
            return ui.control<MyTree>("oletree").childKeys(key).value(0);
        };
        ui.clickNode("oletree", firstChild(firstChild("1_00000000")));
    }

    /// Every value of every row, to see that nothing has changed.
    static QString textOf(const std::vector<Row>& rows)
    {
        // Rows are flattened into one text, so an added or removed row shows as well as a changed
        // value.
        QStringList texts;
        for (const Row& row : rows) {
            for (const Field* field : row.relation().fields())
                texts << row.value(*field).toText();
        }
        return texts.join('|');
    }

    int m_user = 0;
    int m_level = 0;
};
ON_BOTH_ENGINES(CommandRightsTest);

TEST_P(CommandRightsTest, EveryGuardedCommandOfAnOpenWindowAsksItsRightWhenItRuns)
{
    // The workbook's command leaves its trace as a file, so the names in this folder serve as its
    // state.
    const QDir workbooks(ui.app().pfad(Pfad::Local) + "Excel-Auswertung");
    const auto printForm = [&] {
        ui.open("projverw");
        ui.toolbar("cmd_print");
        // A failed ASSERT leaves only this lambda, not the test that called it.
        ASSERT_EQ(ui.formName(), "sysreports");
        ui.click("Option1"); // Seitenansicht
    };
    const auto formName = [&] { return ui.formName(); };
    const auto slips = [&] { return textOf(store->rows(dm_verteiler)); };
    struct Case
    {
        const char* what;
        Right right; ///< that guards it, and which a demotion takes away
        std::function<void()> open;
        std::function<void()> command;
        /// What the command would change: the same before and after.
        std::function<QString()> state;
        // Only cases with unsaved input need this step; an empty function is skipped.
        std::function<void()> leave = {};
    };
    const std::vector<Case> cases{
        {"Ausführen of the print form", Right::Print, printForm, [&] { ui.click("cmdAusfuehren"); },
         formName},
        {"a double click on a layout", Right::Print, printForm,
         [&] { ui.doubleClickCell("lstBerichte", 0); }, formName},
        {"the report designer", Right::Print, printForm, [&] { ui.click("cmdGenerator"); },
         formName},
        {"the workbook of the account management (Strg+E)", Right::AccountManagement,
         [&] {
             // The profile has to be chosen on its own page before the workbook is requested from
             // the first one.
             ui.open("ktoverw");
             ui.turnTo("Page2");
             chooseProfile();
             ui.turnTo("Page1");
         },
         [&] { ui.press("Ctrl+E"); }, [&] { return workbooks.entryList(QDir::Files).join(','); }},
        {"a new project", Right::NewProject, [&] { ui.open("projverw"); },
         [&] { ui.press("Ctrl+N"); },
         [&] { return ui.formName() + QString::number(store->count(bgprojekte)); }},
        {"acknowledging a routing slip of the inbox", Right::Distribution,
         [&] { ui.open("dmm", {0}); }, [&] { ui.toolbar("cmb_recquit"); }, slips},
        {"inserting into a routing slip of the inbox", Right::Distribution,
         [&] { ui.open("dmm", {0}); }, [&] { ui.toolbar("cmb_insert"); }, slips},
        {"saving the users", Right::UserAdministration,
         [&] {
             ui.open("optionen");
             ui.turnTo("Page9");
             // Without a changed cell there would be nothing to save, and the command could pass
             // without asking for its right.
             ui.fillCell("grdsysuserv", ui.rowOf("grdsysuserv", "Name", "Prüfer"), "Kürzel", "PR");
         },
         [&] { ui.toolbar("cmd_save"); },
         [&] { return store->find(sysuser, m_user).value()[sysuser.kz]; },
         [&] { ui.toolbar("cmd_undo"); }},
        {"storing a level's rights", Right::LevelsAndLibraries,
         [&] {
             ui.open("optionen");
             ui.turnTo("Page8");
             ui.click("cmbreset");
         },
         [&] { ui.click("cmbSave"); },
         [&] { return QString::number(store->count(user_level, user_level.level_id == m_level)); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // All nine cases run twice, each time in a freshly opened window.
        for (const bool blocked : {true, false}) {
            SCOPED_TRACE(blocked ? "blocked" : "demoted");
            test.open();
            // Taken after opening, so that only the effect of the command itself is compared.
            const QString before = test.state();
            const QString opened = ui.formName();
            blocked ? block(true) : demote(test.right);
            // Blocked, he lacks first the right to the window that he works in.
            ui.expectBox(blocked ? QString("Dazu fehlt Ihnen das Recht »") : refusal(test.right));
            test.command();
            EXPECT_EQ(test.state(), before);
            EXPECT_EQ(ui.formName(), opened);
            // The rights return before the undo and the closing, which could otherwise be refused
            // as well.
            restore();
            if (test.leave)
                test.leave();
            closeAll();
        }
    }
}

} // namespace
} // namespace fondara
