/*
 * Lists with check boxes, and two ways of keeping their ticks. The ticks themselves stand in the
 * `marker` column of the list's cursor; a change made in a cell arrives at setMark(), which writes
 * the row and then calls the virtual marksSet(). GrdSelektion leaves that hook alone and compares
 * the ticks with its link table in saveMarks(), while GrdAbfrSel uses it to rewrite its text at
 * once. Both load through showMarks(), which does not call the hook, so loading is not taken for
 * an edit. Re-reading a list clears its ticks, so requery() has to come before showMarks().
 */
#include "framework/grid/selection_grids.h"

#include "framework/controls/buttons.h"
#include "framework/controls/label.h"
#include "framework/dbf_steuer.h"
#include "framework/layout.h"
#include "shell/logic/id_tokens.h"

#include <QHeaderView>

namespace fondara {

namespace {

constexpr QColor ticked{255, 0, 0};
constexpr QColor unticked{128, 128, 192};

// Takes the first of the names that the list has, so their order is a preference; the exception
// names only the first. MarkGrid keeps a reference to the result, so the field must outlive the
// grid.
const Field& fieldOf(const Cursor& list, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (const Field* field = list.relation().findField(name))
            return *field;
    }
    throw std::logic_error(list.alias().toStdString() + " has no column " + *names.begin());
}

} // namespace

MarkGrid::MarkGrid(const QString& name, Cursor& list, std::vector<GridColumn> texts,
                   const QString& markHeading, size_t markAt)
    : Grid(name, list, {})
    , m_marker(fieldOf(list, {"marker"}))
{
    if (texts.empty()) {
        texts.push_back(column({}, fieldOf(list, {"bezeich_sb", "titel"})));
        horizontalHeader()->hide();
        setShowGrid(false);
    }
    // A position past the end is cut to the number of texts: with 2 texts, a `markAt` of 5 puts
    // the box last.
    texts.insert(texts.begin() + qsizetype(std::min(markAt, texts.size())),
                 column(markHeading, m_marker)
                     .chars(2)
                     .background([this](const Row& r) {
                         // Looked up whenever the colour is asked for, so markColour() still takes
                         // effect after the columns are bound. If the rule gives an invalid
                         // colour, the row's highlight shows instead.
                         if (m_markColour)
                             return m_markColour(r);
                         return isMarked(r) ? ticked : unticked;
                     })
                     .editableIf([this](const Row&) { return !m_marksIf || m_marksIf(); })
                     .writeWith([this](const Value& mark) { setMark(mark.as<bool>()); }));
    bind(list, std::move(texts));
    passive();
}

MarkGrid& MarkGrid::marksIf(Rule rule)
{
    m_marksIf = std::move(rule);
    return *this;
}

MarkGrid& MarkGrid::markColour(std::function<QColor(const Row& entry)> colour)
{
    m_markColour = std::move(colour);
    return *this;
}

void MarkGrid::setMark(bool mark)
{
    if (!rows().hasRow())
        return;
    rows().setValueAt(rows().position(), m_marker, mark);
    marksSet({rows().key()}, mark);
}

void MarkGrid::setAllMarks(bool mark)
{
    rows().setAll({Assignment::untyped(m_marker, mark)});
    rows().first();
    // Passes the key of every entry, including those whose tick was already so; an override of
    // marksSet() must cope with a mark that changes nothing.
    marksSet(listKeys(), mark);
}

void MarkGrid::showMarks(const std::vector<int>& keys)
{
    const std::set<int> wanted(keys.begin(), keys.end());
    for (int position = 0; position < rows().count(); ++position) {
        const Row& entry = rows().rowAt(position);
        // Only rows that differ are written, so flipping gives the wanted tick. With 3 and 5
        // ticked and 5 and 8 wanted, 3 and 8 flip and 5 is left alone. Keys that are not in the
        // list are ignored.
        if (isMarked(entry) != wanted.contains(entry.key()))
            rows().setValueAt(position, m_marker, !isMarked(entry));
    }
}

