/*
 * Defines the archive's table and view objects, each table ahead of the view that refers to it,
 * since globals of one source file are constructed in order.
 */
#include "archive/tables/archive.h"

namespace fondara::db {

const Archiv archiv;
const Archivv archivv;
const LibraryTable archivort{"archivort"};
const LibraryView archivortv{"archivortv", archivort};
const Sysordner sysordner;
const LibraryView sysordnerv{"sysordnerv", sysordner};
const Images images;
const Imagesv imagesv;

Select Archivv::rows(const Selection& selection) const
{
    // vktab holds upper case, so the selection's alias is brought to that form first.
    return from(archiv).where(archiv.vk_id == selection.nArchivVK
                              && archiv.vktab == selection.cArchivVK.trimmed().toUpper());
}

} // namespace fondara::db
