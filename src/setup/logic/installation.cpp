#include "setup/logic/installation.h"

#include "costs/logic/statement_template.h"
#include "desktop/files.h"
#include "office/report/layout_file.h"
#include "setup/logic/first_password.h"
#include "setup/logic/first_rows.h"
#include "setup/logic/scaffold.h"
#include "setup/logic/shipped_reports.h"
#include "shell/logic/folders.h"
#include "shell/logic/password.h"
#include "shell/logic/reorganisation.h"
#include "shell/logic/workstations.h"
#include "shell/tables/users.h"
#include "shell/tables/workstations.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace fondara::setup {

namespace {

/// An installation's places, as they are or will be.
struct Site
{
    QString home;
    QString dataFolder;
    Location program;
    Location data;
    bool isInstalled;
};

bool isSameServer(const Server& a, const Server& b)
{
    return std::tie(a.service, a.host, a.port, a.database, a.user, a.programSchema)
           == std::tie(b.service, b.host, b.port, b.database, b.user, b.programSchema);
}

bool canBeCreated(const QString& folder)
{
    QFileInfo nearest(folder);
    while (!nearest.exists() && !nearest.isRoot())
        nearest = QFileInfo(nearest.absolutePath());
    return desktop::isWritableFolder(nearest.filePath());
}

Outcome checkNewServer(const Server& server, const QString& home)
{
    // With "_data" behind it, the name must fit PostgreSQL's 63 characters.
    static const QRegularExpression schemaName(R"(\A[a-z_][a-z0-9_]{0,57}\z)");
    if (!schemaName.match(server.programSchema).hasMatch())
        return refuse("Der Name des Schemas besteht aus höchstens 58 Kleinbuchstaben, Ziffern und "
                      "Unterstrichen.");
    const std::optional<Server> known = Server::read(home);
    const bool isEmbedded =
        desktop::fileExists(Location::ofProgram(home).file)
        || desktop::fileExists(Location::dataFile(defaultFolder(Pfad::Data, home)));
    if (known ? !isSameServer(*known, server) : isEmbedded)
        return refuse("In " + home
                      + " liegt bereits eine Installation mit einer anderen Datenbank.");
    return {};
}

/// The programs' own folder, such as /usr/bin where the package puts them, is no program folder.
bool holdsThePrograms(const QString& folder)
{
    const auto holds = [&](const char* program) {
        return desktop::fileExists(QDir(folder).filePath(program));
    };
    return desktop::isSamePath(folder, QCoreApplication::applicationDirPath()) || holds("fondara")
           || holds("fondara-setup");
}

/// A workstation could not start with a folder that its paths table cannot hold.
Outcome checkPathLengths(const QString& home)
{
    for (int number = 1; number <= folderCount; ++number) {
        const QString path = defaultFolder(Pfad(number), home, highestWorkstation);
        if (path.size() > db::syspfade.pathWidth)
            return refuse("Dieser Pfad ist zu lang: " + path);
    }
    return {};
}

Result<Site> survey(const Target& target)
{
    if (target.programFolder.trimmed().isEmpty())
        return refuse("Es ist kein Programmordner angegeben.");
    Site site{.home = QDir::toNativeSeparators(QDir(target.programFolder).absolutePath())};
    if (holdsThePrograms(site.home))
        return refuse(
            "In " + site.home
            + " liegen die Programme selbst. Nennen Sie den Programmordner mit --home DIR.");
    if (const Outcome fits = checkPathLengths(site.home); !fits)
        return fits.failure();
    if (target.server) {
        if (const Outcome usable = checkNewServer(*target.server, site.home); !usable)
            return usable.failure();
    }

    site.dataFolder = defaultFolder(Pfad::Data, site.home);
    const std::optional<Server> known = Server::read(site.home);
    if (const std::optional<Server> server = known ? known : target.server) {
        site.program = {.server = server, .schema = server->programSchema};
        site.data = {.server = server, .schema = server->programSchema + "_data"};
    } else {
        site.program = Location::ofProgram(site.home);
        site.data = Location::ofData(site.home, site.dataFolder);
    }
    // A program folder that is new may be joining schemas that are there.
    site.isInstalled = storeExists(site.program, Place::Program) && (known || !target.server);
    if (!site.isInstalled && !canBeCreated(site.home))
        return refuse("In den Ordner " + site.home + " kann nicht geschrieben werden.");
    return site;
}

bool hasSystemUser(const Location& data)
{
    try {
        return Store::open(data, Place::Data)->any(db::sysuser);
    } catch (const StoreError& error) {
        if (error.kind() != StoreError::Kind::Missing && error.kind() != StoreError::Kind::TooOld)
            throw;
        return error.kind() == StoreError::Kind::TooOld;
    }
}

/// The templates that a new installation brings along; its layouts come with the others.
void addShippedFiles(Scaffold& scaffold, const QString& reports)
{
    const auto written = [](const Outcome& outcome) {
        if (!outcome)
            throw std::runtime_error(outcome.message().toStdString());
    };
    const QString templates = QDir(reports).filePath("WordVorlagen");
    scaffold.addFolder(templates);
    scaffold.addFile(QDir(templates).filePath(statementTemplateName), [&] {
        written(writeStatementTemplate(QDir(templates).filePath(statementTemplateName)));
    });
}

/// The stores hold every project's data and the password hashes, which fall to guessing once they
/// can be read: nobody but the owner and the clerks' group reaches into the program folder, nor
/// into a data folder that lies elsewhere. Says what it did; an update says nothing where there
/// was nothing to do.
QStringList closeFolder(const QString& folder, bool isNew)
{
    const desktop::FolderAccess access = desktop::closeToOthers(folder);
    if (!access.isClosed)
        return {"Den Ordner " + folder
                + " können alle Benutzer dieses Rechners lesen, und er "
                  "konnte nicht für sie geschlossen werden. Schließen Sie ihn mit: chmod o= "
                + folder};
    if (access.mode.isEmpty() || (!access.wasOpen && !isNew))
        return {};
    const QFileInfo info(folder);
    return {QString("Auf %1 haben nur %2 und die Gruppe %3 Zugriff (%4), andere Benutzer "
                    "dieses Rechners keinen.")
                .arg(folder, info.owner(), info.group(), access.mode)};
}

// The program store comes last, since it is what marks an installation as complete: should this
// be killed half way, the next run takes it up again.
Result<QStringList> create(const Site& site, const QString& password)
{
    const bool isFresh = !hasSystemUser(site.data);
    if (const Outcome usable = checkFirstPassword(password, password); isFresh && !usable)
        return usable.failure();

    Scaffold scaffold;
    for (int number = 1; number <= folderCount; ++number)
        scaffold.addFolder(defaultFolder(Pfad(number), site.home));
    if (site.data.server) {
        scaffold.addFile(Server::settingsFile(site.home),
                         [&] { site.data.server->write(site.home); });
        scaffold.addFile(Location::dataFile(site.dataFolder),
                         [&] { Location::writeDataFile(site.dataFolder, site.data.schema); });
    }
    addShippedFiles(scaffold, defaultFolder(Pfad::Reports, site.home));
    Store& data = scaffold.addStore(site.data, Place::Data);
    data.transaction([&] {
        if (isFresh) {
            addFirstRows(data);
            setSystemPassword(data, password);
        } else {
            addMissingRows(data);
        }
        addShippedReports(data);
    });
    writeShippedLayouts(defaultFolder(Pfad::Reports, site.home),
                        [&](const QString& path, const std::function<void()>& write) {
                            scaffold.addFile(path, write);
                        });
    scaffold.addStore(site.program, Place::Program);
    scaffold.keep();

    QStringList notes{"Fondara ist in " + site.home + " eingerichtet."};
    notes << closeFolder(site.home, true);
    if (!isFresh)
        return notes << "Die vorhandenen Daten wurden übernommen.";
    notes << "Melden Sie sich als „" + systemUserName(data) + "“ an.";
    if (password.trimmed().size() > password::maxLength)
        notes << QString("Geben Sie dabei nur die ersten %1 Zeichen des Kennworts ein.")
                     .arg(password::maxLength);
    return notes;
}

/// Those that the paths table names, and the usual one if it is in use.
QStringList dataFoldersOf(const Site& site, Store& program)
{
    QStringList folders;
    if (desktop::fileExists(Location::dataFile(site.dataFolder)))
        folders << site.dataFolder;
    for (const QString& named : program.values(from(db::syspfade), db::syspfade.pfad1)) {
        const auto isNamed = [&](const QString& other) {
            return desktop::isSamePath(named, other);
        };
        if (!named.isEmpty() && std::ranges::none_of(folders, isNamed))
            folders << named;
    }
    return folders;
}

/// False when the folder holds no store.
bool updateDataFolder(const Site& site, const QString& folder)
{
    if (!desktop::fileExists(Location::dataFile(folder)))
        return false;
    const Location location = Location::ofData(site.home, folder);
    if (!storeExists(location, Place::Data))
        return false;
    const std::unique_ptr<Store> data = Store::create(location, Place::Data);
    // One transaction, so that a set-up broken off leaves a data folder as it was or up to date.
    data->transaction([&] {
        addMissingRows(*data);
        addShippedReports(*data);
    });
    return true;
}

/// Damage stops the whole update before anything is written, so that a backup can be restored.
Outcome checkStores(const Site& site, const QStringList& dataFolders)
{
    std::vector<std::pair<Location, Place>> stores{{site.program, Place::Program}};
    for (const QString& folder : dataFolders) {
        if (desktop::fileExists(Location::dataFile(folder)))
            stores.emplace_back(Location::ofData(site.home, folder), Place::Data);
    }
    for (const auto& [location, place] : stores) {
        if (!Store::isIntactAt(location, place))
            return refuse(damageMessage(location.description()));
    }
    return {};
}

// One client's trouble does not keep the others from their update.
Result<QStringList> update(const Site& site)
{
    if (!Store::isIntactAt(site.program, Place::Program))
        return refuse(damageMessage(site.program.description()));
    const QStringList folders = dataFoldersOf(site, *Store::create(site.program, Place::Program));
    if (const Outcome intact = checkStores(site, folders); !intact)
        return intact.failure();

    QStringList notes;
    int updated = 0;
    int failed = 0;
    for (const QString& folder : folders) {
        try {
            const bool isThere = updateDataFolder(site, folder);
            updated += isThere;
            notes << folder + (isThere ? " ist auf dem neuesten Stand." : " enthält keine Daten.");
            // One in the program folder is closed with it.
            if (isThere && !desktop::isWithin(folder, site.home))
                notes << closeFolder(QDir::toNativeSeparators(QDir::cleanPath(folder)), false);
        } catch (const StoreError& error) {
            ++failed;
            notes << folder + " konnte nicht aktualisiert werden: " + error.what();
        }
    }
    if (updated + failed == 0)
        notes << "Die Installation in " + site.home + " hat keinen Datenordner mit Daten mehr.";
    notes << closeFolder(site.home, false);
    // A layout that is there, the clerks may have changed: only the missing ones are written.
    const QString reports = defaultFolder(Pfad::Reports, site.home);
    QDir().mkpath(reports);
    if (const int written = writeShippedLayouts(reports); written > 0)
        notes << QString("%1 Berichtslayouts wurden in %2 ergänzt.").arg(written).arg(reports);
    if (failed > 0 || updated == 0)
        return refuse(notes.join('\n'));
    return notes;
}

/// Runs `work` on the target's site. What the stores throw is here for the administrator to mend.
template<class Work>
auto atSite(const Target& target, Work work) -> decltype(work(Site()))
{
    try {
        const Result<Site> site = survey(target);
        if (!site)
            return site.failure();
        return work(*site);
    } catch (const std::runtime_error& error) {
        return refuse(error.what());
    }
}

} // namespace

Result<bool> needsPassword(const Target& target)
{
    return atSite(target, [](const Site& site) -> Result<bool> {
        return !site.isInstalled && !hasSystemUser(site.data);
    });
}

Result<QStringList> install(const Target& target, const QString& password)
{
    return atSite(target, [&](const Site& site) {
        return site.isInstalled ? update(site) : create(site, password);
    });
}

} // namespace fondara::setup
