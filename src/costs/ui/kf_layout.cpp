// The pages of the statement form: the head, the sections, the positions and the distribution.

#include "accounts/tables/budget_year.h"
#include "costs/logic/statement_entries.h"
#include "costs/tables/statements.h"
#include "costs/ui/kf_colours.h"
#include "costs/ui/kf_form.h"
#include "financing/panels/objektkopf.h"
#include "framework/forms.h"
#include "framework/grid/column_totals.h"
#include "shell/tables/clerks.h"

namespace fondara {

using namespace db;

namespace {

// The grids take nine digits before the decimals and the figure boxes eight; wholeAmount leaves
// the decimals out.
constexpr Mask gridAmount = "999,999,999.99";
constexpr Mask wholeAmount = "999,999,999";
constexpr Mask headAmount = "99,999,999.99";

// The heading is also the column's name, and columnTotals refers to columns by that name. A
// heading changed in a grid must be changed in its totals too, down to the double space in
// "tatsächliche  Ausgaben".
GridColumn amount(const QString& heading, CellValue value, Mask mask = gridAmount)
{
    return column(heading, std::move(value)).named(heading).mask(mask).wrapsHeading();
}

/// Red where `isRed` holds, else green.
RowColour redOrGreen(std::function<bool(const Row&)> isRed)
{
    // Equal amounts count as green wherever the predicate is a strict comparison. The predicate is
    // captured by value because the returned function outlives this call.
    return [isRed](const Row& row) { return isRed(row) ? kfColours::red : kfColours::green; };
}

// Approved costs less the correction, for example 100,000 - 2,500 = 97,500. The sections grid uses
// it both as the financed costs and as the approved income, and measures the differences against
// it.
Money financedSection(const Row& row)
{
    return row[kfbalst.genehmigt] - row[kfbalst.korrektur];
}

} // namespace

// Builds the pages before the outer box, as the box takes in the finished frame. The page
// functions set m_inner and m_positionsGrid on the way, and keptIn below sets m_pages, which isOn
// needs.
void FrmKf::layOut()
{
    // Pages are counted from 1 in this order, and isOn expects the head on page 1. The second page
    // is disabled but still holds its place.
    PageFrame& pages =
        pageFrame("pfKfKopf", {
                                  {.name = "pgKopf",
                                   .caption = "\\<Kostenfeststellung - Finanzierung",
                                   .content = headPage(),
                                   .onLeave = [] { return true; }},
                                  {.name = "pgText",
                                   .caption = "\\<Textbaustein-/Überschussabbauliste",
                                   .content = Item("Diese Seite ist nicht freigegeben."),
                                   .enabledIf = [] { return false; },
                                   .onLeave = [] { return true; }},
                                  {.name = "pgVerteiler",
                                   .caption = "\\<Verteilerliste",
                                   .content = distributionPage(),
                                   .onEnter = [this] { setTabelle(m_statements); },
                                   .onLeave = [] { return true; }},
                              });
    VBox{
        objektkopf(app(), Objektkopf::Shows::Project).onlyViewsObject().below(contactFields()),
        weighted(1, pages.keptIn(m_pages)),
    }
        .attachTo(this);
}

// The clerk's number, fax and email are fields of the statement, not of the clerk. Choosing a
// clerk copies them in through takeClerk, and they can then be changed for this statement alone.
Item FrmKf::contactFields()
{
    // A function rather than a value, so that the fields are judged again after booking and lock
    // once the statement is no longer a draft.
    const auto draft = [this] { return mayEdit(); };
    return HBox{
        "SGL",
        comboBox("cbFaSB", {m_statements, kf.sb_id},
                 Choices(fitsbv)
                     .showing(concat({sachbear.bezeich_sb, ", ", sachbear.cvorname}))
                     .library("Sachbearbeiterbibliothek"))
            .editableIf(draft)
            .onChange([this] { takeClerk(); }),
        "Durchwahl",
        textBox("txtDurchwahl", {m_statements, kf.durchwahl}).editableIf(draft).chars(14),
        "Fax",
        textBox("txtFax", {m_statements, kf.fax}).editableIf(draft).chars(14),
        "Email",
        weighted(1, textBox("txtEmail", {m_statements, kf.email}).editableIf(draft)),
    };
}

// Address, dates and options stand above, the inner frame with sections and positions below. The
// inner frame has the only weight, so it takes the height that is left.
Item FrmKf::headPage()
{
    const auto draft = [this] { return mayEdit(); };
    // The return type is spelled out because a lambda would otherwise return the box by value, and
    // widgets cannot be copied.
    const auto date = [&](const QString& name, const Field& field) -> InputBox& {
        return dateBox(name, {m_statements, field}).editableIf(draft);
    };
    // Returns a pointer for the same reason; the uses below dereference it.
    const auto flag = [&](const QString& name, const QString& caption, const Field& field) {
        return &checkBox(name, caption, {m_statements, field}).editableIf(draft);
    };
    MemoBox& address = memoBox("edtAnschrift", {m_statements, kf.anschrift}).editableIf(draft);
    // Four text lines plus 12 pixels for the frame and margins: with a line spacing of 16 that
    // makes 76.
    address.setFixedHeight(address.fontMetrics().lineSpacing() * 4 + 12);
    MemoBox& info = memoBox("edtInfo", {m_statements, kf.info}).editableIf(draft);
    // setFixedHeight sets minimum and maximum alike, so the maximum of the address box is its
    // exact height and both boxes end level.
    info.setFixedHeight(address.maximumHeight());
    // Decides whether the resubmission date and its text are visible. It reads the field behind
    // the checkbox Frmchkbox2.
    const auto resubmission = [this] { return bool(m_statements[kf.wv]); };

    // Address and text side by side, so that the positions below keep room for their rows.
    const Item head = HBox{
        weighted(
            6,
            Fields{
                {"Anschrift", address,
                 button("cmdAdresse", {}, [this] { takeAddress(); })
                     .withIcon("document-import")
                     .tip("Vorbelegungsadresse direkt übernehmen"),
                 "Info", info},
                {button("Cbbase2", "Genehmigung vom", [this] { fillApprovalDates(); })
                     .enabledIf(draft),
                 HBox{weighted(
                          1, textBox("tbGenDatum", {m_statements, kf.cgendatum}).editableIf(draft)),
                      button("Cbbase3", {}, [this] { showPicker(!m_isPickerShown); })
                          .textFrom([this] {
                              // The caption names what the next click will do. showPicker flips
                              // the flag and then refreshes the form, which brings the caption up
                              // to date.
                              return app().getCaption(m_isPickerShown
                                                          ? "Finanzierungsmittelarten ausblenden"
                                                          : "Finanzierungsmittelarten anzeigen");
                          })
                          .evenInViewMode()}},
            }),
        weighted(
            5,
            Fields{
                {"Kostenfeststellung vom:", date("Datebox1", kf.festgestelltAm),
                 "Finanzierungsübersicht vom:", date("Datebox2", kf.uebersichtVom)},
                {*flag("Frmchkbox1", "mit Dekanatsverweis", kf.dekanat),
                 *flag("Frmchkbox3", "prozentuale Verteilung gemäß Finanzierung", kf.autofin)},
                {optionGroup(
                     "Frmog1", {m_statements, kf.nastatus},
                     {{"Ihr", Schreiben::Ihr}, {"Unser   Schreiben vom:", Schreiben::Unser}})
                     .editableIf([this] { return isDraft(); }),
                 date("Datebox4", kf.schreibenVom), *flag("Frmchkbox2", "Wiedervorlage", kf.wv),
                 date("Datebox3", kf.wiedervorlageAm).visibleIf(resubmission)},
                // Only while a resubmission is wanted.
                {"Wiedervorlagetext", textBox("tbWVText", {m_statements, kf.cwvtext})
                                          .editableIf(draft)
                                          .visibleIf(resubmission)},
            }),
    };
    // The order must match the enum InnerPage: sections 1, accounts 2, positions 3. The disabled
    // accounts page therefore has to stay, or isOn(Positions) would no longer hit the positions
    // page.
    PageFrame& inner = pageFrame(
        "PFKf", {
                    {.name = "pgBa",
                     .caption = "tatsächliche \\<Ausgaben, Bauabschnittsselektion",
                     .content = sectionsPage(),
                     .onEnter =
                         [this] {
                             // Entering the page drops any filter on the sections and starts at
                             // the first one.
                             m_sections.setFilter({});
                             m_sections.first();
                         },
                     .onLeave = [] { return true; }},
                    {.name = "pgKonten",
                     .caption = "tastächliche \\<Einnahmen gemäß  Finanzierungsübersicht",
                     .content = Item("Diese Seite ist nicht freigegeben."),
                     .enabledIf = [] { return false; },
                     .onLeave = [] { return true; }},
                    {.name = "pgPositionen",
                     .caption = "detaillierte \\<Finanzierungsübersicht, Nachfinanzierung",
                     .content = positionsPage(),
                     .onEnter = [this] { positionChanged(); },
                     .onLeave = [] { return true; }},
                });
    return VBox{head, weighted(1, inner.keptIn(m_inner))};
}

// A read-only box whose figure is asked for through a function, so it follows the working rows.
// With isAbsolute the sign is carried by the colour: -250.00 is shown as 250.00 in red, 250.00 in
// green, and 0 in the ordinary text colour.
Item FrmKf::figureBox(const QString& name, std::function<Money()> value, bool isAbsolute)
{
    // The lambda holds its own copy of the function, since the box lives on after this call
    // returns.
    InputBox& box = whgBox(
        name, [value, isAbsolute] { return isAbsolute ? value().abs() : value(); }, headAmount);
    box.readOnly();
    // The colour takes the value before abs; from the shown amount, red could never result.
    if (isAbsolute)
        box.colour([value] { return kfColours::bySign(value().scaled()); });
    return box;
}

// The grid of the sections with their marks and expenses, and beneath it the totals. The cursor
// holds copies of m_work.sections, so entries do not go into it directly: writeWith hands them to
// markSection and enterExpenses, which work on m_work and refill the cursor.
Item FrmKf::sectionsPage()
{
    // Expenses can be typed only for a marked section, in a draft, by a clerk with the right to
    // save. expensesDoubleClick asks for the same.
    const auto enterable = [this](const Row& row) {
        return mayEdit() && bool(row[kfbalst.marker]);
    };
    // Differences are shown without a sign and only the colour tells the direction. With 100,000
    // financed, expenses of 110,000 give 10,000 in red, expenses of 90,000 give 10,000 in green.
    Grid& sections = grid(
        "grdvbgbma", m_kfbalst,
        {
            column({}, kfbalst.marker)
                .named("marker")
                .editableIf([this](const Row&) { return mayEdit(); })
                .writeWith([this](const Value& mark) { markSection(mark.as<bool>()); }),
            column("Bauabschnitt", kfbalst.titel).named("Bauabschnitt").grows(3),
            amount("Sollkosten", kfbalst.sollkosten, wholeAmount),
            amount("genehmigte und finanzierte Kosten", financedSection),
            amount("tatsächliche  Ausgaben", kfbalst.ausgaben)
                .editableIf(enterable)
                .colour(redOrGreen(
                    [](const Row& r) { return r[kfbalst.sollkosten] < r[kfbalst.ausgaben]; }))
                .writeWith([this](const Value& typed) { enterExpenses(typed); })
                .onDoubleClick([this] { expensesDoubleClick(); }),
            amount("Mehr-/Minder- ausgaben",
                   [](const Row& r) { return (financedSection(r) - r[kfbalst.ausgaben]).abs(); })
                .colour(redOrGreen(
                    [](const Row& r) { return r[kfbalst.ausgaben] > financedSection(r); })),
            amount("Einnahmen laut Genehmigung", financedSection),
            amount("tatsächliche Einnahmen", kfbalst.einnahmen).colour(redOrGreen([](const Row& r) {
                // Less income than was financed is red: 80,000 against 100,000. Exactly 100,000 is
                // green, and the next column then shows 0, also in green.
                return r[kfbalst.einnahmen] < financedSection(r);
            })),
            amount("Mehr-/Minder- einnahmen",
                   [](const Row& r) { return (r[kfbalst.einnahmen] - financedSection(r)).abs(); })
                .colour(redOrGreen(
                    [](const Row& r) { return r[kfbalst.einnahmen] < financedSection(r); })),
            amount("aktuelle Deckung",
                   [](const Row& r) { return (r[kfbalst.einnahmen] - r[kfbalst.ausgaben]).abs(); })
                .colour(redOrGreen(
                    [](const Row& r) { return r[kfbalst.einnahmen] < r[kfbalst.ausgaben]; })),
        });
    // The empty handler gives a double click on the row no action of its own; the expenses column
    // has its own handler.
    sections.passive().lines(3).onDoubleClick([] {});
    // Computes the figures afresh from the working rows at each call, so boxes and labels cannot
    // lag behind an entry once they are redrawn.
    const auto f = [this] { return figures(); };
    // The box beside it shows no sign, so this label puts the direction into words: -3,000 reads
    // "Mehrausgaben", 3,000 "Minderausgaben" and 0 "MA-Deckung".
    Label& maLabel = label("lblMA", "MA").captionFrom([f] {
        const Money ma = f().ma();
        return ma.isNegative() ? "Mehrausgaben" : ma.isPositive() ? "Minderausgaben" : "MA-Deckung";
    });
    // The same for the balance: below 0 it is a "Fehlbetrag", above 0 an "Überschuss", and at 0
    // the statement is covered.
    Label& saldoLabel = label("lblSaldo", "ÜF").captionFrom([f] {
        const Money saldo = f().saldo();
        return saldo.isNegative() ? "Fehlbetrag" : saldo.isPositive() ? "Überschuss" : "KF-Deckung";
    });
    for (Label* text : {&maLabel, &saldoLabel})
        text->setAlignment(Qt::AlignCenter);
    // The boxes take their amounts from figures(), not from the cells of the grid. Two of them
    // show fi, because both columns above them show the financed amount. The trailing 1 puts the
    // wording on a second line, under its figure.
    return VBox{
        weighted(1, sections),
        columnTotals(
            "sumBa", sections,
            {{"Bauabschnitt", &label("lblSummen", "Summen der markierten Bauabschnitte")},
             {"Sollkosten", figureBox("KF_Sk", [f] { return f().sk; }).widget()},
             {"genehmigte und finanzierte Kosten",
              figureBox("KF_FI", [f] { return f().fi; }).widget()},
             {"tatsächliche  Ausgaben", figureBox("KF_TA", [f] { return f().ta; }).widget()},
             {"Mehr-/Minder- ausgaben", figureBox(
                                            "KF_MA", [f] { return f().ma(); }, true)
                                            .widget()},
             {"Einnahmen laut Genehmigung", figureBox("KF_ELG", [f] { return f().fi; }).widget()},
             {"tatsächliche Einnahmen", figureBox("KF_TE", [f] { return f().te; }).widget()},
             {"Mehr-/Minder- einnahmen", figureBox(
                                             "KF_ME", [f] { return f().me(); }, true)
                                             .widget()},
             {"aktuelle Deckung", figureBox(
                                      "KF_Saldo", [f] { return f().saldo(); }, true)
                                      .widget()},
             {"Mehr-/Minder- ausgaben", &maLabel, 1},
             {"aktuelle Deckung", &saldoLabel, 1}}),
    };
}

// The grid of the positions with its totals. As with the sections, the rows are copies: every
// entry goes through a method that changes m_work.positions and then calls showWork.
Item FrmKf::positionsPage()
{
    const auto draftRow = [this](const Row&) { return mayEdit(); };
    // Depends on the draft state alone. Whether a particular cell takes input is decided by its
    // editableIf.
    const auto entryColour = [this](const Row&) { return isDraft() ? kfColours::entry : QColor(); };
    // Makes the handler for a heading's double click. It sorts m_work.positions itself, since
    // showWork assigns the rows in the order of that vector; the current position stays current.
    // m_byAccount is kept so that markSection can restore the order, and so that the bold column
    // shows which order applies.
    const auto sortBy = [this](bool byAccount) {
        return [this, byAccount] {
            m_byAccount = byAccount;
            byAccount ? sortByAccount(m_work.positions) : sortBySection(m_work.positions);
            showWork();
        };
    };
    // The budget year can be changed only on a new follow-up position, and the list offers only
    // years that are not deleted. Income and action have further conditions of their own, asked
    // row by row through mayEnterIncome and mayChooseAction.
    Grid& positions =
        grid(
            "grdProjFpp", m_projfpp,
            {
                column("Bauabschnitt", projfpp.titel)
                    .named("Bauabschnitt")
                    .grows(2)
                    .onHeadingDoubleClick(sortBy(false))
                    .boldIf([this](const Row&) { return !m_byAccount; }),
                column("FI", [](const Row& r) { return fiText(r); }).chars(5),
                column("Finanzierungsmittelart", projfpp.fikonto)
                    .named("Finanzierungsmittelart")
                    .grows(3)
                    .colour([](const Row& r) {
                        // Blue text marks an account that can be paid out; other rows keep the
                        // ordinary colour. The background is independent of it, so a new payable
                        // position is blue on green.
                        return r[projfpp.auszahlbar] ? kfColours::blue : QColor();
                    })
                    .background(
                        [](const Row& r) { return r[projfpp.new_] ? kfColours::added : QColor(); })
                    .onHeadingDoubleClick(sortBy(true))
                    .boldIf([this](const Row&) { return m_byAccount; }),
                column("HHJ", projfpp.hhj_id)
                    .named("HHJ")
                    .chars(6)
                    .choose(Choices(vhhj).where(!hhj.geloescht))
                    .editableIf([this](const Row& r) { return mayEdit() && bool(r[projfpp.new_]); })
                    .writeWith([this](const Value& year) { chooseYear(year); }),
                amount("genehmigte und finanzierte Kosten",
                       [](const Row& r) { return financedOf(r); }),
                amount("tatsächliche Einnahmen", projfpp.te)
                    .editableIf([this](const Row& r) { return mayEdit() && mayEnterIncome(r); })
                    .background(entryColour)
                    .colour(redOrGreen([](const Row& r) { return r[projfpp.te] != financedOf(r); }))
                    .writeWith([this](const Value& typed) { enterIncome(typed); })
                    .onDoubleClick([this] { incomeDoubleClick(); }),
                amount("Mehr-/Minder- einnahmen",
                       [](const Row& r) { return (r[projfpp.te] - financedOf(r)).abs(); })
                    .colour(redOrGreen([](const Row& r) { return r[projfpp.te] < financedOf(r); })),
                amount("Korrektur", projfpp.nf)
                    .editableIf(draftRow)
                    .background(entryColour)
                    .writeWith([this](const Value& typed) { enterAmount(typed); })
                    .onDoubleClick([this] { amountDoubleClick(); }),
                column("Art", projfpp.aktion)
                    .named("Art")
                    .chars(4)
                    .choose(Choices([] {
                        // Each code serves as both the stored value and the text shown, so
                        // chooseAction receives exactly what the clerk sees.
                        std::vector<Choice> codes;
                        for (const QString& code : aktion::all)
                            codes.push_back({code, code});
                        return codes;
                    }))
                    .editableIf([this](const Row& r) { return mayEdit() && mayChooseAction(r); })
                    .writeWith([this](const Value& code) { chooseAction(code); }),
            })
            .lines(3)
            .keptIn(m_positionsGrid);
    // Moving to another row takes the picker along to that account and year, even while the picker
    // is hidden. newRecord reads its choice from there.
    positions.passive().onDoubleClick([] {}).onRowChanged([this] { positionChanged(); });
    const auto f = [this] { return figures(); };
    // Same wording as on the sections page and from the same figures, so the two pages agree. A
    // change to the words has to be made in both.
    Label& maLabel = label("lblMA3", "MA").captionFrom([f] {
        const Money ma = f().ma();
        return ma.isNegative() ? "Mehrausgaben" : ma.isPositive() ? "Minderausgaben" : "MA-Deckung";
    });
    Label& saldoLabel = label("lblSaldo3", "ÜF").captionFrom([f] {
        const Money saldo = f().saldo();
        return saldo.isNegative() ? "Fehlbetrag" : saldo.isPositive() ? "Überschuss" : "KF-Deckung";
    });
    for (Label* text : {&maLabel, &saldoLabel})
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The totals take three lines: the sums of the columns, then the actual expenses with the
    // balance, then the difference in expenses. The last number of an entry chooses the line, and
    // without it the entry stands on the first.
    return VBox{
        weighted(1, positions),
        columnTotals(
            "sumFpp", positions,
            {{"Finanzierungsmittelart", &label("lblSummen3", "Summen")},
             {"genehmigte und finanzierte Kosten",
              figureBox("KF_FI3", [f] { return f().fi; }).widget()},
             {"tatsächliche Einnahmen", figureBox("KF_TE3", [f] { return f().te; }).widget()},
             {"Mehr-/Minder- einnahmen", figureBox(
                                             "KF_ME3", [f] { return f().me(); }, true)
                                             .widget()},
             {"Korrektur", figureBox("KF_KfKorr", [f] { return f().kfKorr; }).widget()},
             {"Finanzierungsmittelart", &label("lblTA3", "tats. Ausgaben"), 1},
             {"genehmigte und finanzierte Kosten",
              figureBox("KF_TA3", [f] { return f().ta; }).widget(), 1},
             {"Mehr-/Minder- einnahmen", &saldoLabel, 1},
             {"Korrektur",
              figureBox(
                  "KF_Saldo3", [f] { return f().saldo(); }, true)
                  .widget(),
              1},
             {"Finanzierungsmittelart", &maLabel, 2},
             {"genehmigte und finanzierte Kosten",
              figureBox(
                  "KF_MA3", [f] { return f().ma(); }, true)
                  .widget(),
              2}}),
    };
}

// The list of recipients. Marks, texts, order and dates are edited in the cursor only and reach
// the database when cmdSpeichern is pressed; until then, reading the list again replaces them.
Item FrmKf::distributionPage()
{
    // Asks for the right alone and not for a draft, so the list can still be changed when the
    // statement is valid.
    const auto mayChange = [this](const Row&) { return app().getUserRight(Right::Save); };
    // Makes the write handler for one column. The handler keeps a reference to the field, so it
    // must be given one that outlasts the grid, like the table's own fields here, and not a
    // temporary.
    const auto changeRow = [this](const Field& field) {
        return [this, &field](const Value& value) {
            // The change is made in a copy of all rows, because a new position number may move the
            // row and the list has to be sorted as a whole.
            std::vector<Row> rows = m_kfverteiler.rows();
            const int key = m_kfverteiler.key();
            for (Row& row : rows) {
                if (row.key() == key)
                    row.setValue(field, value);
            }
            // With positions 10, 20 and 30, changing 30 to 15 gives 10, 15, 20. The sort is
            // stable, so rows with the same number keep their present order.
            std::ranges::stable_sort(rows, {},
                                     [](const Row& r) { return r[kfverteiler.position]; });
            m_kfverteiler.assign(rows);
            // The edited row may have moved, so it is found again by its key and the clerk stays
            // on it.
            m_kfverteiler.locateKey(key);
        };
    };
    // Shared by the right click and the button. The id of the current row's library entry is
    // passed along so that the library can open on it.
    const auto openLibrary = [this] {
        desk().doForm("bibliothek",
                      {QString("lib_kfverteilerv"), QString("Verteilertextbibliothek"),
                       m_kfverteiler[kfverteiler.lib_id]});
    };
    Grid& list =
        grid("GrdKfVerteiler", m_kfverteiler,
             {
                 column("Auswahl", kfverteiler.marker)
                     .editableIf(mayChange)
                     .background([](const Row& r) {
                         return r[kfverteiler.marker] ? kfColours::marked : kfColours::unmarked;
                     })
                     .writeWith(changeRow(kfverteiler.marker)),
                 column("Position", kfverteiler.position)
                     .chars(6)
                     .editableIf(mayChange)
                     .writeWith(changeRow(kfverteiler.position)),
                 column("Verteilertexte", kfverteiler.info)
                     .grows(5)
                     .multiLine()
                     .editableIf(mayChange)
                     .writeWith(changeRow(kfverteiler.info)),
                 column("Termin", kfverteiler.datum)
                     .chars(10)
                     .editableIf(mayChange)
                     .writeWith(changeRow(kfverteiler.datum)),
             })
            .linesPerRow(2)
            .passive();
    list.onDoubleClick([] {}).onRightClick(openLibrary);
    // Sets or clears the mark on all rows of the cursor, without writing to the database.
    const auto allMarks = [this](bool marked) {
        std::vector<Row> rows = m_kfverteiler.rows();
        for (Row& row : rows)
            row.set(kfverteiler.marker, marked);
        m_kfverteiler.assign(rows);
    };
    // False reads the list of this statement, true asks for the standard defaults. Either way the
    // rows in the grid are replaced, and changes not yet saved are gone.
    const auto reread = [this](bool defaults) {
        m_kfverteiler.assign(distributionList(app().data(), m_work.kfId, defaults));
    };
    const auto right = [this] { return app().getUserRight(Right::Save); };
    return VBox{
        weighted(1, list),
        HBox{
            button("cmdAlle", "Alle Einträge auswählen", [=] { allMarks(true); }).enabledIf(right),
            button("cmdKeine", "Alle Markierungen löschen", [=] { allMarks(false); })
                .enabledIf(right),
            button("cmdEinlesen", "Aktuelle Auswahl einlesen", [=] { reread(false); })
                .enabledIf(right),
            button("cmdStandard", "Standardvorbelegung einlesen", [=] { reread(true); })
                .enabledIf(right),
            button("cmdSpeichern", "Auswahlliste speichern",
                   [this] {
                       // The rows are taken from the cursor at the moment of saving, so they
                       // include the latest edits and their order.
                       write([this] {
                           saveDistributionList(app().data(), m_work.kfId, m_kfverteiler.rows());
                           return Outcome();
                       });
                       m_kfverteiler.first();
                   })
                .enabledIf(right),
            stretch,
            button("cmdBibliothek", "Bibliothek bearbeiten", openLibrary).enabledIf(right),
        },
    };
}

} // namespace fondara
