/*
 * Repoints stored file paths to the chosen drive, row by row, where a file exists there under the
 * same path.
 */
#include "framework/tools/cont_file_seek.h"

#include "desktop/files.h"
#include "framework/base_form.h"
#include "framework/controls/buttons.h"
#include "framework/controls/combo_box.h"
#include "framework/layout.h"

#include <QDir>
#include <QStorageInfo>

namespace fondara {

ContFileSeek::ContFileSeek(const QString& name, Cursor& rows, const Column<QString>& cFileField,
                           QStringList drives)
    : ControlOf(name)
    , m_rows(rows)
    , m_field(cFileField)
    , m_drives(std::move(drives))
{
    if (m_drives.isEmpty()) {
        for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
            m_drives.append(volume.rootPath());
    }
    std::vector<Choice> choices;
    // The drives are normalised in place, since driveOf compares them with the start of a path and
    // the selection uses them as values.
    for (QString& drive : m_drives) {
        drive = desktop::folderPath(drive);
        choices.push_back({drive, drive});
    }
    HBox{button("CBFileSeek", "Laufwerk Dateisuche", [this] { seek(); }),
         comboBox("CbDriveSel", &m_drive, Choices([choices] { return choices; }))}
        .fill(this);
}

void ContFileSeek::attached()
{
    m_drive = driveOf(app().programFolder);
}

/// A drive letter, else the deepest mount point that the path lies under.
QString ContFileSeek::driveOf(const QString& path) const
{
    // "c:\docs\a.pdf" gives "C:\", whether or not that drive is listed.
    if (path.size() > 2 && path[1] == u':')
        return path.left(3).toUpper();
    QString deepest;
    for (const QString& drive : m_drives) {
        // The longest match wins, as a root of "/" would match every absolute path. Without a
        // match the result is empty.
        if (path.startsWith(drive) && drive.size() > deepest.size())
            deepest = drive;
    }
    return deepest;
}

void ContFileSeek::seek()
{
    for (int position = 0; position < m_rows.count(); ++position) {
        const QString path = m_rows.rowAt(position)[m_field].trimmed();
        // With "D:\" chosen, "C:\docs\a.pdf" leaves "docs/a.pdf" and becomes "D:\docs\a.pdf".
        const QString rest = path.mid(driveOf(path).size()).replace(u'\\', u'/');
        const QString candidate = m_drive + QDir::toNativeSeparators(rest);
        // A path that differs in case alone counts as unchanged, so its row is not written.
        if (desktop::fileExists(candidate) && candidate.compare(path, Qt::CaseInsensitive) != 0)
            m_rows.setAt(position, {{m_field, candidate}});
    }
    form().noteEdited(m_rows);
    app().notice("Fileseek wurde durchgeführt");
}

} // namespace fondara
