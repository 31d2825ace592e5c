#pragma once

// The daily snapshots of the evaluation data: one file per evaluation type in the day folder
// YYYYMMDD under the archive folder. Each file is an SQLite database with the table of its name
// and a table `layout` that names its columns, their kinds (I integer, N number, C text, D date,
// L flag), widths and places; a number is kept as an integer scaled by its places. Readers find
// the columns by name, so that older layouts stay readable.

#include "evaluations/logic/evaluation.h"

namespace fondara {

/// The tables of a day: AWT1 to AWT5 and AWT7.
const std::vector<int>& snapshotNumbers();

QString snapshotFolder(const QString& archiveFolder, QDate day);
QString snapshotFile(const QString& archiveFolder, QDate day, int number);

/// Writes the set of `day` from the live tables. It replaces an older set only when the new one
/// is complete. False when the folder cannot be made or a file cannot be written; then the older
/// set, if any, is left as it was.
bool saveAuswerteDats(Store& data, const QString& archiveFolder, QDate day,
                      const std::function<void(const QString&)>& progress = {});

/// For type 1: the snapshot of the first of the days `azrbis` to `azrbis` + 2 that has one,
/// provided that day lies before today, copied into the local store until closeArchivDats; none
/// means live data. A file that is damaged or holds other than the program writes, and a day with
/// a journal beside its files, is refused with a message that names it.
Result<std::optional<EvaluationSource>> useArchivDats(EvaluationRun& run);
void closeArchivDats(Store& local);

/// The column names of a snapshot file in their order; empty when it cannot be read, or when it
/// holds other than the program writes, such as a view or a trigger.
QStringList snapshotColumns(const QString& file);

// Repairs of older snapshots, walking every day folder from `from` to `today`. Each gives the
// number of files that it changed.

/// Rebuilds to the layout without `gkat_id` the tables that lack `gkat_id` and whose column
/// count differs from it. Tables in the present layout are left alone.
int korrarchv1(const QString& archiveFolder, QDate today,
               const std::function<void(const QString&)>& progress = {});
/// Fills `geb_id` from the objects, where the object's is above 0.
int korrarchv2(Store& data, const QString& archiveFolder, QDate today,
               const std::function<void(const QString&)>& progress = {});
/// Rebuilds to the present layout, `gkat_id` last, the tables whose column count differs.
int korrarchv3(const QString& archiveFolder, QDate today,
               const std::function<void(const QString&)>& progress = {});
/// Fills `gkat_id` from the objects, where the object's is above 0.
int korrarchv4(Store& data, const QString& archiveFolder, QDate today,
               const std::function<void(const QString&)>& progress = {});

} // namespace fondara
