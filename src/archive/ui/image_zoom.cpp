/*
 * Shows one image file with its size, dates, measures and attributes, and lets the user rename,
 * turn, crop or open it in an external program. The window is also the host of its image
 * container, whose rotate button calls back into imgDrehen. m_path is the source of everything
 * shown: showFile derives the facts, measures, name and picture from it, and the fields read those
 * members through bindings. Turning, cropping and renaming therefore each end in showFile once
 * they succeed.
 */
#include "archive/ui/image_zoom.h"

#include "desktop/files.h"
#include "desktop/launch.h"
#include "framework/controls/decoration.h"
#include "framework/forms.h"

#include <QDir>
#include <QFileInfo>

namespace fondara {

ImageZoom::ImageZoom(Desk& desk, const Arguments& arguments)
    : BaseForm(desk, "imgzoom", "Bild")
    , m_path(arguments.get<QString>(0).trimmed())
{
    lModal = isCentred = true;
    designedSize = {1000, 680};
    // Without a current image row the title stays empty; the window can still show the file.
    if (const Cursor* images = app().workspace().find(db::imagesv); images && images->hasRow())
        m_title = (*images)[db::images.titel].trimmed();

    // Of the container's buttons it offers the external program and the rotation.
    m_container = new ImageCont(*this, *this, "Imagecont1");
    // Hides all six first; the two calls after it bring back single buttons, so the order matters.
    m_container->setButtonsVisible(false);
    m_container->setButtonVisible(ImageCont::Edit, true);
    m_container->setButtonVisible(ImageCont::Rotate, true);
    m_container->replaceAction(ImageCont::Edit, [this] { openExternal(); });
    // The crop button is enabled by the selection, so a changed selection has to refresh the
    // window.
    m_container->image().allowSelection([this] { refresh(); });
    // The binding keeps a pointer to the member, not its value. Each read goes to the present
    // m_facts, so showFile can replace the facts without rebuilding the fields.
    const auto fact = [this](bool archive::FileFacts::*member) {
        return Binding([this, member] { return m_facts.*member; });
    };
    const auto measure = [this](int imaging::ImageFacts::*member) {
        return Binding([this, member] { return m_measures.*member; });
    };
    HBox{
        weighted(3, Item(*m_container)),
        weighted(
            2,
            VBox{
                Fields{
                    {"Datei:", textBox("txtImgFile", &m_path).readOnly()},
                    {"Dateiname:",
                     textBox("Txtbox1", &m_name)
                         .limitedTo(10'000)
                         .editableIf([this] { return !m_name.isEmpty() && currentImage() > 0; })
                         .onChange([this] { rename(); })},
                    {"Dateigröße:", textBox("Numbox1",
                                            [this] {
                                                // A missing file gives a blank field instead of a
                                                // size of 0.
                                                return m_facts.exists
                                                           ? archive::kilobytes(m_facts.size)
                                                           : QString();
                                            })
                                        .readOnly()},
                    {"Datum der letzten Änderung:",
                     dateBox("Datebox1", [this] { return m_facts.modified.date(); }).readOnly()},
                    {"Uhrzeit der letzten Änderung:",
                     textBox("Timebox1",
                             [this] {
                                 return m_facts.exists
                                            ? m_facts.modified.time().toString("HH:mm:ss")
                                            : QString();
                             })
                         .readOnly()},
                    {"ImgFormat",
                     HBox{numBox("txtBreite", measure(&imaging::ImageFacts::width)).readOnly(), "*",
                          numBox("txtHoehe", measure(&imaging::ImageFacts::height)).readOnly()}},
                    {"ImgDPI",
                     HBox{numBox("txtDpiH", measure(&imaging::ImageFacts::dpih)).readOnly(), "*",
                          numBox("txtDpiV", measure(&imaging::ImageFacts::dpiv)).readOnly()}},
                    {"ImgPixFormat",
                     textBox("txtPixFormat", [this] { return m_measures.pixelFormat; }).readOnly()},
                },
                Group("Dateiattribute:",
                      VBox{checkBox("Frmchkbox1", "Archiv - Lesen/Schreiben", [] { return false; }),
                           checkBox("Frmchkbox2", "Versteckt", fact(&archive::FileFacts::hidden)),
                           checkBox("Frmchkbox3", "Schreibgeschützt",
                                    fact(&archive::FileFacts::readOnly)),
                           checkBox("Frmchkbox4", "System", [] { return false; }),
                           checkBox("Frmchkbox5", "Verzeichnis",
                                    fact(&archive::FileFacts::directory))}),
                HBox{button("cmdZuschneiden", "Bild zuschneiden", [this] { crop(); })
                         .withIcon("transform-crop")
                         .tip("Bild auf den mit der Maus gezogenen Ausschnitt zuschneiden")
                         .enabledIf([this] { return !m_container->image().selection().isEmpty(); }),
                     stretch},
                stretch}),
    }
        .attachTo(this);
    // Has to come after the container is built, because it hands the picture to it.
    showFile();
}

// A missing file does not stop the window, which then opens with empty fields. A file that exists
// but yields no picture is reported, and the window is not opened.
bool ImageZoom::init()
{
    if (!m_facts.exists || !m_container->image().picture().isNull())
        return true;
    app().msgBox(imaging::unreadableImage, box::exclamation);
    return false;
}

// Gives 0 when the view is closed or has no row. The name field is then locked, since a rename
// needs an image row to go with it.
int ImageZoom::currentImage() const
{
    const Cursor* images = app().workspace().find(db::imagesv);
    return images && images->hasRow() ? images->key() : 0;
}

void ImageZoom::showFile()
{
    setWindowTitle(app().getCaption("Bild") + ":  " + QDir::toNativeSeparators(m_path));
    // The facts come first because the measures, the name and the picture depend on whether the
    // file exists. For a missing file the container gets an empty path, so its checks find no
    // link, and the empty name locks the name field.
    m_facts = archive::fileFacts(m_path);
    m_measures = m_facts.exists ? imaging::measure(m_path) : imaging::ImageFacts();
    m_name = m_facts.exists ? QFileInfo(m_path).fileName() : QString();
    m_container->show(m_facts.exists ? m_path : QString(), app().getCaption(m_title));
}

// Takes the place of the container's own edit action. It tests m_path and only whether the file
// exists, so an empty file is still handed to the external program.
void ImageZoom::openExternal()
{
    if (!desktop::fileExists(m_path)) {
        app().msgBox("Die Archivdatei ist nicht vorhanden!");
        return;
    }
    app().report(desktop::openFile(m_path));
}

// Called by the container's rotate button. On success the measures are read anew, so 800 * 600
// becomes 600 * 800 in the fields; false keeps the container from showing the file again.
bool ImageZoom::imgDrehen(const QString& path)
{
    if (!app().report(imaging::rotateImage(path)))
        return false;
    showFile();
    return true;
}

void ImageZoom::crop()
{
    const QRect kept = m_container->image().selection();
    // The selection is tested again here, as the method does not rely on the button's enabled
    // state. A refusal leaves the file untouched.
    if (kept.isEmpty()
        || !app().ask("Soll das Bild auf den gewählten Ausschnitt zugeschnitten werden?",
                      app().getCaption("Bild zuschneiden")))
        return;
    if (app().report(imaging::cropImage(m_path, kept)))
        showFile();
}

void ImageZoom::rename()
{
    // The text box is bound to m_name, which already holds the typed text at this point. The
    // former name can therefore only come from m_path.
    const QString old = QFileInfo(m_path).fileName();
    if (m_name == old)
        return;
    if (!app().ask("Änderung des Dateinamens speichern?", app().getCaption("Dateiname")))
        return;
    const QString folder = QFileInfo(m_path).absolutePath();
    // The rename runs inside a database transaction, and its Outcome decides how to go on. It
    // receives the old name, the new one, the folder and the key of the image row.
    Outcome renamed = app().data().transaction([&] {
        return imaging::renameArchivFile(app().data(), old, m_name, folder, currentImage());
    });
    if (!app().report(renamed)) {
        // Brings the field back to the name the file still has.
        m_name = old;
        return;
    }
    if (Cursor* images = app().workspace().find(db::imagesv)) {
        // The key is noted because the requery can move the cursor; afterwards the same image is
        // current again, now with its new data.
        const int current = images->key();
        images->requery();
        images->locateKey(current);
    }
    // The window follows the new name.
    m_path = QDir::toNativeSeparators(QDir(folder).filePath(m_name.trimmed()));
    showFile();
}

} // namespace fondara
