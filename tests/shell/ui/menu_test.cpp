/*
 * Works the main menu as a user would, by menu paths, keys and box answers, and checks which
 * entries are enabled, which window is in front and what the boxes say. Small forms are registered
 * with the desk under the names of other windows, so opening such a name shows the small form
 * instead. The session has to exist first, then the registration, then the step that opens the
 * window. Handlers for boxes are likewise set before the step that raises the box.
 */
#include "framework/forms.h"
#include "framework/timers.h"
#include "shell/tables/protocols.h"
#include "support/window_test.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>

namespace fondara {
namespace {

/// Stands in for a window of another subsystem, under whatever name it is registered.
struct Notes : BaseForm
{
    explicit Notes(Desk& desk) : BaseForm(desk, "notes", "Notizen")
    {
        // Both members have their initial values before this body runs, so the box can be bound to
        // the text and keptIn can leave the tree's pointer in themes without its being reset to
        // null afterwards.
        VBox{memoBox("edtText", &text), tree("tree").keptIn(themes)}.attachTo(this);
    }
    // The editing test relies on this wording: "Dach" occurs twice, once inside a longer word, and
    // "Turm" once.
    QString text = "Dach und Turm, Dachrinne";
    MyTree* themes = nullptr;
};

struct Letters : BaseForm
{
    explicit Letters(Desk& desk) : BaseForm(desk, "letters", "Briefe")
    {
        VBox{memoBox("edtLetter", &text)}.attachTo(this);
    }
    QString text;
};

struct Resubmissions : BaseForm
{
    // The form's own name differs from "wvliste", the name under which the tests register it; the
    // menu finds it by the registered name.
    explicit Resubmissions(Desk& desk) : BaseForm(desk, "frmwVListe", "Liste")
    {
        lModal = true;
        // The result " 157" arrives in nWVLId as 57, so the leading blank and the 1 are not part
        // of the project number.
        VBox{button("cmdOK", "OK", [this] { finish(QString(" 157")); })}.attachTo(this);
    }
};

class MainMenu : public WindowTest
{
protected:
    // The registered name does not change what the form calls itself: Notes registered as
    // "ktoverw" is still reported as "notes" by formName.
    template<class Form>
    void standIn(const QString& name)
    {
        ui.desk().registry().add<Form>(name);
    }