std::vector<int> MarkGrid::listKeys() const
{
    std::vector<int> keys;
    for (int position = 0; position < rows().count(); ++position)
        keys.push_back(rows().rowAt(position).key());
    return keys;
}

std::vector<int> MarkGrid::markedKeys() const
{
    std::vector<int> keys;
    for (const Row& entry : rows().rows()) {
        if (isMarked(entry))
            keys.push_back(entry.key());
    }
    return keys;
}

void GrdSelektion::attached()
{
    Grid::attached();
    getMarks();
}

// Has to be asked before readLinks(), which uses `zieltabelle` without a test of its own.
bool GrdSelektion::hasLinkTable()
{
    if (!zieltabelle)
        return app().report(Outcome(refuse("Keine Zieltabelle angegeben!")));
    if (!app().workspace().find(zieltabelle->alias()))
        return app().report(Outcome(refuse("Zieltabelle ist nicht geöffnet!")));
    return true;
}

std::vector<Row> GrdSelektion::readLinks()
{
    zieltabelle->requery();
    std::vector<Row> links = zieltabelle->rows();
    const Predicate own = linksWhere ? linksWhere() : Predicate();
    std::erase_if(links, [&](const Row& link) { return !holds(own, link); });
    return links;
}

void GrdSelektion::getMarks()
{
    if (ownGetMarks)
        return ownGetMarks();
    if (!cIdFeld) {
        app().msgBox("Es ist kein Verknüpfungsfeld angegeben!");
    } else if (hasLinkTable()) {
        std::vector<int> keys;
        for (const Row& link : readLinks())
            keys.push_back(link[*cIdFeld]);
        rows().requery();
        showMarks(keys);
    }
}

void GrdSelektion::saveMarks()
{
    if (ownSaveMarks)
        return ownSaveMarks();
    if (!cIdFeld) {
        app().msgBox("Es wurde kein Verknüpfungsfeld angegeben!");
    } else if (!cWerte) {
        // The current entry stands for all of them here: if it yields no values, nothing is
        // stored.
        app().msgBox("Es wurde keine Felderliste angegeben!");
    } else if (cWerte(rows().row()).empty()) {
        app().msgBox("Es wurde keine Werteliste angegeben!");
    } else if (hasLinkTable() && app().report(storeLinks())) {
        // storeLinks() inserts and removes rows in the store directly, so the cursor must be read
        // again to show them.
        zieltabelle->requery();
        rows().first();
    }
}

Outcome GrdSelektion::storeLinks()
{
    // The rows are changed in the base table, so the cursor's relation must have one.
    const Table& table = *zieltabelle->relation().baseTable();
    Store& store = app().workspace().store(table.place());
    return store.transaction([&]() -> Outcome {
        // Changes still held in the cursor are stored first, because readLinks() queries it anew;
        // a failure here returns before any link is compared.
        if (Outcome buffered = zieltabelle->store(); !buffered)
            return buffered;
        // Read inside the transaction, so that two workstations cannot add the same link.
        std::map<int, std::vector<int>> linksOfEntry;
        for (const Row& link : readLinks())
            linksOfEntry[link[*cIdFeld]].push_back(link.key());

        // Only differences are written. Say 1 and 3 are ticked of entries 1, 2 and 3, and the
        // links are 10 for entry 1 and 11 and 12 for entry 2: then 11 and 12 are surplus, one row
        // for 3 is missing, and 10 keeps its key. Links to entries outside the list stay
        // untouched.
        std::vector<int> surplus;
        std::vector<Row> missing;
        for (const Row& entry : rows().rows()) {
            const std::vector<int>& links = linksOfEntry[entry.key()];
            if (!isMarked(entry))
                surplus.insert(surplus.end(), links.begin(), links.end());
            else if (links.empty())
                missing.push_back(store.newRow(table, cWerte(entry)));
        }
        store.remove(table, in(table.keyColumn(), surplus));
        store.insertAll(table, std::move(missing));
        return {};
    });
}

