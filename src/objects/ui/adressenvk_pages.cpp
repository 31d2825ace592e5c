// The layout of the address form: the tree of the chain beside three pages of addresses.

#include "objects/tables/addresses.h"
#include "objects/ui/adressenvk.h"

namespace fondara {

using namespace db;

namespace {

// Backgrounds of the marker cells on the complete page: the first for an address in m_marked, the
// second for one that is not.
const QColor marked(255, 0, 0);
const QColor unmarked(128, 128, 192);

} // namespace

// Sets m_tree, which is null until then and which isAddressNode() dereferences. A node is left
// only if checkData() agrees, so pending input is settled before showNode() turns to another
// record.
Item AdressenVk::tree()
{
    m_tree = new MyTree("tvAdressen");
    m_tree->mayLeaveNode([this] { return checkData(); }).onNodeClick([this] { showNode(); });
    return *m_tree;
}

Item AdressenVk::detailsPage()
{
    // For the fields whose change calls refreshLetter(); the check box "auto" does the same. Boxes
    // made with plain textBox(), such as the telephone numbers, do not trigger it. The inner
    // lambda captures only this, because it outlives the call.
    const auto box = [this](const Column<QString>& field) -> InputBox& {
        InputBox& shown = textBox(field.name(), {m_addresses, field});
        return shown.onChange([this] { refreshLetter(); });
    };
    // A rule and not a stored bool: the right is asked for when the rule is evaluated. Both memo
    // boxes share it.
    const Rule mayWrite = [this] { return app().getUserRight(Right::Save); };
    return HBox{
        weighted(3,
                 Fields{
                     {"Suchbegriff", textBox("titel", {m_addresses, adressen.titel})},
                     {"Adresse1", box(adressen.adresse1)},
                     {"Adresse2", box(adressen.adresse2)},
                     {"Adresse3", box(adressen.adresse3)},
                     {"Strasse", box(adressen.strasse)},
                     {"Plz", box(adressen.plz).chars(10), "Ort", box(adressen.ort)},
                     {"Plzp", box(adressen.plzp).chars(10), "Postfach",
                      box(adressen.postfach).chars(20)},
                     {"Anrede", textBox("anrede", {m_addresses, adressen.anrede})},
                     {"Telefon1", textBox("telefon1", {m_addresses, adressen.telefon1})},
                     {"Telefon2", textBox("telefon2", {m_addresses, adressen.telefon2})},
                     {"Telefon3", textBox("telefon3", {m_addresses, adressen.telefon3})},
                     {"Fax", textBox("fax", {m_addresses, adressen.fax})},
                     {"Email", textBox("email", {m_addresses, adressen.email})},
                     {"Internet", textBox("internet", {m_addresses, adressen.internet})},
                 }),
        weighted(
            2,
            VBox{
                label("Info"),
                weighted(
                    1, memoBox("info", {m_addresses, adressen.info}).editableIf(mayWrite).lines(5)),
                label("Briefanschrift"),
                weighted(1, memoBox("anschrift", {m_addresses, adressen.anschrift})
                                .editableIf(mayWrite)
                                .lines(6)),
                checkBox("auto", "automatische Anpassung der Briefanschrift",
                         {m_addresses, adressen.auto_})
                    .onChange([this] { refreshLetter(); }),
            }),
    };
}

// Shows the same cursor as the other two pages, m_addresses, so there is no second set of rows to
// keep in step. Telefon2 is the one column marked as editable here.
Item AdressenVk::thematicPage()
{
    return grid("grdThematisch", m_addresses,
                {
                    column("Adresse1", adressen.adresse1).grows(2),
                    column("Adresse2", adressen.adresse2).grows(2),
                    column("Telefon1", adressen.telefon1).chars(14),
                    column("Telefon2", adressen.telefon2).chars(14).editable(),
                    column("Telefon3", adressen.telefon3).chars(14),
                    column("Fax", adressen.fax).chars(14),
                    column("eMail", adressen.email).grows(2),
                });
}

// The marker column has no field behind it: its value comes from m_marked, and input goes to
// toggleMark() instead of into the row. PLZ is computed as well, to show the value without its
// padding.
Item AdressenVk::completePage()
{
    // Looks into m_marked at each call, so a change to the set needs no new column.
    const auto isMarked = [this](const Row& row) { return m_marked.contains(row.key()); };
    return grid(
        "grdKomplett", m_addresses,
        {
            column("", isMarked)
                .named("marker")
                .background([=](const Row& row) { return isMarked(row) ? marked : unmarked; })
                .editableIf([this](const Row&) {
                    // A link needs a record to attach to. At the root nodeRecord() is 0, so the
                    // marker takes no input there, even with the right to save.
                    return app().getUserRight(Right::Save) && nodeRecord() > 0;
                })
                .writeWith([this](const Value& entered) { toggleMark(entered.as<bool>()); }),
            column("Adresse1", adressen.adresse1).grows(3),
            column("Adresse2", adressen.adresse2).grows(2),
            column("Strasse", adressen.strasse).grows(2),
            column("PLZ", [](const Row& row) { return row[adressen.plz].trimmed(); }).chars(6),
            column("Ort", adressen.ort).grows(1),
        });
}

void AdressenVk::layOut()
{
    // Gives the three pages the same handlers: a page is left only if checkData() agrees, and
    // enterPage() runs for whichever page is entered.
    const auto page = [this](const char* name, const char* caption, const Item& content) {
        return Page{.name = name,
                    .caption = caption,
                    .content = content,
                    .onEnter = [this] { enterPage(); },
                    .onLeave = [this] { return checkData(); }};
    };
    // Made ahead of the layout expression, so that m_tree is set before a page is built.
    const Item addresses = tree();
    // The pages must stay in the order of the enumeration Tab, which starts at 1, because tab()
    // casts the number of the active page to it. keptIn() fills the m_pages that tab() reads.
    HBox{
        weighted(3, Group{"Adressverknüpfung", addresses}),
        weighted(7, pageFrame("pfAdressen",
                              {
                                  page("pgDetails", "Adressdetails", detailsPage()),
                                  page("pgThematisch", "thematische Adressliste", thematicPage()),
                                  page("pgKomplett", "komplette Adressliste", completePage()),
                              })
                        .keptIn(m_pages)),
    }
        .attachTo(this);
}

} // namespace fondara
