/*
 * Puts a single text field of a cursor into a memo box that fills the form. The constructor opens
 * the rows through openRows, and init refuses the start if it could not get that far. Adding,
 * copying and deleting records only show a message.
 */
#include "framework/dialogs/edit_memo.h"

#include "framework/controls/memo_box.h"
#include "framework/layout.h"

namespace fondara {

namespace {

// All six must be passed, though those at positions 2 and 5 are not read here.
constexpr int argumentCount = 6;

} // namespace

EditMemo::EditMemo(Desk& desk, const Arguments& arguments)
    : FormLu(desk, "editmemo", "Freitext editieren")
{
    lModal = isCentred = true;
    // Leaves the form without a table, which is how init recognises the wrong call.
    if (arguments.count() < argumentCount)
        return;
    if (const QString caption = arguments.get<QString>(3); !caption.trimmed().isEmpty())
        setCaption(caption);
    irepid = arguments.get(4, 0);

    Cursor& rows = openRows(arguments.get<QString>(0));
    const Field* field = rows.relation().findField(arguments.get<QString>(1));
    if (!field || field->type() != Type::Text)
        throw std::logic_error(rows.alias().toStdString() + " has no such text");
    setTabelle(rows);
    Item(memoBox("ebFreitext", {rows, *field})).attachTo(this);
    designedSize = {640, 400};
}

Cursor& EditMemo::openRows(const QString& alias)
{
    // An open cursor supplies its own relation; otherwise the alias is looked up as a relation's
    // name.
    const Cursor* open = app().workspace().find(alias);
    const Relation* relation = open ? &open->relation() : findRelation(alias);
    if (!relation)
        throw std::logic_error("there is no table " + alias.toStdString());
    Cursor& rows = app().reopenView(*relation, alias);
    rows.setBuffered(true);
    // The box needs a row to edit. A new one is tied to the current object if the relation has an
    // objnr field.
    if (rows.isEmpty()) {
        const Field* objnr = relation->findField("objnr");
        rows.insert(objnr ? Assignments{Assignment::untyped(*objnr, app().nObjId)} : Assignments());
    }
    return rows;
}

bool EditMemo::init()
{
    if (!tabelle())
        app().msgBox("Die Anzahl der Parameter ist fehlerhaft!");
    return tabelle() != nullptr;
}

bool EditMemo::newRecord()
{
    app().msgBox("Neuanlage nicht möglich!");
    return false;
}

void EditMemo::copy()
{
    app().msgBox("Kopie nicht möglich!");
}

bool EditMemo::deleteRecord(bool)
{
    app().msgBox("Löschen nicht möglich!");
    return false;
}

} // namespace fondara