GrdAbfrSel::GrdAbfrSel(const QString& name, Cursor& list, Cursor& definitions,
                       const Column<QString>& cMemoField, QString cAbfrFeld,
                       std::vector<GridColumn> texts, size_t markAt)
    : MarkGrid(name, list, std::move(texts), {}, markAt)
    , m_definitions(definitions)
    , m_memoField(cMemoField)
    , m_abfrFeld(std::move(cAbfrFeld))
{}

void GrdAbfrSel::attached()
{
    Grid::attached();
    getMarks();
}

void GrdAbfrSel::showValue()
{
    // Unlike getMarks(), this neither reads the list anew nor goes to the first ticked entry.
    showMarks(idsOfTokens(m_definitions[m_memoField]));
    Grid::showValue();
}

void GrdAbfrSel::getMarks()
{
    rows().requery();
    showMarks(idsOfTokens(m_definitions[m_memoField]));
    if (const std::vector<int> marked = markedKeys(); !marked.empty())
        rows().locateKey(marked.front());
}

void GrdAbfrSel::marksSet(const std::vector<int>& keys, bool mark)
{
    // Without a current row there is no text to hold the tokens, so the ticks stay in the list
    // alone.
    if (!m_definitions.hasRow())
        return;
    QString tokens = m_definitions[m_memoField];
    for (const int key : keys)
        tokens = withToken(tokens, key, mark);
    m_definitions.set(m_memoField, tokens);
    form().noteEdited(m_definitions);
}

QString GrdAbfrSel::makeAbfrText(bool alle)
{
    // The ticks decide only whether the list goes to its first entry; the clause is built from the
    // stored text and the keys of the whole list.
    if (!markedKeys().empty())
        rows().first();
    return markClause(listKeys(), m_definitions[m_memoField], alle).text(m_abfrFeld);
}

ContSelektion::ContSelektion(const QString& name, Cursor& list, const QString& caption)
    : ControlOf(name)
    , grdselektion(*new GrdSelektion("grdselektion", list))
{
    const Rule settled = [this] { return checkWhen(); };
    // `cmdAlleLoeschen` is the one button without the `settled` rule, which is what leaves
    // clearing possible on a new row.
    const std::array buttons{
        &button("cmdAktuell", "Aktuell", [this] { grdselektion.getMarks(); }).enabledIf(settled),
        &button("cmdAlleSetzen", "Alle setzen", [this] { grdselektion.setAllMarks(true); })
             .enabledIf(settled),
        &button("cmdAlleLoeschen", "Alle löschen", [this] { grdselektion.setAllMarks(false); }),
        &button("cmdSpeichern", "Speichern", [this] { grdselektion.saveMarks(); })
             .enabledIf(settled),
        &button("cmdLib", "Lib", [this] { editLibary(); }).enabledIf(settled),
    };
    std::vector<Item> column;
    for (Button* each : buttons) {
        each->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        column.emplace_back(*each);
    }
    column.emplace_back(stretch);
    VBox{label("lblSelektion", caption).wrapped(),
         weighted(1, HBox{weighted(1, grdselektion.enabledIf(settled)), VBox(column)})}
        .fill(this);
}

void ContSelektion::editLibary()
{
    if (!libary || libform.isEmpty())
        return;
    // The editor reads the list anew, which would lose the ticks.
    const std::vector<int> marked = grdselektion.markedKeys();
    form().desk().doForm(libform, {grdselektion.rows().alias(), libcaption, 1});
    // An entry deleted in the editor drops out of the ticks, and one added there comes unticked.
    grdselektion.showMarks(marked);
}

bool ContSelektion::checkWhen() const
{
    const auto* controller = dynamic_cast<DbfSteuer*>(&form());
    // A form that is not a DbfSteuer counts as settled.
    return !controller || !controller->isNew();
}

} // namespace fondara
