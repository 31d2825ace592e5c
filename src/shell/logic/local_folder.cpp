/*
 * Sets up, cleans and replaces the workstation's local store, and takes images over from the
 * import folder into the export folder. Opening prepares the folder first, then attaches the
 * store, and falls back to a fresh one when the store found there is unusable. Cleaning works on
 * the own folder or on that of another workstation, whose path is derived from the own one. An
 * image passes through copy, list entry and removal of its source in that order, so that the next
 * call can pick up an import that was stopped halfway.
 */
#include "shell/logic/local_folder.h"

#include "base/clock.h"
#include "desktop/files.h"
#include "shell/logic/file_operations.h"
#include "shell/tables/protocols.h"

#include <QRegularExpression>

namespace fondara {

namespace {

// clearLokDir() uses these names twice: as aliases to close in the workspace and as names of the
// tables to drop.
const QStringList workTables{"abfrage", "abfrtree", "objtree"};
constexpr qint64 spareBytes = 1'000'000;
/// A clerk's file is not likely to begin so: a mistyped local folder may be one where clerks keep
/// their files.
const QString workFilePrefix = "_fondara_";

void dropWorkTables(Store& local)
{
    for (const Table* table : tablesIn(Place::Local)) {
        if (workTables.contains(table->name()))
            local.dropTable(*table);
    }
}

// Gives the plain name while it is free. Otherwise workstation and time are added: `haus.jpg` on
// workstation 7 becomes `haus_AP07_`, fourteen digits of the time, and `.jpg`.
QString importTarget(const App& app, const QFileInfo& source)
{
    const QString plain = app.pfad(Pfad::Export) + source.fileName();
    if (!desktop::fileExists(plain))
        return plain;
    return app.pfad(Pfad::Export)
           + QString("%1_AP%2_%3.%4")
                 .arg(source.completeBaseName(), QString::number(app.nApId).rightJustified(2, u'0'),
                      Clock::now().toString("yyyyMMddhhmmss"), source.suffix());
}

/// Whether both files are there and hold the same bytes.
bool isCopy(const QString& file, const QString& other)
{
    // Comparing the sizes first spares reading files that differ anyway. A missing file has size 0
    // like an empty one, but then fails to open, so it is never taken for a copy.
    QFile one(file), two(other);
    return one.size() == two.size() && one.open(QIODevice::ReadOnly)
           && two.open(QIODevice::ReadOnly) && one.readAll() == two.readAll();
}

void importImage(App& app, const QString& file)
{
    const QFileInfo source(file);
    const qint64 size = source.size();
    // Free space that cannot be determined counts as 0, so the image stays where it is.
    if (desktop::freeSpace(app.pfad(Pfad::Export)).value_or(0) < size + spareBytes)
        return;
    // An import that was stopped has left its copy under the plain name, perhaps listed already.
    QString target = app.pfad(Pfad::Export) + source.fileName();
    const bool isLeftOver = isCopy(file, target);
    if (!isLeftOver) {
        target = importTarget(app, source);
        if (!desktop::copyFile(file, target))
            return;
    }

    // The copy is listed before the source goes, so that a stop in between loses neither.
    using db::import01;
    Store& local = app.workspace().store(Place::Local);
    local.createTable(import01);
    // A left-over copy may have been stopped before or after its row was written; asking first
    // avoids a second row.
    const bool isListed = local.any(import01, import01.imgfile == target);
    if (!isListed) {
        // The size is listed in thousands of bytes, rounded down: 2,345,678 bytes become 2345.
        local.insert(import01, {{import01.imgfile, target},
                                {import01.groesse, int(size / 1000)},
                                {import01.autoimp, true}});
    }
    // A source that has grown meanwhile, or will not go, would be taken over a second time.
    if (QFileInfo(file).size() != QFileInfo(target).size() || !desktop::removeFile(file)) {
        // Only what this call has added is taken back, the row before the file, so that no row is
        // left pointing to a deleted copy.
        if (!isListed)
            local.remove(import01, import01.imgfile == target);
        if (!isLeftOver)
            QFile::remove(target);
        return;
    }
    if (!isListed)
        app.dialogs().notice(app.getMsg("Automatische Bildübernahme:") + ' ' + target);
}

} // namespace

void keepLocalFolderToUser(const App& app)
{
    // Below the program folder, the group's modes hold as for all else there.
    const QString folder = app.pfad(Pfad::Local);
    if (desktop::createFolder(folder) && !desktop::isWithin(folder, app.programFolder))
        desktop::keepToOwner(folder);
}

void openLocalStore(App& app)
{
    // Has to come before the store is created, which needs the folder and is to be covered by its
    // restriction.
    keepLocalFolderToUser(app);
    const Location location = Location::ofLocal(app.pfad(Pfad::Local));
    try {
        app.workspace().attach(Place::Local, Store::create(location, Place::Local));
    } catch (const StoreError& error) {
        using enum StoreError::Kind;
        // These three kinds mean that the store itself is of no use, and its contents can be
        // rebuilt. Any other error goes on to the caller and leaves the files alone.
        if (error.kind() != Damaged && error.kind() != Foreign && error.kind() != TooNew)
            throw;
        renewLocalStore(app);
    }
}

void renewLocalStore(App& app)
{
    const Location location = Location::ofLocal(app.pfad(Pfad::Local));
    // The workspace lets go of the store before its files are deleted.
    app.workspace().attach(Place::Local, nullptr);
    // The pattern takes every file that begins with the store's file name, so nothing worth
    // keeping may be named that way here.
    desktop::removeFiles(app.pfad(Pfad::Local), QFileInfo(location.file).fileName() + '*');
    app.workspace().attach(Place::Local, Store::create(location, Place::Local));
}

QString localWorkFile(const App& app, const QString& name)
{
    return app.pfad(Pfad::Local) + workFilePrefix + name;
}

void removeLocalWorkFiles(const App& app)
{
    desktop::removeFiles(app.pfad(Pfad::Local), workFilePrefix + '*');
}

QString localFolderOf(const App& app, int workstation)
{
    // Matches just the digits, and only between "AP" and a separator, so workstation 1 is not
    // found in `AP12`. With own number 3, `/x/AP3/` becomes `/x/AP12/` for workstation 12.
    const QRegularExpression ownName(QString(R"((?<=[\\/]AP)%1(?=[\\/]))").arg(app.nApId),
                                     QRegularExpression::CaseInsensitiveOption);
    QString folder = app.pfad(Pfad::Local);
    QRegularExpressionMatch match;
    // The search runs from the end, because a folder further up may bear the same name.
    if (folder.lastIndexOf(ownName, &match) < 0)
        return {};
    return folder.replace(match.capturedStart(), match.capturedLength(),
                          QString::number(workstation));
}

bool clearLokDir(App& app, int workstation)
{
    const bool isOwn = workstation == 0 || workstation == app.nApId;
    const QString folder = isOwn ? app.pfad(Pfad::Local) : localFolderOf(app, workstation);
    if (!checkDir(folder)) {
        app.msgBox("Lokales Verzeichnis ist nicht vorhanden!");
        return false;
    }
    if (isOwn) {
        // Whatever is open under these names is closed before its table is dropped.
        for (const QString& alias : workTables)
            app.workspace().close(alias);
        dropWorkTables(app.workspace().store(Place::Local));
        app.msgBox("Lokales Verzeichnis wurde aufgeräumt. Bitte eigenen Neustart durchführen!");
    } else {
        // Without a store file there is nothing to drop, yet the message and the stop follow all
        // the same.
        if (const Location theirs = Location::ofLocal(folder); desktop::fileExists(theirs.file))
            dropWorkTables(*Store::open(theirs, Place::Local));
        app.msgBox("Lokales Verzeichnis des Benutzers wurde aufgeräumt. Benutzer sollte einen "
                   "Neustart durchführen!");
    }
    app.lAppStop = true;
    return true;
}

void importImages(App& app)
{
    // With one folder for both, each image would be found as its own left-over copy, and removing
    // the source would delete the only file.
    if (desktop::isSamePath(app.pfad(Pfad::Import), app.pfad(Pfad::Export)))
        return;
    for (const QString& file : desktop::filesIn(app.pfad(Pfad::Import))) {
        if (getFileArt(file) == FileArt::Image)
            importImage(app, file);
    }
}

} // namespace fondara
