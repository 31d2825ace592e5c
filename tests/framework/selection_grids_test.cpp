/*
 * Tests how ticks in a grid turn into something lasting: a condition on ids, rows in a link table,
 * or a text of tokens such as "<3>". The clause and token functions are checked on plain values.
 * The grids are checked on a library of four entries, where ticks are first changed on screen and
 * then saved, reread or undone. The last test marks runs of rows by key.
 */
#include "framework/grid/grid_tools.h"
#include "framework/grid/selection_grids.h"
#include "framework/host_form.h"
#include "projects/tables/category_links.h"
#include "projects/tables/filter_sets.h"
#include "shell/logic/id_tokens.h"

namespace fondara {
namespace {

using db::vk_padlk;

TEST(MarkClauseTest, NamesTheShorterSide)
{
    // The list holds the ids 1 to entries, tokens the marked ones, and clause is the condition
    // expected for the column "id".
    struct Case
    {
        int entries;
        const char* tokens;
        const char* clause;
        bool alle = false;
    };
    // The side with fewer ids is named: 6 of 11 marked gives the 5 others with "!=", while a tie
    // of 5 and 5 stays with "=". Ids outside the list drop out, like 12 in a list of 10. All 3 of
    // 3 give no condition unless alle is set, but lists of one or two are still named.
    for (const Case& c : std::vector<Case>{
             {10, "", ""},
             {10, "<3><12>", "id=3"},
             {10, "<9><3><5><7><10>", "(id=3 OR id=5 OR id=7 OR id=9 OR id=10)"},
             {11, "<1><2><3><4><5><11>", "id!=6 AND id!=7 AND id!=8 AND id!=9 AND id!=10"},
             {3, "<1><2>", "id!=3"},
             {3, "<1><2><3>", ""},
             {3, "<1><2><3>", "(id=1 OR id=2 OR id=3)", true},
             {2, "<1><2>", "(id=1 OR id=2)"},
             {1, "<1>", "id=1"},
         }) {
        std::vector<int> list(c.entries);
        std::iota(list.begin(), list.end(), 1);
        EXPECT_EQ(markClause(list, c.tokens, c.alle).text("id"), c.clause);
    }
    // Which side is named matters for a row without an id: "id!=3" lets it through, "id=1" does
    // not.
    const Row withoutId(vk_padlk);
    EXPECT_TRUE(holds(markClause({1, 2, 3}, "<1><2>").on(vk_padlk.id_1), withoutId));
    EXPECT_FALSE(holds(markClause({1, 2, 3}, "<1>").on(vk_padlk.id_1), withoutId));
    // Removing takes out each "<1>" but leaves "<12>" alone. Adding drops the trailing space and
    // does not add a token twice.
    EXPECT_EQ(withToken("<1><12><1>", 1, false), "<12>");
    EXPECT_EQ(withToken(withToken("<12> ", 1), 1), "<12><1>");
}

class SelectionTest : public HostFormTest
{
protected:
    // Joins the marker column into one string from top to bottom, such as "xx--" for the first two
    // of four rows.
    QString ticks(const char* grid)
    {
        QString shown;
        for (const QString& cell : ui.cells(grid, "marker"))
            shown += cell.isEmpty() ? "-" : cell;
        return shown;
    }

