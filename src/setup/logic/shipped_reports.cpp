/*
 * Brings the shipped layouts into a report folder and their rows into the report catalog. Both
 * halves walk the same list and skip what they find, so a second run adds nothing. They do not
 * depend on each other: a file can be missing while its row is there, and the other way round.
 */
#include "setup/logic/shipped_reports.h"

#include "evaluations/logic/layouts/shipped_layouts.h"
#include "evaluations/tables/reports.h"
#include "office/report/layout_file.h"

#include <stdexcept>

namespace fondara::setup {

using db::applreps;

int writeShippedLayouts(
    const QString& folder,
    const std::function<void(const QString&, const std::function<void()>&)>& write)
{
    int written = 0;
    for (const layouts::ShippedLayout& shipped : layouts::shippedLayouts()) {
        if (!report::findLayoutFile(folder, shipped.file).isEmpty())
            continue;
        const QString path = QDir(folder).filePath(shipped.file);
        // The caller decides how the file is written: a Scaffold first notes its removal, while
        // the overload below writes at once. An exception ends the loop, and the layouts after it
        // are not tried.
        write(path, [&] {
            if (const Outcome stored = report::writeLayout(shipped.build(), path); !stored)
                throw std::runtime_error(stored.message().toStdString());
        });
        ++written;
    }
    return written;
}

int writeShippedLayouts(const QString& folder)
{
    return writeShippedLayouts(folder,
                               [](const QString&, const std::function<void()>& write) { write(); });
}

int addShippedReports(Store& data)
{
    return data.transaction([&] {
        int added = 0;
        for (const layouts::ShippedLayout& shipped : layouts::shippedLayouts()) {
            const Predicate ofId = applreps.rep_id == shipped.repId;
            // Blanks around the name and letter case do not matter: " Abc.xml" in the catalog
            // matches a shipped "abc.xml".
            const auto isShipped = [&](const Row& row) {
                return row[applreps.rep_file].trimmed().compare(shipped.file, Qt::CaseInsensitive)
                       == 0;
            };
            // Read anew for each layout, so that rows added earlier in this loop count. If two new
            // layouts share an id and both are marked as standard, the first gets the mark and the
            // second finds hasStandard true.
            const std::vector<Row> rows = data.rows(applreps, ofId);
            if (std::ranges::any_of(rows, isShipped))
                continue;
            const bool hasStandard =
                std::ranges::any_of(rows, [](const Row& row) { return row[applreps.rep_sta]; });
            data.insert(applreps, {{applreps.rep_id, shipped.repId},
                                   {applreps.rep_titel, shipped.titel},
                                   {applreps.rep_file, shipped.file},
                                   {applreps.rep_art, Berichtsart::Bericht},
                                   {applreps.rep_methode, shipped.methode},
                                   {applreps.rep_sta, shipped.isStandard && !hasStandard}});
            ++added;
        }
        return added;
    });
}

} // namespace fondara::setup