    // Keeps the order of the names passed in, so a test can compare the joined result with a plain
    // string.
    QStringList offered(const QStringList& entries)
    {
        QStringList enabled;
        std::ranges::copy_if(entries, std::back_inserter(enabled),
                             [&](const QString& entry) { return ui.isEnabled(entry); });
        return enabled;
    }
};
ON_SQLITE(MainMenu);

TEST_P(MainMenu, AResubmissionReachesTheProjectWindowThatIsAlreadyInFront)
{
    start();
    ui.open("projverw");
    standIn<Resubmissions>("wvliste");
    ui.menu({"Extras", "Wiedervorlagenliste"});
    // Boxes that come up on the way are answered, because only the number left at the end matters
    // here.
    ui.answerOtherBoxes([](const QString&, auto) { return Answer::Ok; });
    ui.click("cmdOK");
    // The real project window resets the number once it has taken it. With a Notes form under the
    // same name it stays at 57, as AResubmissionLeadsToItsProject shows.
    EXPECT_EQ(ui.app().nWVLId, 0) << "the window has not taken the project";
}

TEST_P(MainMenu, AButtonGetsTheAccessKeyThatItSharesWithAMenu)
{
    start();
    ui.open("chngpswd");
    // If the menu took the key, the password form would still be open and its name would be
    // reported instead of an empty one.
    ui.press("Alt+A");
    EXPECT_EQ(ui.formName(), "");
}

TEST_P(MainMenu, EntriesFollowTheOpenWindows)
{
    const QStringList entries{"ansicht",  "anmelden",   "optionen", "archivverw", "objekt",
                              "makestru", "buchungfma", "projverw", "ktoverw"};
    start();
    // Both windows are Notes forms, so the differences below come from the names they were opened
    // under and not from their content.
    standIn<Notes>("projverw");
    standIn<Notes>("ktoverw");
    EXPECT_EQ(offered(entries).join(' '), "anmelden optionen makestru projverw ktoverw");
    ui.menu({"Datei", "Öffnen", "Kontenverwaltung"});
    // An open window is no longer offered itself, so ktoverw drops out, and with the first window
    // open anmelden and optionen go too.
    EXPECT_EQ(offered(entries).join(' '), "ansicht archivverw makestru buchungfma projverw");
    ui.menu({"Datei", "Öffnen", "Projektverwaltung"});
    EXPECT_EQ(offered(entries).join(' '), "ansicht archivverw objekt");
    ui.press("Ctrl+F1");
    // projverw and ktoverw are still missing, so both windows are still open. buchungfma is back,
    // as it was with the account window in front, while objekt stays.
    EXPECT_EQ(offered(entries).join(' '), "ansicht archivverw objekt buchungfma");
}

TEST_P(MainMenu, AnAccountBookingNeedsTheRightOfItsEntryAndThatOfItsForm)
{
    const char* const transfer = "Buchung zwischen auszahlbaren Finanzierungskonten";
    const char* const oldProject = "Buchung aus Altprojekten";
    struct Case
    {
        const char* form;
        const char* entry;
        // The right taken away from the user, not one that is granted.
        Right lacking;
        bool isOffered;
        bool opens;
    };
    // The two rights act at different points. Without the entry's own right the entry is disabled;
    // without AccountBookingForms it is still offered, but choosing it opens nothing.
    for (const auto& [form, entry, lacking, isOffered, opens] : std::vector<Case>{
             {"buchungfma", transfer, Right::None, true, true},
             {"buchungfma", transfer, Right::TransferBooking, false, false},
             {"buchungfma", transfer, Right::AccountBookingForms, true, false},
             {"buchungap", oldProject, Right::None, true, true},
             {"buchungap", oldProject, Right::OldProjectBooking, false, false},
             {"buchungap", oldProject, Right::AccountBookingForms, true, false},
         }) {
        // Form and right together are different in each case, so no user name is added twice.
        const QString user = QString("%1 %2").arg(form).arg(int(lacking));
        SCOPED_TRACE(user.toStdString());
        addUser(user, {lacking});
        start(user);
        standIn<Notes>("ktoverw");
        ui.open("ktoverw");
        EXPECT_EQ(ui.isEnabled(form), isOffered);
        if (isOffered) {
            // Without a profile the transfer form refuses to open, but only once it is reached.
            QStringList boxes;
            // The comma expression first records the text and then yields the answer.
            ui.answerOtherBoxes(
                [&](const QString& text, auto) { return boxes << text, Answer::Ok; });
            ui.menu({"Extras", entry});
            // The account window in front reports itself as "notes". Another name, or a box from
            // the form that was reached, therefore proves that the entry led somewhere; "notes"
            // without a box means it was stopped.
            EXPECT_EQ(ui.formName() != "notes" || !boxes.isEmpty(), opens);
        }
    }
}

TEST_P(MainMenu, TheWindowMenuListsTheOpenWindowsAndBringsOneToTheFront)
{
    start();
    standIn<Notes>("notes");
    standIn<Letters>("letters");
    ui.open("notes");
    ui.open("letters");
    ASSERT_EQ(ui.formName(), "letters");

    const QMenu& windows = *ui.desk().commands()["fenster"].menu();
    // Lists the titles of the window entries alone, told apart from the menu's other actions by
    // their object name, with " *" after the checked one.
    const auto listed = [&] {
        ui.isMenuEnabled({"Fenster"}); // as the menu is about to be shown
        QStringList titles;
        for (const QAction* entry : windows.actions()) {
            if (entry->objectName() == "window" && !entry->isSeparator())
                titles << entry->text() + (entry->isChecked() ? " *" : "");
        }
        return titles;
    };
    ui.menu({"Fenster", "Notizen"});
    EXPECT_EQ(ui.formName(), "notes");
    // The list does not follow the order of opening: Notizen was opened first and stands second.
    EXPECT_EQ(listed(), QStringList({"Briefe", "Notizen *"}));

    // Once the front window is gone, the mark has to pass to the one that remains.
    ui.run([&] { ui.desk().findForm("notes")->release(); });
    EXPECT_EQ(listed(), QStringList({"Briefe *"}));
}

TEST_P(MainMenu, ABoxTakesTheTitleOfTheWindowInFront)
{
    start();
    standIn<Notes>("notes");
    QStringList titles;
    ui.answerOtherBoxes([&](const QString&, auto) {
        // The title can only be read inside the handler, while the box is still the active modal
        // widget.
        titles << QApplication::activeModalWidget()->windowTitle();
        return Answer::Ok;
    });
    // "Hinweis" is used as the title only while no window is open; with Notizen in front, the same
    // call shows "Notizen".
    const auto show = [&] { ui.run([&] { ui.app().msgBox("Gespeichert!", box::ok, "Hinweis"); }); };
    show();
    ui.open("notes");
    show();
    EXPECT_EQ(titles, QStringList({"Hinweis", "Notizen"}));
}

TEST_P(MainMenu, ACommandNotThereYetSaysSoWithTheInformationIcon)
{
    start();
    // Starts from a value other than the expected one, so a box that never appears cannot pass.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString said;
    ui.answerOtherBoxes([&](const QString& text, auto) {
        said = text;
        icon = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->icon();
        return Answer::Ok;
    });
    ui.run([&] { ui.app().notYet(); });
    EXPECT_EQ(said, "Noch nicht verfügbar");
    EXPECT_EQ(icon, QMessageBox::Information);
}

TEST_P(MainMenu, WithoutTheRightToProjectsTheAccountViewerOpensFirst)
{
    // The listed rights are withheld from the user.
    addUser("Meier", {Right::ProjectManagement, Right::AccountProfiles});
    launchWorkstation(ui, {.home = site.home()}, true);
    // Has to be registered before the log-in, because the viewer is opened by the log-in itself.
    standIn<Notes>("ktoview");
    ui.choose("cboName", "Meier");
    ui.fill("txtPassword", site.password);
    ui.click("cmdOK");
    EXPECT_NE(ui.desk().findForm("ktoview"), nullptr);
    EXPECT_EQ(offered({"projverw", "ktoprofil", "ktoverw"}), QStringList{"ktoverw"});
}

TEST_P(MainMenu, AResubmissionLeadsToItsProject)
{
    start();
    standIn<Notes>("projverw");
    standIn<Resubmissions>("wvliste");
    ui.menu({"Extras", "Wiedervorlagenliste"});
    ui.expectBox("Zur Positionierung wird die Projektliste geöffnet!").click("cmdOK");
    // The Notes form does not collect the number, so it can still be read here.
    EXPECT_EQ(ui.app().nWVLId, 57);
    EXPECT_NE(ui.desk().findForm("projverw"), nullptr);
}

TEST_P(MainMenu, TheEditingCommandsWorkOnTheBoxWithTheFocus)
{
    start();
    standIn<Notes>("notes");
    ui.open("notes");
    ui.press("Ctrl+F");
    ui.fill("txtSuchen", "turm");
    // The search ignores case and leaves the hit selected: "turm" selects "Turm", which the next
    // command cuts.
    ui.press("Return");
    ui.menu({"Bearbeiten", "Ausschneiden"});
    EXPECT_EQ(ui.text("edtText"), "Dach und , Dachrinne");
    ui.menu({"Bearbeiten", "Einfügen"});

    ui.press("Ctrl+H");
    ui.fill("txtSuchen", "dach");
    ui.fill("txtErsetzen", "Regen");
    ui.press("Return");
    // One Return replaces both places, also the one inside "Dachrinne". That "Turm" is there again
    // shows that the paste worked.
    EXPECT_EQ(ui.text("edtText"), "Regen und Turm, Regenrinne");
}

TEST_P(MainMenu, TheCalculatorComputesExactly)
{
    start();
    ui.menu({"Fenster", "Taschenrechner"});
    QWidget& calculator = ui.widget("calculator");
    // 0,1+0,2 must not show the rounding of binary fractions. A percentage refers to the left
    // operand, so 200+19% is 200 plus 38. After an equals sign the result can be used further:
    // 10/4 gives 2,5, and times 2 gives 5.
    const std::pair<const char*, const char*> cases[] = {
        {"0,1+0,2=", "0,3"}, {"1000*1,19=", "1.190"}, {"200+19%=", "238"},
        {"7+-2=", "5"},      {"1/0=", "Fehler"},      {"10/4=*2=", "5"}};
    // All cases go to the same widget without clearing it, so new digits must start afresh after a
    // result and also after "Fehler".
    for (const auto& [keys, result] : cases) {
        QTest::keyClicks(&calculator, keys);
        EXPECT_EQ(calculator.findChild<QLabel*>()->text(), result) << keys;
    }
}

TEST_P(MainMenu, TheThemesTimerReplaysBetweenCommands)
{
    start();
    standIn<Notes>("notes");
    ui.open("notes");
    // The cast holds only because the form in front is the Notes form opened just above.
    MyTree& themes = *static_cast<Notes&>(ui.form()).themes;
    std::unique_ptr<CommandTimer> timer;
    ui.run([&] {
        themes.fillTree({{"0", treeKey(1, 0), "Themen"}});
        timer = themenTimer(ui.desk(), themes);
    });
    const auto& p = db::ptvprot;
    // Records the insertion of a node below the root in the change table, from which the timer
    // brings the tree up to date.
    store->insert(p, {{p.art, ChangeKind::Inserted},
                      {p.parent, treeKey(1, 0)},
                      {p.key, treeKey(2, 1)},
                      {p.text, "Orgeln"}});

    ui.run([&] { timer->fire(); });
    // A tick inside ui.run falls into a running command and changes nothing. The entry is not
    // lost, as the tick outside a command picks it up.
    EXPECT_FALSE(themes.hasNode(treeKey(2, 1)));
    ui.act([&] { timer->fire(); });
    EXPECT_EQ(themes.getTvText(treeKey(2, 1)), "Orgeln");
}

} // namespace
} // namespace fondara