    // In the order of the titles, so keys[0] belongs to "A" and to row 0 of the grids.
    const std::vector<int> keys = fillLibrary({"A", "B", "C", "D"});
};
ON_BOTH_ENGINES(SelectionTest);

TEST_P(SelectionTest, TicksBecomeLinkRowsOnlyWhenSaved)
{
    // Starts from an empty link table, so that the counts below cover only the links made here.
    store->remove(vk_padlk, Predicate());
    const auto link = [&](int owner, int entry) {
        return store->insert(vk_padlk, {{vk_padlk.id_1, owner}, {vk_padlk.id_2, entry}});
    };
    link(7, keys[0]);
    const int kept = link(7, keys[1]);
    // A link of another owner to the same entry. The condition on owner 7 has to keep it out of
    // reach.
    const int foreign = link(8, keys[0]);
    GrdSelektion* list = nullptr;
    host([&](HostForm& form) {
        form.setTabelle(form.app().openView(db::sysfilterv));
        auto& box = *new ContSelektion("box", form.app().openView(libraryView));
        list = &box.grdselektion;
        list->zieltabelle = &form.app().openView(db::vk_padlkv);
        list->cIdFeld = &vk_padlk.id_2;
        list->linksWhere = [] { return vk_padlk.id_1 == 7; };
        return Item(box);
    });
    EXPECT_EQ(ticks("grdselektion"), "xx--");
    // Without cWerte the grid cannot know what a new link should hold, and the save is refused.
    ui.expectBox("Es wurde keine Felderliste angegeben!").click("cmdSpeichern");
    list->cWerte = [](const Row& entry) -> Assignments {
        return {{vk_padlk.id_1, 7}, {vk_padlk.id_2, entry.key()}};
    };
    ui.click("cmdAlleSetzen");
    // Rereads the ticks from the stored links, which undoes setting all: back to "xx--". The two
    // clicks then turn A off and D on.
    ui.click("cmdAktuell");
    ui.clickCell("grdselektion", 0, "marker");
    ui.clickCell("grdselektion", 3, "marker");
    EXPECT_EQ(ticks("grdselektion"), "-x-x");
    EXPECT_EQ(store->count(vk_padlk), 3);

    // Saving works by difference: the link to A goes, B keeps its row and number, the foreign one
    // stays, and D gets the next number.
    ui.click("cmdSpeichern");
    using Link = std::tuple<int, int>;
    EXPECT_EQ(store->list(from(vk_padlk).orderBy({vk_padlk.lfdnr}), vk_padlk.lfdnr, vk_padlk.id_2),
              (std::vector<Link>{{kept, keys[1]}, {foreign, keys[0]}, {foreign + 1, keys[3]}}));

    ui.toolbar("cmd_new"); // still for the form's own table
    EXPECT_FALSE(ui.isEnabled("cmdSpeichern") || ui.isEnabled("grdselektion"));
    ui.click("cmdAlleLoeschen");
    EXPECT_EQ(ticks("grdselektion"), "----");
}

TEST_P(SelectionTest, TokensFollowTheTicksAndTicksTheTokens)
{
    const auto& memo = db::sysfilter.info;
    // The empty predicate matches every row, so whichever filter the form shows starts with C
    // ticked.
    store->update(db::sysfilter, Predicate(), {{memo, idToken(keys[2])}});
    GrdAbfrSel* list = nullptr;
    // Captured by reference, so the test can allow ticking after the grid is built.
    bool mayTick = false;
    host([&](HostForm& form) {
        form.setTabelle(form.app().openView(db::sysfilterv));
        list =
            new GrdAbfrSel("list", form.app().openView(libraryView), *form.tabelle(), memo, "id");
        return Item(list->marksIf([&] { return mayTick; }));
    });
    // The grid opens on the ticked entry, not on the first row.
    EXPECT_EQ(list->rows().key(), keys[2]);
    ui.clickCell("list", 0, "marker");
    EXPECT_EQ(ticks("list"), "--x-");

    mayTick = true;
    ui.clickCell("list", 0, "marker");
    ui.toolbar("cmd_save");
    // The new token goes behind the old one, so C comes before A although A stands higher in the
    // grid.
    EXPECT_EQ(store->value(from(db::sysfilter), memo), idToken(keys[2]) + idToken(keys[0]));
    // With every entry ticked there is nothing to restrict, so the text is empty. Undo then
    // returns to the ticks last saved.
    ui.run([&] { list->setAllMarks(true); });
    EXPECT_EQ(list->makeAbfrText(), "");
    ui.toolbar("cmd_undo");
    EXPECT_EQ(ticks("list"), "x-x-");
}

TEST_P(SelectionTest, ARunOfRowsTakesTheOppositeOfTheCurrentMark)
{
    host([&](HostForm& form) {
        return Item(*new MarkGrid("list", form.app().openView(libraryView)));
    });
    Cursor& rows = ui.control<Grid>("list").rows();
    // Each case starts on row 1 of four, unmarked, with a page of 2. End marks rows 1 to 3, Home
    // rows 1 and 0. Down and Up mark only row 1 and then move. PageDown marks 1 and 2 and stops on
    // 3. Other keys do nothing.
    for (const auto& [key, marks, end] : {std::tuple{Qt::Key_End, "-xxx", 3},
                                          {Qt::Key_Home, "xx--", 0},
                                          {Qt::Key_Down, "-x--", 2},
                                          {Qt::Key_Up, "-x--", 0},
                                          {Qt::Key_PageDown, "-xx-", 3},
                                          {Qt::Key_PageUp, "xx--", 0},
                                          {Qt::Key_A, "----", 1}}) {
        int counted = 0;
        // Clears the marks of the case before, so that row 1 is unmarked again and the run sets
        // marks instead of removing them.
        rows.requery();
        rows.moveTo(1);
        selectMarker(rows, key, 2, [&](bool mark) { counted += mark; });
        EXPECT_EQ(ticks("list"), marks);
        EXPECT_EQ(rows.position(), end);
        EXPECT_EQ(counted, QString(marks).count(u'x'));
    }
}

} // namespace
} // namespace fondara
