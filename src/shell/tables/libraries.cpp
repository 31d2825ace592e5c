/*
 * Defines the constant objects for the lookup tables and, after them, the views that present them.
 * The order of the two blocks matters: objects of one file are constructed from top to bottom, and
 * several views read columns of a table while they are being built, as lib_hzrv does with
 * lib_hzr.min. A view also keeps a reference to its table, not a copy.
 */
#include "shell/tables/libraries.h"

namespace fondara::db {

const LibOa lib_oa;
const LibraryTable lib_oagrp{"lib_oagrp"};
const LibNua lib_nua;
const LibraryTable lib_ofu{"lib_ofu"};
const LibraryTable lib_bula{"lib_bula"};
const LibraryTable lib_blarten{"lib_blarten"};
const LibraryTable lib_bakl{"lib_bakl"};
const LibraryTable lib_spg{"lib_spg"};
const LibHzr lib_hzr;
const LibraryTable lib_einheit{"lib_einheit"};
const LibraryTable lib_hr{"lib_hr"};
const LibraryTable lib_mnsta{"lib_mnsta"};
const LibraryTable lib_sst{"lib_sst"};
const LibMna lib_mna;
const LibDlk lib_dlk;
const LibGew lib_gew;
const LibKokla lib_kokla;
const LibraryTable lib_bgkat{"lib_bgkat"};
const LibraryTable lib_bua{"lib_bua"};
const LibraryTable lib_ktospa{"lib_ktospa"};
const LibTexte lib_texte;
const LetterLibrary lib_kfaktionen{"lib_kfaktionen"};
const LetterLibrary lib_kfverteiler{"lib_kfverteiler"};
const LibAart lib_aart;
const LibraryTable lib_plart{"lib_plart"};
const LibraryTable lib_ext{"lib_ext"};
const LibraryTable lib_dmarten{"lib_dmarten"};
const LibraryTable lib_dmaufg{"lib_dmaufg"};
const LibraryTable lib_wvart{"lib_wvart"};
const LibraryTable lib_sprache{"lib_sprache"};

const LibraryView lib_oagrpv{"lib_oagrpv", lib_oagrp};
// Its member initializer reads lib_oagrp.titel, so besides lib_oa the group table has to stand
// above it too.
const LibOav lib_oav;
const LibraryView lib_nuav{"lib_nuav", lib_nua};
const LibraryView lib_ofuv{"lib_ofuv", lib_ofu};
const LibraryView lib_bulav{"lib_bulav", lib_bula};
const LibraryView lib_bula2v{"lib_bula2v", lib_bula};
const LibraryView lib_blartenv{"lib_blartenv", lib_blarten};
const LibraryView lib_baklv{"lib_baklv", lib_bakl};
const LibraryView lib_spgv{"lib_spgv", lib_spg};
// Sorted by start, then by length. By title, "in 1 bis 2 Jahren" would come before "sofort", which
// begins at 0.
const LibraryView lib_hzrv{"lib_hzrv", lib_hzr, {lib_hzr.min, lib_hzr.max}};
const LibraryView lib_einheitv{"lib_einheitv", lib_einheit};
const LibraryView lib_hrv{"lib_hrv", lib_hr};
const LibraryView lib_mnstav{"lib_mnstav", lib_mnsta};
const LibraryView lib_sstv{"lib_sstv", lib_sst, {lib_sst.lfdnr}};
const LibraryView lib_mnav{"lib_mnav", lib_mna};
const LibraryView lib_dlkv{"lib_dlkv", lib_dlk, {lib_dlk.lfdnr}};
const LibGewv lib_gewv;
const LibraryView lib_koklav{"lib_koklav", lib_kokla, {lib_kokla.min, lib_kokla.max}};
const LibraryView lib_bgkatv{"lib_bgkatv", lib_bgkat};
const LibraryView lib_buav{"lib_buav", lib_bua, {lib_bua.lfdnr}};
const LibraryView lib_ktospav{"lib_ktospav", lib_ktospa};
const LibraryView lib_textev{"lib_textev", lib_texte};
const LibraryView lib_kfaktionenv{"lib_kfaktionenv", lib_kfaktionen, {lib_kfaktionen.position}};
const LibraryView lib_kfverteilerv{"lib_kfverteilerv", lib_kfverteiler, {lib_kfverteiler.position}};
const LibraryView lib_aartv{"lib_aartv", lib_aart, {lib_aart.lfdnr}};
const LibraryView lib_plartv{"lib_plartv", lib_plart};
const LibraryView lib_extv{"lib_extv", lib_ext};
const LibraryView lib_dmartenv{"lib_dmartenv", lib_dmarten, {lib_dmarten.lfdnr}};
const LibraryView lib_dmaufgv{"lib_dmaufgv", lib_dmaufg};
const LibraryView lib_wvartv{"lib_wvartv", lib_wvart};
const LibraryView lib_sprachev{"lib_sprachev", lib_sprache, {lib_sprache.lfdnr}};

// The left join keeps an object type whose grp_id matches no group, where an inner join would drop
// the row from the list. With the first rows, "Kirche" has grp_id 1 and so shows "Sakralgebäude".
// The selection is ignored.
Select LibOav::rows(const Selection&) const
{
    return from(lib_oa).leftJoin(lib_oagrp, lib_oagrp.lfdnr == lib_oa.grp_id);
}

} // namespace fondara::db
