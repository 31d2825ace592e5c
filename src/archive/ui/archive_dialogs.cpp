/*
 * Asks the user for one existing file and returns its path, or an empty string on cancel. The
 * kind's extension list is turned into name filters, and a picture list also adds a preview that
 * follows the file under the cursor.
 */
#include "archive/ui/archive_dialogs.h"

#include "archive/logic/images.h"
#include "desktop/files.h"
#include "framework/base_form.h"
#include "framework/controls/decoration.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>

namespace fondara {

namespace {

/// Both letter cases, since Linux tells them apart.
QString patternsOf(const QStringList& extensions)
{
    QStringList patterns;
    for (const QString& extension : extensions) {
        // Accepts "pdf", ".pdf" and "*.pdf" alike; each becomes "*.pdf *.PDF". Empty parts, as in
        // "PDF;;DOC", are skipped, since they would give a bare "*.".
        const QString plain = extension.trimmed().remove(u'.').remove(u'*');
        if (plain.isEmpty())
            continue;
        patterns << "*." + plain.toLower() << "*." + plain.toUpper();
    }
    return patterns.join(u' ');
}

} // namespace

QString chooseArchiveFile(BaseForm& form, const QString& extensions, const QString& start)
{
    App& app = form.app();
    const bool isPicture = extensions.left(3).toUpper() == "BMP";
    // Stays empty if neither folder exists, which leaves the starting place to the dialog.
    QString folder;
    if (!start.isEmpty() && desktop::folderExists(start))
        folder = start;
    else if (desktop::folderExists(app.cLastQDir))
        folder = app.cLastQDir;
    QFileDialog dialog(&form, app.getCaption(isPicture ? "Bilddatei" : "Datei"), folder);
    dialog.setObjectName("dlgArchivdatei");
    // The preview is put into the dialog's own grid layout, which only Qt's dialog has.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::FileName, app.getCaption(isPicture ? "Bilddatei:" : "Datei:"));
    dialog.setLabelText(QFileDialog::Accept, app.getCaption("Verknüpfen"));
    QStringList filters;
    if (isPicture) {
        QStringList types;
        for (const QByteArray& type : QImageReader::supportedImageFormats())
            types << QString::fromLatin1(type);
        filters << app.getCaption("Bilder") + " (" + patternsOf(types) + ")";
        // The picture under the cursor, beside the list.
        auto* preview = new Image("imgVorschau");
        preview->setMinimumSize(200, 200);
        // The new column lies to the right of the existing ones and spans all their rows.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
        QObject::connect(
            &dialog, &QFileDialog::currentChanged, preview,
            [preview, unreadable = app.getMsg(imaging::unreadableImage)](const QString& path) {
                // A folder under the cursor gives an empty path instead of an unreadable picture.
                preview->showFile(QFileInfo(path).isFile() ? path : QString(), unreadable);
            });
    } else if (const QString patterns = patternsOf(extensions.split(u';')); !patterns.isEmpty()) {
        filters << app.getCaption("Dateien") + " (" + patterns + ")";
    }
    // Added last, so the narrower filter, if there is one, is the first and preselected.
    filters << app.getCaption("Alle Dateien") + " (*)";
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace fondara
