#include "shell/logic/file_operations.h"

#include "desktop/files.h"

#include <QRegularExpression>

namespace fondara {

namespace {

DirResult tell(App& app, Verbose verbose, DirResult result, const QString& text)
{
    if (verbose == Verbose::Yes)
        app.notice(text);
    return result;
}

} // namespace

DirResult createDir(App& app, const QString& folder, Verbose verbose)
{
    if (checkPfadStr(folder).isEmpty()) {
        return tell(app, verbose, DirResult::NoName,
                    "Verzeichnis anlegen nicht möglich, da kein Verzeichnisname angegeben wurde!");
    }
    if (checkDir(folder))
        return DirResult::NothingToDo;
    if (desktop::createFolder(checkPfadStr(folder)))
        return DirResult::Done;
    return tell(app, verbose, DirResult::Failed, "Das Verzeichnis konnte nicht angelegt werden!");
}

DirResult makeDir(App& app, const QString& folder, Verbose verbose)
{
    if (!folder.trimmed().isEmpty())
        return createDir(app, folder, verbose);
    return tell(app, verbose, DirResult::NoName,
                "Verzeichnis anlegen n. ok., da kein Verzeichnisname angegeben wurde!");
}

DirResult removeDir(App& app, const QString& folder, Verbose verbose)
{
    const QString path = checkPfadStr(folder);
    if (path.isEmpty()) {
        return tell(
            app, verbose, DirResult::NoName,
            "Verzeichnis löschen ist nicht möglich, da kein Verzeichnisname angegeben wurde!");
    }
    if (!checkDir(path))
        return tell(app, verbose, DirResult::NothingToDo, "Das Verzeichnis ist nicht vorhanden!");
    if (verbose == Verbose::Yes && !isDirEmpty(path)
        && !app.ask("Verzeichnis ist nicht leer, trotzdem löschen?",
                    app.getCaption("Verzeichnis löschen")))
        return DirResult::Failed;

    if (desktop::removeFiles(path).isEmpty() && QDir().rmdir(path))
        return DirResult::Done;
    return tell(app, verbose, DirResult::Failed, "Das Verzeichnis konnte nicht gelöscht werden!");
}

DirResult renameDir(App& app, const QString& from, const QString& to, Verbose verbose)
{
    const QString oldPath = checkPfadStr(from);
    const QString newPath = checkPfadStr(to);
    if (oldPath.isEmpty() || newPath.isEmpty()) {
        return tell(app, verbose, DirResult::NoName,
                    QString("Verzeichnis umbenennen ist nicht möglich, da kein "
                            "Verzeichnisname(%1) angegeben wurde!")
                        .arg(oldPath.isEmpty() ? "Alt" : "Neu"));
    }
    if (oldPath == newPath) {
        return tell(app, verbose, DirResult::Failed,
                    "Da die Verzeichnissnamen gleich sind, macht eine Umbenennung keinen Sinn!");
    }
    if (!checkDir(oldPath))
        return succeeded(createDir(app, newPath, verbose)) ? DirResult::Done : DirResult::Failed;
    if (QDir().rename(oldPath, newPath))
        return DirResult::Done;
    return tell(app, verbose, DirResult::Failed, "Umbennenung konnte nicht durchgeführt werden!");
}

RenameResult renameFile(App& app, const QString& from, const QString& to, Verbose verbose)
{
    const auto refused = [&](RenameResult result, const char* text) {
        if (verbose == Verbose::Yes)
            app.msgBox(text);
        return result;
    };
    const QString oldFile = from.trimmed();
    const QString newFile = to.trimmed();
    if (oldFile.isEmpty() || newFile.isEmpty()) {
        return refused(RenameResult::NoName,
                       "Zur Umbennenung müssen beide Dateinamen angegeben werden!");
    }
    if (oldFile.compare(newFile, Qt::CaseInsensitive) == 0) {
        return refused(RenameResult::SameName,
                       "Zur Umbennenung müssen beide Dateinamen unterschiedlich sein!");
    }
    if (desktop::fileExists(newFile)) {
        return refused(RenameResult::Exists,
                       "Umbennenung nicht möglich, da Datei mit diesem Namen schon vorhanden ist!");
    }
    if (!desktop::fileExists(oldFile) || desktop::isReadOnly(oldFile)) {
        return refused(RenameResult::ReadOnly,
                       "Umbennenung nicht möglich, da die Orginaldatei schreibgeschützt ist!");
    }
    if (!QFile::rename(oldFile, newFile))
        return refused(RenameResult::Failed, "Umbennenung konnte nicht durchgeführt werden!");
    return RenameResult::Done;
}

QString checkPfadStr(const QString& path)
{
    static const QRegularExpression doubled(R"((?<=.)([\\/])[\\/]+)");
    static const QRegularExpression atTheEnd(R"((?<=.)[\\/]$)");
    return path.trimmed().replace(doubled, "\\1").remove(atTheEnd);
}

bool checkDir(const QString& folder)
{
    return desktop::folderExists(checkPfadStr(folder));
}

bool isDirEmpty(const QString& folder)
{
    return desktop::filesIn(checkPfadStr(folder)).isEmpty();
}

bool checkZielDir(App& app, const QString& folder, Verbose verbose)
{
    const QStringList own{app.pfad(Pfad::Data), app.pfad(Pfad::Client), app.pfad(Pfad::Local),
                          app.pfad(Pfad::Reports), app.programFolder};
    if (std::ranges::none_of(own, [&](const auto& p) { return desktop::isSamePath(p, folder); }))
        return true;
    if (verbose == Verbose::Yes)
        app.msgBox("Dieses Verzeichnis ist für diesen Vorgang nicht zulässig!");
    return false;
}

void deleFiles(const QString& folder, const QString& mask)
{
    const QStringList left = desktop::removeFiles(folder, mask);
    if (!left.isEmpty())
        throw std::runtime_error("Nicht zu löschen: " + left.join(", ").toStdString());
}

FileArt getFileArt(const QString& file)
{
    static const QStringList images{"bmp", "cur", "dib", "exif", "gif", "gfa",
                                    "ico", "jpg", "png", "tif",  "wmf"};
    return images.contains(QFileInfo(file.trimmed()).suffix().toLower()) ? FileArt::Image
                                                                         : FileArt::Other;
}

QString konvFileString(const QString& title)
{
    static const QRegularExpression early(R"([" .:])");
    // Besides the angle brackets, whatever else would lead out of the folder or is no file name.
    static const QRegularExpression late(R"([<>/\\|?*\x00-\x1f])");
    return title.trimmed().replace(early, "_").replace("__", "_").replace(late, "_");
}

} // namespace fondara
