/*
 * Chooses the columns, title field, size and caption with which the library editor shows a
 * relation. Clerks, currencies and the two letter libraries have layouts of their own; the rest go
 * through plainColumns, which adds to title and info what a library has besides. Relations are
 * told apart by address, so a caller must pass the db object itself: a copy would fall through to
 * the plain layout.
 */
#include "admin/ui/library_layouts.h"

#include "objects/tables/structure.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"
#include "shell/tables/settings.h"

namespace fondara {

namespace {

// Turns a field name into a reference and throws where the relation has no such field, so a
// relation that is no library fails while its layout is built and not later in the grid.
const Field& fieldOf(const Relation& library, const char* name)
{
    const Field* field = library.findField(name);
    if (!field)
        throw std::logic_error(library.name().toStdString() + " is no library: it lacks " + name);
    return *field;
}

GridColumn cell(const char* heading, const Field& field)
{
    return column(heading, field).editable();
}

LibraryLayout clerkLayout()
{
    const auto& clerk = db::sachbear;
    return {
        .columns = {cell("Bezeichnung", clerk.bezeich_sb).grows(2), cell("Vorname", clerk.cvorname),
                    cell("Info", clerk.info), cell("Fa-SB", clerk.fat), cell("Fi-SB", clerk.fit),
                    cell("Telefon", clerk.telefon).chars(14), cell("Mobil", clerk.mobil).chars(14),
                    cell("eMail", clerk.email).grows(5), cell("Fax", clerk.fax).chars(14)},
        .titleField = &clerk.bezeich_sb,
        .size = {1100, 525}};
}

LibraryLayout currencyLayout()
{
    const auto& currency = db::waehrung;
    return {.columns = {cell("Währung", currency.whgkz), cell("Ankauf", currency.ankauf),
                        cell("Verkauf", currency.verkauf), cell("UFaktor", currency.ufaktor)},
            .titleField = &currency.whgkz,
            .size = {480, 525}};
}

// Serves two relations, so the fields are looked up by name in the one that was passed. The title
// gets the placeholder of a new row although it is not among the columns.
LibraryLayout letterLayout(const Relation& library)
{
    return {.columns = {cell("Pos.", fieldOf(library, "position")).chars(5).centred(),
                        cell("Langtext", fieldOf(library, "info")).multiLine(),
                        cell("Standard", fieldOf(library, "standard"))},
            .titleField = &fieldOf(library, "titel"),
            .size = {720, 590},
            .linesPerRow = 3};
}

/// Title and info, and what some libraries have besides.
std::vector<GridColumn> plainColumns(const Relation& library)
{
    // Both are looked up before the cases below, so a library needs the fields titel and info even
    // where its case shows neither of the two, as with lib_hzrv.
    const GridColumn title = cell("Bezeichnung", fieldOf(library, "titel")).grows(2);
    const GridColumn info = cell("Info", fieldOf(library, "info"));
    const auto small = [&](const char* heading, const char* field) {
        return cell(heading, fieldOf(library, field)).chars(5);
    };

    if (&library == &db::eb2 || &library == &db::eb3 || &library == &db::eb4)
        return {title, info, small("ID", "kn")};
    if (&library == &db::lib_dlkv)
        return {title, info, small("Von", "min"), small("Bis", "max")};
    if (&library == &db::lib_gewv)
        return {small("Kng.", "kennung"), title, info};
    if (&library == &db::lib_hzrv)
        return {cell("Handlungszeitraum in Jahre", db::lib_hzr.titel), small("Beginn", "min"),
                small("Dauer", "max")};
    // The clerk picks "1", "2" or "3" and the number is the value behind it; the heading carries
    // the legend.
    if (&library == &db::lib_mnav)
        return {title,
                small("Bereich:1=A,2=I,3=I+A", "bereich").choose({{"1", 1}, {"2", 2}, {"3", 3}}),
                small("Kng.", "mana"), info};
    if (&library == &db::lib_oagrpv)
        return {cell("Objektart-Gruppe", db::lib_oagrp.titel).grows(2), info};
    // The column shows the group from the view, while the choice is given grp_id of the table
    // behind it.
    if (&library == &db::lib_oav)
        return {title,
                column("Gruppe", db::lib_oav.oagrp)
                    .choose(Choices(db::lib_oagrpv).library(), &db::lib_oa.grp_id)
                    .grows(2),
                info};
    if (&library == &db::lib_nuav)
        return {title,
                info,
                cell("LS", db::lib_nua.ls),
                cell("BK", db::lib_nua.bk),
                cell("GS", db::lib_nua.gs),
                cell("RM", db::lib_nua.rm),
                cell("NE", db::lib_nua.ne)};
    return {title, info};
}

} // namespace

LibraryLayout libraryLayout(const Relation& library)
{
    if (&library == &db::sachbearv)
        return clerkLayout();
    if (&library == &db::waehrungv)
        return currencyLayout();
    if (&library == &db::lib_kfaktionenv || &library == &db::lib_kfverteilerv)
        return letterLayout(library);

    LibraryLayout layout{plainColumns(library), &fieldOf(library, "titel")};
    // Title and info alone keep the default width of 560. With lib_dlkv there are four columns, so
    // the width becomes 680; the height stays 525.
    if (layout.columns.size() > 2)
        layout.size.setWidth(680);
    if (&library == &db::lib_oagrpv)
        layout.caption = "Objektarten-Gruppen";
    return layout;
}

} // namespace fondara
