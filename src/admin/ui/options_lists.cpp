/*
 * Moves the external program assignments between the settings and rows of a work table that a grid
 * can show. programRows numbers the rows from 1 and fills in a text where no program is assigned;
 * storePrograms trims the rows and hands them back as one complete list.
 */
#include "admin/ui/options_lists.h"

#include "shell/logic/settings.h"

namespace fondara {

const db::ExtProgList db::extproglist;

std::vector<Row> programRows(App& app)
{
    std::vector<Row> rows;
    for (const ExternalProgram& program : prfAPExtProg(app)) {
        Row row(db::extproglist);
        row.set({{db::extproglist.lfdnr, int(rows.size()) + 1},
                 {db::extproglist.typ, "  " + program.extension},
                 {db::extproglist.programm,
                  program.program.isEmpty() ? QString(noExternalProgram) : program.program}});
        rows.push_back(std::move(row));
    }
    if (rows.empty()) {
        Row row(db::extproglist);
        row.set({{db::extproglist.lfdnr, 1}});
        rows.push_back(std::move(row));
    }
    return rows;
}

void storePrograms(App& app, const std::vector<Row>& rows)
{
    std::vector<ExternalProgram> programs;
    for (const Row& row : rows) {
        const QString type = row[db::extproglist.typ].trimmed();
        // The lone row that programRows makes for an empty list has no type, so it is not stored.
        if (type.isEmpty())
            continue;
        programs.push_back({type, row[db::extproglist.programm].trimmed()});
    }
    storeExternalPrograms(app, programs);
}

} // namespace fondara
