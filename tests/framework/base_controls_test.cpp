/*
 * Checks the look and behaviour of the shared controls without any business form. Each test
 * describes a small window to host, which builds it, and then works its controls by name as a user
 * would. The boxes are given addresses of local variables, which therefore have to be declared
 * before the window. Layout is judged by comparing measured positions and widths, and repainting
 * by counting paint events.
 */
#include "framework/grid/grid_tools.h"
#include "framework/host_form.h"

#include <QPaintEvent>

namespace fondara {
namespace {

using BaseControls = HostFormTest;
ON_SQLITE(BaseControls);

TEST_P(BaseControls, OnlyTheFocusedBoxIsUnderlinedAndAShortLabelKeepsItsNewName)
{
    QString first, second;
    host([&](HostForm&) {
        return Fields{{label("lblNr", "Nr."), textBox("first", &first)},
                      {"A & B", textBox("second", &second)}};
    });
    ui.click("first");
    ui.click("second");
    // The second click has to take the line away from the first box, not only add one to the
    // second.
    EXPECT_TRUE(ui.widget("second").font().underline() && !ui.widget("first").font().underline());

    // A right click on the label opens the box for its new caption, and Return accepts it.
    ui.rightClick("lblNr");
    ui.fill("txtNewCaption", "Nummer");
    ui.press("Return");
    EXPECT_EQ(ui.text("lblNr"), "Nummer");
}

TEST_P(BaseControls, AGroupIsNeverNarrowerThanItsHeading)
{
    const QString heading = "Summen des aktuellen Finanzierungsplanes";
    QString amount;
    host([&](HostForm&) {
        // The weighted neighbour takes the spare width, so the first group shows the width it
        // claims for itself.
        return HBox{Group{heading, textBox("amount", &amount)}, weighted(1, Group{"Rest", {}})};
    });
    const auto& group = *ui.form().findChild<QGroupBox*>();
    QFont bold = group.font();
    // Bold letters run wider; measured in the plain font, a heading that is cut off could still
    // pass.
    bold.setBold(true);
    // The heading is bold, and indented as far on the right as on the left.
    constexpr int indent = 11;
    EXPECT_GE(group.width(), QFontMetrics(bold).horizontalAdvance(heading) + 2 * indent);
}

TEST_P(BaseControls, StackedButtonsShareOneWidthAndARowOfFixedPartsStaysTogether)
{
    QString file, title;
    host([&](HostForm&) {
        return HBox{weighted(1, Fields{{"Datei", HBox{textBox("file", &file).chars(10),
                                                      button("pick", "...", [] {})}},
                                       {"Titel", textBox("title", &title)}}),
                    VBox{button("short", "Neu", [] {}),
                         button("long", "Aktuelle Verteilerliste einlesen", [] {}), stretch}};
    });
    // The controls have different parents, so their own positions cannot be compared. Mapping them
    // to the form gives all of them one origin.
    const auto at = [this](const char* name) {
        const QWidget& widget = ui.widget(name);
        return QRect(widget.mapTo(&ui.form(), QPoint()), widget.size());
    };
    EXPECT_EQ(at("short").width(), at("long").width());
    // Equal widths alone would also hold if both were too narrow for the longer caption.
    EXPECT_GE(at("long").width(), ui.widget("long").sizeHint().width());
    // The box starts under the label's column like the one below it, its button right beside.
    EXPECT_EQ(at("file").left(), at("title").left());
    // QRect::right is the last pixel inside, so touching controls differ by 1, and a difference of
    // 10 leaves nine pixels between them.
    EXPECT_LE(at("pick").left() - at("file").right(), 10);
}

TEST_P(BaseControls, OnlyTheNamedHeadingsSort)
{
    // The order matters: by number Zeit comes first, by title Änderung does, as Ä is sorted like A
    // and not behind Z.
    fillLibrary({"Zeit", "Änderung"});
    host([&](HostForm& form) -> Item {
        Cursor& rows = form.app().reopenView(libraryView);
        rows.setOrder({library.lfdnr});
        return sortingByHeading(
            grid("list", rows, {column("Titel", library.titel), column("Nr.", library.lfdnr)}),
            {"titel"});
    });
    ui.clickHeading("list", "Titel");
    // If this heading sorted as well, the list would return to the order by number, with Zeit on
    // top.
    ui.clickHeading("list", "Nr.");
    EXPECT_EQ(ui.cells("list", "Titel"), QStringList({"Änderung", "Zeit"}));
}

/// Counts how often a widget is painted.
class Paints : public QObject
{
public:
    // Watches this one widget; paint events of its children or its parent are not counted.
    explicit Paints(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds one for a paint event and zero for any other.
        count += event->type() == QEvent::Paint;
        // Passing the event on lets the widget paint as usual; swallowing it would change what is
        // being measured.
        return false;
    }
};

TEST_P(BaseControls, APageFrameIsPaintedAgainOnlyWhenItsTabsOrPagesMove)
{
    QString amount;
    host([&](HostForm&) -> Item {
        return pageFrame("pages", {{"eins", "Eins", Fields{{"Betrag", textBox("amount", &amount)}}},
                                   {"zwei", "Zwei", label("Leer")}});
    });
    auto& frame = ui.control<QTabWidget>("pages");
    // Installed after the window is built, so the first painting does not count.
    const Paints paints(ui.widget("amount"));
    // What a control on a page does that asks for room, although nothing changes its place.
    ui.act([&] { QCoreApplication::postEvent(&frame, new QEvent(QEvent::LayoutRequest)); });
    EXPECT_EQ(paints.count, 0);

    ui.act([&] { frame.setTabText(0, "Eins mit einem viel längeren Namen"); });
    EXPECT_GT(paints.count, 0) << "a wider tab moves the frame around the page";
}

TEST_P(BaseControls, ATableWithoutABufferHasNoChangeToSaveButItsNewRowIsConfirmed)
{
    fillLibrary({"Alt"});
    host([&](HostForm& form) -> Item {
        form.setTabelle(form.app().openView(library));
        return textBox("titel", library.titel);
    });
    // Without a buffer the new row is in the table at once. Saving merely confirms it, and the
    // undo afterwards finds nothing to take back, so both rows remain.
    ui.toolbar("cmd_new");
    ui.toolbar("cmd_save");
    ui.toolbar("cmd_undo");
    EXPECT_EQ(store->count(library), 2);

    // Forces the state that cannot arise by typing here, a pending change without a buffer, which
    // saving has to report.
    dynamic_cast<HostForm&>(ui.form()).markChanged();
    ui.expectBox("Buffering nicht eingeschaltet").toolbar("cmd_save");
}

TEST_P(BaseControls, ADoubleClickSendsASpinnerToTheOtherEnd)
{
    int number = 3;
    host([&](HostForm&) { return Item(spinner("spin", &number, 1, 12)); });
    // From 3 the first double click goes to the upper end, and from there the next one goes to the
    // lower.
    ui.doubleClick("spin");
    EXPECT_EQ(number, 12);
    ui.doubleClick("spin");
    EXPECT_EQ(number, 1);
}

} // namespace
} // namespace fondara
