/*
 * Holds the rules for archive entries and their linked files: paper formats, tree keys, folders,
 * copying and file facts. The functions keep no state between calls. linkFile and refFileAttribute
 * read and write the entry's row inside one transaction. fileFacts reads the disk, and
 * refFileAttribute writes only where the row differs from it.
 */
#include "archive/logic/archive_entries.h"

#include "base/german.h"
#include "base/tree_key.h"
#include "desktop/files.h"

#include <QFileInfo>
#include <QLocale>

namespace fondara::archive {

using namespace db;

namespace {

constexpr int nodeTextLength = 50;
// Must stay free beyond the size of the copied file; a copy that would leave this much or less is
// refused.
constexpr qint64 spareBytes = 1'000'000;

} // namespace

QString formatName(int format)
{
    if (format == freeFormat)
        return "frei";
    // Format 2 gives DIN A0 and 14 gives DIN A12; 0, negative numbers and 15 upwards give an empty
    // name.
    if (format > freeFormat && format <= lastFormat)
        return QString("DIN A%1").arg(format - 2);
    return {};
}

QSize paperSize(int format)
{
    if (format <= freeFormat || format > lastFormat)
        return {};
    // A0 is 1189 by 841; each next one halves the long side, rounded down.
    QSize size(1189, 841);
    // Format 5 (A3) takes three steps: 841 by 594, 594 by 420, 420 by 297.
    for (int step = 2; step < format; ++step)
        size = QSize(size.height(), size.width() / 2);
    return size;
}

QString themeKey(int record)
{
    return treeKey(1, record);
}

QString kindKey(int kind)
{
    return treeKey(2, kind);
}

QString entryKey(int kind, int entry)
{
    // Kind 1 gives level 3, which keeps entries of positive kinds clear of the levels 1 and 2 of
    // themes and kinds.
    return treeKey(kind + 2, entry);
}

QString nodeText(const QString& title)
{
    return title.trimmed().left(nodeTextLength);
}

Outcome linkFile(Store& store, int entry, const QString& path)
{
    return store.transaction([&]() -> Outcome {
        const std::optional<Row> row = store.find(archiv, entry);
        if (!row)
            return refuse("Der Archiveintrag ist nicht mehr vorhanden.");
        const QString file = path.trimmed();
        Assignments values{{archiv.datei, file}};
        // Only a blank title is filled: "Nord.v2.pdf" gives "Nord.v2". Removing a link leaves the
        // title alone.
        if ((*row)[archiv.titel].trimmed().isEmpty() && !file.isEmpty())
            values.push_back({archiv.titel, QFileInfo(file).completeBaseName().left(50)});
        store.update(archiv, entry, values);
        return {};
    });
}

QString archiveFolder(Store& store, const QString& archivePath, const QString& mainFolder, int kind)
{
    QString main = mainFolder.trimmed();
    // A blank main folder falls back to the first row of sysordner. If that is missing too, or the
    // kind is unknown, the part stays empty and the call still returns a path.
    if (main.isEmpty()) {
        if (const std::optional<Row> folder = store.first(sysordner))
            main = (*folder)[sysordner.ordner].trimmed();
    }
    const std::optional<Row> kindRow = store.find(lib_aart, kind);
    const QString kindFolder = kindRow ? (*kindRow)[lib_aart.ordner].trimmed() : QString();
    return desktop::folderPath(desktop::folderPath(archivePath) + main + '/' + kindFolder);
}

Copy copyArchivFile(const QString& folder, const QString& source)
{
    const QFileInfo from(source);
    if (!from.isFile())
        return {CopyResult::NothingToCopy, {}};
    const QString target = desktop::folderPath(folder) + from.fileName();
    // The folder is made first, so that the free space is asked of a folder that exists.
    if (!desktop::createFolder(folder))
        return {CopyResult::NoFolder, target};
    const std::optional<qint64> free = desktop::freeSpace(folder);
    // Free space that cannot be determined counts as too little.
    if (!free || *free <= from.size() + spareBytes)
        return {CopyResult::NoRoom, target};
    // Must come before the next test, which would report a source already lying here as another
    // file of that name.
    if (desktop::isSamePath(source, target))
        return {CopyResult::SameFile, target};
    if (desktop::fileExists(target))
        return {CopyResult::TargetExists, target};
    if (!desktop::copyFile(source, target))
        return {CopyResult::NotCopied, target};
    return {CopyResult::Copied, target};
}

bool eraseAvFile(const QString& file)
{
    return desktop::removeFile(file.trimmed());
}

FileFacts fileFacts(const QString& path)
{
    FileFacts facts;
    if (path.trimmed().isEmpty())
        return facts;
    const QFileInfo file(path.trimmed());
    if (!file.exists())
        return facts;
    facts.exists = true;
    facts.directory = file.isDir();
    facts.size = facts.directory ? 0 : file.size();
    facts.modified = file.lastModified();
    facts.readOnly = desktop::isReadOnly(file.absoluteFilePath());
    facts.hidden = file.fileName().startsWith(u'.');
    return facts;
}

QString kilobytes(qint64 bytes)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    // 1234567 bytes give 1234 and 567 / 10 = 56, so "1.234,56 KB". The last digit is dropped, not
    // rounded, and 1050 bytes need the padding to read "1,05 KB".
    return QString("%1,%2 KB")
        .arg(german.toString(bytes / 1000))
        .arg(bytes % 1000 / 10, 2, 10, QChar(u'0'));
}

bool refFileAttribute(Store& store, int entry)
{
    return store.transaction([&] {
        const std::optional<Row> row = store.find(archiv, entry);
        if (!row)
            return false;
        const FileFacts facts = fileFacts((*row)[archiv.datei]);
        // A missing file counts as size 0 with no date and an empty time, so the row loses the
        // values of a file that has gone.
        const Decimal size = Decimal::fromUnits(facts.size);
        const QDate date = facts.exists ? facts.modified.date() : QDate();
        const QString time = facts.exists ? facts.modified.time().toString("HH:mm:ss") : QString();
        Assignments values;
        if ((*row)[archiv.groesse] != size)
            values.push_back({archiv.groesse, size});
        if ((*row)[archiv.geaendert] != date)
            values.push_back({archiv.geaendert, date});
        if ((*row)[archiv.zeit].trimmed() != time)
            values.push_back({archiv.zeit, time});
        if (values.empty())
            return false;
        store.update(archiv, entry, values);
        return true;
    });
}

} // namespace fondara::archive
