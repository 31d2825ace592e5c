/*
 * Photographs the archive, the message boxes, the cropping of a picture and two further windows.
 * The pictures are drawn here and written to the temporary folder, and the archive scene points an
 * existing entry at its file. That scene later cuts its file off, so the two scenes with pictures
 * must keep to different file names.
 */
#include "archive/logic/archive_entries.h"
#include "archive/tables/distribution.h"
#include "example/example.h"
#include "framework/controls/decoration.h"
#include "projects/tables/project_views.h"
#include "screenshots/scenes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

using namespace fondara;
using namespace fondara::db;

namespace {

/// A picture of a church tower, drawn for the scene.
QString drawnPicture(const QString& name)
{
    QImage image(900, 600, QImage::Format_RGB32);
    image.fill(QColor(190, 215, 235));
    QPainter painter(&image);
    painter.fillRect(0, 470, 900, 130, QColor(120, 160, 90));
    painter.fillRect(380, 180, 140, 300, QColor(200, 190, 170));
    painter.setBrush(QColor(90, 60, 50));
    painter.drawPolygon(QPolygon({{360, 180}, {450, 40}, {540, 180}}));
    painter.fillRect(430, 260, 40, 60, QColor(70, 60, 60));
    // The painter must be finished with the image before it is saved.
    painter.end();
    // Scenes that run side by side share the temporary folder: the picture takes the place of an
    // older one whole, so that none is read half written.
    const QString path = QDir(QDir::tempPath()).filePath(name);
    // QSaveFile writes to a file aside and replaces the one at the path only in commit(). If
    // opening, saving or committing fails, the scene ends with an exception that names the path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        throw std::runtime_error("The picture of the scene cannot be written: "
                                 + path.toStdString());
    return path;
}

// Sets the current ids and puts the project view on the same project, so that both agree when a
// window is opened afterwards.
void selectFirstProject(WindowDriver& ui)
{
    ui.run([&app = ui.app()] {
        app.nObjId = example::firstObject;
        app.nProjektId = example::firstProject;
        app.reopenView(projektev).locateKey(example::firstProject);
    });
}

} // namespace

SCENE(archivverw)
{
    const QString photo = drawnPicture("Turm_von_Westen.png");
    ui.run([&] {
        ui.app().data().update(archiv, archiv.titel == "Turm von Westen", {{archiv.datei, photo}});
    });
    selectFirstProject(ui);
    ui.open("projekt");
    ui.toolbar("cb_archiv");
    const auto entry = [&](const QString& title) {
        return ui.app().data().first(archiv, archiv.titel == title).value();
    };
    const Row plan = entry("Grundriss Erdgeschoss");
    ui.clickNode("archivtv", archive::entryKey(plan[archiv.aart_id], plan.key()));
    camera.shoot("plan");
    const Row picture = entry("Turm von Westen");
    ui.clickNode("archivtv", archive::entryKey(picture[archiv.aart_id], picture.key()));
    camera.shoot("bild");
    ui.turnTo("pgPreview");
    camera.shoot("preview");

    // A picture whose file was cut off says so where it would be shown.
    QFile cut(photo);
    // Six bytes remain, while the signature of a PNG alone has eight, so the file cannot be read
    // as a picture. The next run draws it anew.
    if (cut.open(QIODevice::WriteOnly | QIODevice::Truncate))
        cut.write("\x89PNG\r\n");
    // Closing writes the bytes out, so that the clicks below meet the cut file.
    cut.close();
    // The node of the picture is still the selected one; going to the plan and back makes it a new
    // selection.
    ui.clickNode("archivtv", archive::entryKey(plan[archiv.aart_id], plan.key()));
    ui.clickNode("archivtv", archive::entryKey(picture[archiv.aart_id], picture.key()));
    camera.shoot("unlesbar");
}

SCENE(dmm)
{
    ui.open("dmm", {0});
    camera.shoot("posteingang");
    ui.choose("ogBox", "Postausgang");
    camera.shoot("postausgang");
    // The row is looked up by its subject after the switch to the outbox, so the scene does not
    // depend on the order of the messages.
    ui.clickCell("grdKopf", ui.rowOf("grdKopf", "Betreff", "Baubesprechung vorbereiten"));
    ui.turnTo("pgListe");
    camera.shoot("liste");
}

SCENE(imagezoom)
{
    ui.open("imagezoom", {drawnPicture("Turm_Zoom.png")});
    camera.shoot();
    // A rectangle drawn around the tower, to crop the picture to it.
    const QRect shown =
        fittedRect(ui.control<Image>("imgBild").rect(), QImage(ui.text("txtImgFile")).size());
    // In the 900 by 600 picture this runs from 300 to 600 across and from 60 to 540 down; the
    // roof, wider than the tower, spans 360 to 540 across.
    ui.drag("imgBild", shown.topLeft() + QPoint(shown.width() / 3, shown.height() / 10),
            shown.topLeft() + QPoint(shown.width() * 2 / 3, shown.height() * 9 / 10));
    camera.shoot("ausschnitt");
}

SCENE(wvliste)
{
    ui.open("wvliste", {QString()});
}

SCENE(readregistry)
{
    ui.open("readregistry");
}
