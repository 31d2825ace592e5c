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
        HBox{stretch, button("cmdOK", "OK", [this] { finish(ifExisting(m_file)); }).asDefault(),
             button("cmdCancel", "Abbrechen", [this] { release(); }).cancels()},
    }
        .attachTo(this);
    designedSize = {540, 0};
}

void FileSelection::browse()
{
    // "*.*" would leave out the files that have no extension.
    const QString pattern = m_extension.isEmpty() || m_extension == "*.*" ? "*" : m_extension;
    const QString chosen = QFileDialog::getOpenFileName(this, m_prompt, m_file, pattern);
    if (!chosen.isEmpty())
        m_file = QDir::toNativeSeparators(chosen);
}

} // namespace fondara
