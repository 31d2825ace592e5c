#pragma once

// The lookup libraries. Each table `lib_x` is offered to the windows through the view `lib_xv`.

#include "shell/tables/library.h"

namespace fondara::db {

// Building objects.

/// Object types: church, parsonage, ...
struct LibOa : LibraryTable
{
    LibOa() : LibraryTable("lib_oa") {}
    Column<int> grp_id = integer("grp_id"); ///< lib_oagrp
};
extern const LibOa lib_oa;

extern const LibraryTable lib_oagrp; ///< groups of object types
extern const LibraryView lib_oagrpv;

struct LibOav : LibraryView
{
    LibOav() : LibraryView("lib_oav", lib_oa) {}
    Column<QString> oagrp = shown("oagrp", lib_oagrp.titel);
    Select rows(const Selection&) const override;
};
extern const LibOav lib_oav;

/// Kinds of use of a usage share, with the DIN 277 levels that they are meant for.
struct LibNua : LibraryTable
{
    LibNua() : LibraryTable("lib_nua") {}
    Column<bool> ls = flag("ls"); ///< the whole property
    Column<bool> bk = flag("bk"); ///< building body
    Column<bool> gs = flag("gs"); ///< floor
    Column<bool> rm = flag("rm"); ///< room
    Column<bool> ne = flag("ne"); ///< unit of use
};
extern const LibNua lib_nua;
extern const LibraryView lib_nuav;

extern const LibraryTable lib_ofu; ///< main use of an object
extern const LibraryView lib_ofuv;
extern const LibraryTable lib_bula;    ///< federal states; row 1 means none
extern const LibraryView lib_bulav;    ///< ... whose monument protection applies
extern const LibraryView lib_bula2v;   ///< ... in which an object lies
extern const LibraryTable lib_blarten; ///< kinds of building-charge redemption
extern const LibraryView lib_blartenv;
extern const LibraryTable lib_bakl; ///< building age classes
extern const LibraryView lib_baklv;
extern const LibraryTable lib_spg; ///< reasons for locking an object
extern const LibraryView lib_spgv;

// Inventory and cost estimates.

/// Action periods.
struct LibHzr : LibraryTable
{
    LibHzr() : LibraryTable("lib_hzr") {}
    Column<int> min = integer("min");
    Column<int> max = integer("max");
    const Column<int>& beginn = min; ///< years until it begins
    const Column<int>& dauer = max;  ///< its length in years
};
extern const LibHzr lib_hzr;
extern const LibraryView lib_hzrv;

extern const LibraryTable lib_einheit; ///< units
extern const LibraryView lib_einheitv;
extern const LibraryTable lib_hr; ///< the inventory's column "HR"
extern const LibraryView lib_hrv;
extern const LibraryTable lib_mnsta; ///< measures
extern const LibraryView lib_mnstav;
extern const LibraryTable lib_sst; ///< damage levels
extern const LibraryView lib_sstv;

// Projects.

/// Kinds of construction section.
struct LibMna : LibraryTable
{
    LibMna() : LibraryTable("lib_mna") {}
    /// The area that a section of this kind starts with: 1 outside, 2 inside, 3 both, 0 none.
    Column<int> bereich = integer("bereich");
    Column<QString> mana = text("mana", 10); ///< short code
};
extern const LibMna lib_mna;
extern const LibraryView lib_mnav;

/// Urgency levels. Lists show the key itself as the level.
struct LibDlk : LibraryTable
{
    LibDlk() : LibraryTable("lib_dlk") {}
    Column<int> min = integer("min");
    Column<int> max = integer("max");
};
extern const LibDlk lib_dlk;
extern const LibraryView lib_dlkv;

/// Cost groups of cost positions.
struct LibGew : LibraryTable
{
    LibGew() : LibraryTable("lib_gew") {}
    Column<QString> kennung = text("kennung", 10);
    Column<bool> default_ = flag("default"); ///< taken by automatic cost positions
};
extern const LibGew lib_gew;

struct LibGewv : LibraryView
{
    LibGewv() : LibraryView("lib_gewv", lib_gew, {lib_gew.kennung, lib_gew.titel}) {}
    Column<QString> exp_7 = shown("exp_7", concat({lib_gew.kennung, QString(" "), lib_gew.titel}));
    const Column<QString>& kennungUndTitel = exp_7;
};
extern const LibGewv lib_gewv;

/// Cost classes of the evaluations: above `min`, up to and including `max`.
struct LibKokla : LibraryTable
{
    LibKokla() : LibraryTable("lib_kokla") {}
    Column<Money> min = money("min");
    Column<Money> max = money("max");
};
extern const LibKokla lib_kokla;
extern const LibraryView lib_koklav;

extern const LibraryTable lib_bgkat; ///< project categories
extern const LibraryView lib_bgkatv;

// Financing and final cost statements.

extern const LibraryTable lib_bua; ///< texts of the booking kinds, keyed by the kind
extern const LibraryView lib_buav;
extern const LibraryTable lib_ktospa; ///< reasons for locking an amount of an account
extern const LibraryView lib_ktospav;

/// Text blocks.
struct LibTexte : LibraryTable
{
    LibTexte() : LibraryTable("lib_texte") {}
    Column<bool> standard = flag("standard");
    Column<bool> bm = flag("bm"); ///< offered for need reports
};
extern const LibTexte lib_texte;
extern const LibraryView lib_textev;

/// Passages of the letter of a final cost statement; the text is in `info`.
struct LetterLibrary : LibraryTable
{
    using LibraryTable::LibraryTable;
    Column<int> position = integer("position");
    Column<bool> standard = flag("standard");
};
extern const LetterLibrary lib_kfaktionen;
extern const LibraryView lib_kfaktionenv;
extern const LetterLibrary lib_kfverteiler;
extern const LibraryView lib_kfverteilerv;

// Archive and distribution.

/// Archive kinds 1 to 7.
struct LibAart : LibraryTable
{
    LibAart() : LibraryTable("lib_aart") {}
    Column<QString> ordner = text("ordner", 50);          ///< its folder below a main folder
    Column<QString> extensions = text("extensions", 100); ///< filter of the file dialog
    Column<bool> freigabe = flag("freigabe");             ///< shown in the archive tree
};
extern const LibAart lib_aart;
extern const LibraryView lib_aartv;

extern const LibraryTable lib_plart; ///< plan kinds
extern const LibraryView lib_plartv;
extern const LibraryTable lib_ext; ///< file types
extern const LibraryView lib_extv;
extern const LibraryTable lib_dmarten; ///< kinds of routing slip, keyed by the theme code
extern const LibraryView lib_dmartenv;
extern const LibraryTable lib_dmaufg; ///< tasks of a recipient
extern const LibraryView lib_dmaufgv;
extern const LibraryTable lib_wvart; ///< kinds of resubmission
extern const LibraryView lib_wvartv;

// Users.

extern const LibraryTable lib_sprache;
extern const LibraryView lib_sprachev;

} // namespace fondara::db
