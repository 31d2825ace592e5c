/*
 * Offers a text box for a path, with a button that opens Qt's file dialog. Both ways write to
 * m_file, and fits checks a path on OK as well as after browsing.
 */
#include "framework/dialogs/file_selection.h"

#include "framework/controls/buttons.h"
#include "framework/controls/input_box.h"
#include "framework/controls/label.h"
#include "framework/layout.h"

#include <QFileDialog>

namespace fondara {

namespace {

QString ifExisting(const QString& path)
{
    // A folder is not a file and gives an empty path too.
    return QFileInfo(path.trimmed()).isFile() ? path.trimmed() : QString();
}

} // namespace

FileSelection::FileSelection(Desk& desk, const Arguments& arguments)
    : FormRetVal(desk, "frmFileSel", arguments.get<QString>(0, "FileSelection"))
    , m_prompt(arguments.get<QString>(1))
    , m_extension(arguments.get<QString>(3).trimmed())
    , m_file(ifExisting(arguments.get<QString>(2)))
{
    isLogged = false;
    uRetVal = m_file; // stays, however the dialog is cancelled
    if (!m_prompt.trimmed().isEmpty())
        m_prompt = app().getMsg(m_prompt);

    Button& select = button("cmdSelect", "...", [this] { browse(); });
    select.setFixedWidth(32);
    VBox{
        label("lblText", {}).textFrom([this] { return m_prompt; }),
        HBox{textBox("TBFile", &m_file), select},
        stretch,
        HBox{stretch,
             button("cmdOK", "OK",
                    [this] {
                        // A path that does not exist passes fits, and ifExisting then turns it
                        // into "". Only an existing file that cannot be run, where a program is
                        // wanted, keeps the dialog open.
                        if (fits(m_file))
                            finish(ifExisting(m_file));
                    })
                 .asDefault(),
             button("cmdCancel", "Abbrechen", [this] { release(); }).cancels()},
    }
        .attachTo(this);
    designedSize = {540, 0};
}

bool FileSelection::wantsProgram() const
{
    return m_extension.compare("*exe", Qt::CaseInsensitive) == 0
           || m_extension.compare("*.exe", Qt::CaseInsensitive) == 0;
}

bool FileSelection::fits(const QString& path)
{
    const QFileInfo file(path.trimmed());
    // The message is only for existing files, so an empty or mistyped path gets none.
    if (!wantsProgram() || !file.isFile() || file.isExecutable())
        return true;
    app().msgBox("Diese Datei ist kein ausführbares Programm: " + file.fileName());
    return false;
}

void FileSelection::browse()
{
    // "*.*" would leave out the files that have no extension, and a program needs none.
    const QString pattern =
        m_extension.isEmpty() || m_extension == "*.*" || wantsProgram() ? "*" : m_extension;
    const QString chosen = QFileDialog::getOpenFileName(this, m_prompt, m_file, pattern);
    // Cancelling the file dialog gives an empty path, and the box keeps what it had. A refused
    // file leaves it alone too.
    if (!chosen.isEmpty() && fits(chosen))
        m_file = QDir::toNativeSeparators(chosen);
}

} // namespace fondara
