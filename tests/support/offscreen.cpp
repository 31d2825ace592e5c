/*
 * Describes one screen in a temporary JSON file and points Qt's offscreen platform to it through
 * the environment, which works only before the application is made.
 */
#include "support/offscreen.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSize>
#include <QTemporaryFile>

#include <stdexcept>

namespace fondara {

namespace {

QSize screenSize()
{
    const QStringList given = qEnvironmentVariable("FONDARA_SCREEN").split('x');
    // A missing or unreadable part counts as 0, and an empty size falls back to the default:
    // "1280" alone gives 1280 by 0 and so 1920 by 1080.
    const QSize size(given.value(0).toInt(), given.value(1).toInt());
    return size.isValid() && !size.isEmpty() ? size : QSize(1920, 1080);
}

} // namespace

void paintOffscreen()
{
    // The platform reads the file when the application is made, and the test runs on after that.
    static QTemporaryFile settings;
    const QSize size = screenSize();
    const QJsonObject screen{{"name", "Bildschirm"},
                             {"x", 0},
                             {"y", 0},
                             {"width", size.width()},
                             {"height", size.height()},
                             {"logicalDpi", 96},
                             {"logicalBaseDpi", 96},
                             {"dpr", 1}};
    const QByteArray described =
        QJsonDocument(QJsonObject{{"screens", QJsonArray{screen}}}).toJson();
    // The platform opens the file by its name while this object still holds it open, so the
    // buffered bytes must be on disk by then.
    if (!settings.open() || settings.write(described) != described.size() || !settings.flush())
        throw std::runtime_error("The screen for windows in memory cannot be described.");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(settings.fileName()));
}

} // namespace fondara
