/*
 * Runs the dialogs that forms and commands open, from the caption editor and the calendar to
 * filters and printing, and checks what they hand back or store. Many are opened through call,
 * which puts "still open" into answer and replaces it once the dialog has closed, so answer is
 * checked after the closing step. The wait window is tried without the application, on a plain
 * widget with real timers.
 */
#include "desktop/ini_file.h"
#include "framework/dialogs/filter_frm.h"
#include "framework/dialogs/prnt_methode.h"
#include "framework/host_form.h"
#include "framework/wait_window.h"
#include "projects/tables/filter_sets.h"
#include "store/saved_predicate.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>

namespace fondara {
namespace {

using CaptionTest = HostFormTest;
ON_BOTH_ENGINES(CaptionTest);

TEST_P(CaptionTest, ACaptionRenamedByRightClickStaysRenamedForEverybody)
{
    // Both users get the same content, so a difference in what they see comes from the stored
    // captions.
    const auto content = [](HostForm&) {
        return VBox{button("save", "Speichern", [] {}), button("short", "Lib", [] {})};
    };
    host(content);
    ui.rightClick("save");
    ui.fill("txtNewCaption", " Sichern ");
    ui.press("Return");
    EXPECT_EQ(ui.text("save"), "Sichern");
    // The new caption is stored without its outer blanks, under the designed one: "Speichern"
    // leads to "Sichern".
    EXPECT_EQ(store->value(from(db::captions).where(db::captions.caption_o == "Speichern"),
                           db::captions.caption_d),
              "Sichern");

    ui.rightClick("short");
    ui.fill("txtNewCaption", "Bibliothek");
    ui.press("Tab");
    EXPECT_EQ(ui.text("short"), "Bibliothek");

    addUser("Kollege", {});
    // A new start for another user, who can know the new captions only from the store.
    start("Kollege");
    host(content);
    EXPECT_EQ(ui.text("short"), "Lib");
    ui.rightClick("save");
    EXPECT_EQ(ui.text("txtOrgCaption"), "Speichern");
    EXPECT_EQ(ui.text("txtAktCaption"), "Sichern");
    // An empty entry closes the editor and leaves the caption as it was.
    ui.fill("txtNewCaption", "");
    ui.press("Return");
    EXPECT_EQ(ui.formName(), "host");
    EXPECT_EQ(ui.text("save"), "Sichern");

    // A short caption shows as designed when its control is made, but the editor knows better.
    ui.rightClick("short");
    EXPECT_EQ(ui.text("txtAktCaption"), "Bibliothek");
    // Return without typing puts the current caption on the control, which turns "Lib" into
    // "Bibliothek" for this user as well.
    ui.press("Return");
    EXPECT_EQ(ui.text("short"), "Bibliothek");
    ui.rightClick("short");
    // Typing the designed text takes the renaming back.
    ui.fill("txtNewCaption", "Lib");
    ui.press("Return");
    EXPECT_EQ(ui.text("short"), "Lib");
}

using DialogsTest = HostFormTest;
ON_SQLITE(DialogsTest);

TEST_P(DialogsTest, TheCalendarServesADateBoxWithoutTheSaveQuestion)
{
    fillLibrary({"Eilig"});
    // The date box writes to this variable, which is declared outside the content function because
    // the form outlives that function's run.
    QDate date;
    host([&](HostForm& form) {
        form.setTabelle(form.app().openView(libraryView));
        return VBox{textBox("titel", library.titel), dateBox("date", &date)};
    });
    // Leaves an unsaved change in the form. Opening the calendar must not count as leaving, so no
    // box is expected below.
    ui.fill("titel", "Ungespeichert");
    ui.rightClick("date");
    EXPECT_EQ(ui.form().windowTitle(), "Datum auswählen:");
    // The day is picked but not confirmed, so Cancel leaves the box empty.
    ui.click("cmdHeute");
    ui.click("cmdCancel");
    EXPECT_EQ(ui.text("date"), "");

    ui.rightClick("date");
    // For an empty box the calendar starts at today, 15.06.2026 in these tests, and the arrow key
    // moves it on to the 16th.
    ui.press("Right");
    ui.press("Return");
    EXPECT_EQ(ui.text("date"), "16.06.2026");

    // Called directly, the calendar has another title, starts at the date passed in and hands its
    // choice back as the answer.
    call("getdate", {QDate(1999, 1, 2), false});
    EXPECT_EQ(ui.form().windowTitle(), "Kalender");
    EXPECT_EQ(ui.control<QCalendarWidget>("calendar").selectedDate(), QDate(1999, 1, 2));
    ui.click("cmdHeute");
    ui.click("cmdOK");
    EXPECT_EQ(answer, Value(QDate(2026, 6, 15)));
}

TEST_P(DialogsTest, AMessageBoxShowsAllOfItsText)
{
    start();
    const QString longText = QString("Die Buchung ist nicht möglich, ").repeated(8) + "Ende.";
    const std::pair<QString, QString> cases[] = {
        {"Arbeitsplatz-ID ist schon aktiv:   1", ""},
        {"Fenster schließen, dann Ende!", ""},
        {"Ja?", "Ein langer Titel über dem Kasten"},
        {"Erste Zeile\nZweite und längere Zeile des Kastens", ""},
        {longText, ""},
    };
    for (const auto& [text, title] : cases) {
        QRect room;
        QRect needed;
        int width = 0;
        int titleWidth = 0;
        // The measuring happens while the box is open, since its label cannot be relied on once it
        // has closed. The results go to the variables outside.
        ui.answerOtherBoxes([&](const QString&, auto) {
            const QWidget* box = QApplication::activeModalWidget();
            width = box->width();
            titleWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
            // The name that Qt itself gives to the text label of a message box.
            const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            room = label->contentsRect();
            // Wraps the text to the room there is and returns the space it really takes: too much
            // text makes it taller than the room, and a word that is too long makes it wider.
            needed = label->fontMetrics().boundingRect(room, Qt::TextWordWrap, label->text());
            return Answer::Ok;
        });
        ui.run([&] { ui.app().msgBox(text, box::ok, title); });
        EXPECT_LE(needed.width(), room.width()) << qPrintable(text);
        EXPECT_LE(needed.height(), room.height()) << qPrintable(text);
        // The title has to fit as well. "Ja?" under its long title is the case in which the text
        // alone would give too narrow a box.
        EXPECT_GT(width, titleWidth) << qPrintable(text);
    }
}

// Keys and clicks come as the window system brings them, to the main window: the wait window must
// take them from there.
TEST(WaitWindowTest, OnlyAKeyOrAClickEndsItAndNeitherReachesTheWindowBehind)
{
    QWidget desk;
    auto* behind = new QPushButton("Dahinter", &desk);
    int pressed = 0;
    QObject::connect(behind, &QPushButton::clicked, [&] { ++pressed; });
    desk.resize(600, 300);
    desk.show();
    // With the focus here, a Space that got through would press the button, just as the click at
    // its centre would.
    behind->setFocus();

    for (const bool byKey : {true, false}) {
        WaitWindow window("Übertragung beendet. Weiter mit bel. Taste...", &desk);
        bool stayed = false;
        bool endedByItself = false;
        // Longer than a notice stays.
        QTimer::singleShot(3200, &window, [&] {
            // A modifier alone is no answer: the window must still be there after Shift.
            QTest::keyClick(desk.windowHandle(), Qt::Key_Shift);
            stayed = window.isVisible();
            if (byKey)
                QTest::keyClick(desk.windowHandle(), Qt::Key_Space);
            else
                QTest::mouseClick(desk.windowHandle(), Qt::LeftButton, {},
                                  behind->geometry().center());
        });
        // Ends the wait if neither key nor click did, so that a failure shows up and the test does
        // not hang. Having the window as its context, the timer lapses when the round is over.
        QTimer::singleShot(8000, &window, [&] { endedByItself = window.close(); });
        // Blocks until the window is ended, so both timers have to be set before it.
        window.waitAt({300, 0});
        EXPECT_TRUE(stayed) << byKey;
        EXPECT_FALSE(endedByItself) << byKey;
    }
    EXPECT_EQ(pressed, 0);
}

TEST_P(DialogsTest, TheFileSelectionHandsBackOnlyFilesThatExist)
{
    start();
    const QString file = QCoreApplication::applicationFilePath();
    const QString missing = file + ".fehlt";
    struct Case
    {
        QString present, typed, button, expected;
    };
    // OK accepts a typed name once its trailing blank is gone, and gives an empty answer for a
    // file that is missing. Cancel hands back the file passed in, provided that it exists.
    for (const Case& c : {Case{missing, file + ' ', "cmdOK", file},
                          {file, missing, "cmdOK", ""},
                          {file, missing, "cmdCancel", file},
                          {missing, file, "cmdCancel", ""}}) {
        call("fileselection", {"Programmzuweisung", "DOC - Dateien ausführen mit:", c.present});
        EXPECT_EQ(ui.text("TBFile"), c.present == file ? file : "");
        ui.fill("TBFile", c.typed);
        ui.click(c.button);
        EXPECT_EQ(answer, Value(c.expected));
    }
}

// Leaves its view filtered so that no row with a positive key passes. The test then finds rows in
// the same view after Esc, which shows that closing the dialog lifted the filter.
struct SampleSearch : SuchForm
{
    SampleSearch(Desk& desk, const Arguments& arguments) : SuchForm(desk, arguments, "search")
    {
        suchalias = &app().openView(db::sysfilterv);
        suchalias->setFilter(db::sysfilter.lfdnr < 0);
    }
};

struct SampleFilter : FilterFrm
{
    SampleFilter(Desk& desk, const Arguments& arguments) : FilterFrm(desk, arguments, "filter")
    {
        Item(numBox("least", db::sysfilter.num1)).attachTo(this);
    }
    // Builds the condition from the current row, where the number box has put its entry: 7 gives
    // lfdnr >= 7.
    Predicate makeFilter() override
    {
        return db::sysfilter.lfdnr >= (*tabelle())[db::sysfilter.num1];
    }
};

TEST_P(DialogsTest, SearchAndFilterDialogsTidyUpAndHandBackTheirResult)
{
    start();
    ui.desk().registry().add<SampleSearch>("search");
    ui.desk().registry().add<SampleFilter>("filter");
    call("search", {42});
    ui.press("Esc");
    // Esc hands back the value that the search was called with.
    EXPECT_EQ(answer, Value(42));
    EXPECT_FALSE(ui.app().workspace().find(db::sysfilterv)->isEmpty());

    call("filter");
    // Without arguments the call returns null at once; no step is needed to close anything.
    EXPECT_TRUE(answer.isNull());
    // Two rounds for the same user and list. The second must overwrite the row of the first, so
    // that a single row with 8 is left in the end.
    for (const int least : {7, 8}) {
        call("filter", {5, " liste "});
        ui.fill("least", QString::number(least));
        ui.press("Ctrl+F4");
        EXPECT_EQ(answer, Value(savePredicate(db::sysfilter.lfdnr >= least)));
    }
    // The name passed as " liste " is stored trimmed and in capitals.
    const Predicate own = db::sysfilter.user_id == 5 && db::sysfilter.filtertab == "LISTE";
    EXPECT_EQ(store->values(from(db::sysfilter).where(own), db::sysfilter.num1), std::vector{8});
}

TEST_P(DialogsTest, TheFilterBuilderTakesWhatIsTypedAsAValue)
{
    const std::vector<int> keys = fillLibrary({"abc", "ABC", "x\" OR .T.", "Zaun"});
    start();
    ui.run([&] { ui.app().openView(libraryView); });
    // Fills in one condition without adding it; that takes the click on cmdAdd.
    const auto add = [&](const char* field, const char* condition, const QString& value) {
        ui.choose("cboFieldNames", field);
        ui.choose("cboConditions", condition);
        ui.fill("txtValues", value);
    };
    // Turns the text handed back into a condition again and runs it against the store, so the test
    // judges the rows found and not the wording. The answer must hold a filter by then, since the
    // result is dereferenced unchecked.
    const auto passing = [&] {
        const Predicate filter = *loadPredicate(answer.as<QString>(), libraryView);
        return store->values(from(library).where(filter).orderBy({library.lfdnr}), library.lfdnr);
    };

    call("frmfiltr", {libraryView.name()});
    add("titel", " = ", "abc");
    ui.click("cmdAdd");
    add("lfdnr", " > ", "drei");
    // A word is no value for a numeric column, so nothing is added. Field and condition stay
    // chosen, and typing a number is enough to go on.
    ui.expectBox("").click("cmdAdd");
    ui.fill("txtValues", QString::number(keys[0]));
    ui.click("cmdAdd");
    EXPECT_EQ(ui.text("edtFilter"), QString("UPPER(titel) = \"ABC\" AND lfdnr > %1").arg(keys[0]));
    ui.click("cmdOK");
    // Titles are compared in capitals, so "abc" and "ABC" both match the first condition. The
    // second leaves out the key of "abc", and "ABC" remains.
    EXPECT_EQ(passing(), std::vector{keys[1]});

    call("frmfiltr", {libraryView.name()});
    // The quote and the .t. must count as part of the title. Unequal to it drops the third entry,
    // greater than "b" drops the first two, and "Zaun" remains. Read as a condition, the .t. would
    // let other rows through.
    add("titel", " # ", "x\" or .t.");
    ui.click("cmdAdd");
    add("titel", " > ", "b");
    ui.click("cmdAdd");
    ui.click("cmdOK");
    EXPECT_EQ(passing(), std::vector{keys[3]});

    call("frmfiltr", {libraryView.name()});
    ui.click("cmdAdd");
    ui.click("cmdCancel");
    EXPECT_EQ(answer, Value(""));
}

TEST_P(DialogsTest, TheMemoEditorEditsOneTextAndNothingElse)
{
    // The library starts out empty, so the one row found at the end comes from the editor.
    fillLibrary({});
    start();
    // Five arguments are one too few: the box appears and no form opens. The call below passes a
    // sixth.
    ui.expectBox("Die Anzahl der Parameter ist fehlerhaft!")
        .open("editmemo", {libraryView.name(), "info", "", "Notiz", 0});
    EXPECT_EQ(ui.formName(), "");

    ui.open("editmemo", {libraryView.name(), "info", "", "Notiz", 0, false});
    ui.type("Dach undicht");
    // The editor is there for a single text, so new, copy and delete each answer with a refusal.
    // Closing still asks about the text typed.
    ui.expectBox("Neuanlage nicht möglich!").toolbar("cmd_new");
    ui.expectBox("Kopie nicht möglich!").toolbar("cmd_Copy");
    ui.expectBox("Löschen nicht möglich!").toolbar("cmd_delete");
    ui.expectBox("Änderungen speichern?", Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(store->values(from(library), library.info), std::vector<QString>{"Dach undicht"});
}

TEST_P(DialogsTest, TheWelcomeKeepsItsTickAndTellsWhetherToGoOn)
{
    start();
    // The tick is set at first, so one click clears it and "0" is written to the ini file.
    // Continue answers 1, Esc answers 2.
    call("introform");
    ui.click("chkShowAtStartup");
    ui.click("cmdContinue");
    EXPECT_EQ(answer, Value(1));
    EXPECT_EQ(IniFile(site.home() + "/vandra.ini").read("Defaults", "ShowIntroForm"), "0");
    // Called directly, the welcome opens although its tick has been cleared.
    call("introform");
    ui.press("Esc");
    EXPECT_EQ(answer, Value(2));
}

TEST_P(DialogsTest, ALayoutIsPutOutOnlyWhenItExistsAndThePrinterIsReady)
{
    start();
    // The enumeration counts from 1 and the array from 0.
    ui.app().aPfade[int(Pfad::Reports) - 1] = site.home() + '/';
    QStringList done;
    // Stands in for the printing: the first function says that the printer is not ready, the
    // second notes the layout put out, and the third creates an empty layout file.
    const PrntMethode::Engine engine{
        [] { return false; },
        [&](const QString& layout, PrntMethode::Output) { done << QFileInfo(layout).fileName(); },
        [](const QString& layout) { QFile(layout).open(QFile::WriteOnly); }};
    ui.run([&] { ui.desk().doForm<PrntMethode>(Arguments{"Liste", 2, "liste"}, engine); });
    // The missing layout is reported before the printer is asked about. The generator then creates
    // the file, so the next attempt gets as far as the printer.
    ui.expectBox("Reportlayout nicht vorhanden").click("cmdAusfuehren");
    ui.expectBox("nicht gefunden").click("cmdGenerator");
    ui.expectBox("nicht bereit").click("cmdAusfuehren");
    // The page view needs no printer, so this is the one click of the three that puts something
    // out.
    ui.choose("ogAusgabe", "Seitenansicht");
    ui.click("cmdAusfuehren");
    EXPECT_EQ(done, QStringList{"liste.FRX"});
}

} // namespace
} // namespace fondara
