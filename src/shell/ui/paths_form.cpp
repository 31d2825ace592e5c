/*
 * Edits a working copy of the folders, m_pfade, for the client in m_clientId. Choosing another
 * client loads its stored folders into the copy, chooseFolder changes single ones after a check,
 * and save hands the copy to plausibilitaetPfade. unload then settles whether the program can go
 * on, from m_needsRestart, the return value and whether the form was opened during the start.
 */
#include "shell/ui/paths_form.h"

#include "desktop/files.h"
#include "framework/forms.h"
#include "shell/tables/workstations.h"
#include "shell/ui/session.h"

#include <QFileDialog>

namespace fondara {

namespace {

// Order matters: the title at index n belongs to Pfad n + 1, and a change in the first
// foldersInUse of them calls for a restart.
constexpr std::array folderTitles{"Stammdaten",        "Mandantenverzeichnis",
                                  "Lokalverzeichnis",  "Berichtsverzeichnis",
                                  "Archivverzeichnis", "Importverzeichnis",
                                  "Exportverzeichnis", "Mobilverzeichnis",
                                  "Reserve1",          "Reserve2"};

constexpr int buttonChars = 23;

/// The running program holds stores in the first three folders.
constexpr size_t foldersInUse = 3;

} // namespace

PathsForm::PathsForm(Desk& desk)
    : BaseForm(desk, "systempfade", "Systempfade")
    , m_isStart(app().nApplPhase == StartPhase::Identified)
    , m_activeClient(initPfadFile(app()))
    , m_clients(clientsOfWorkstation(app()))
    , m_clientId(m_activeClient.key())
    , m_pfade(pfadeOf(app(), m_activeClient))
{
    lModal = isCentred = true;
    uRetVal = false;

    std::vector<Choice> names;
    for (const Row& client : m_clients)
        names.push_back({client[db::syspfade.mandant], client.key()});
    const auto showClient = [this] {
        // The list offers only keys from m_clients, so the search has a hit. Folders chosen but
        // not saved for the previous client are dropped.
        m_pfade = pfadeOf(app(), *std::ranges::find(m_clients, m_clientId, &Row::key));
    };
    std::vector<std::vector<Item>> rows{
        {"Mandant:", comboBox("cboMandant", &m_clientId, Choices([names] { return names; }))
                         .onChange(showClient)}};
    for (int number = 1; const char* title : folderTitles) {
        const Pfad which{number};
        // The first round gives Pfad 1, cmdPfad1 and txtPfad1. The number rises only here, after
        // the Pfad has been made from it.
        const QString suffix = QString::number(number++);
        Button& chooser =
            button("cmdPfad" + suffix, title, [=, this] { chooseFolder(which, title); });
        chooser.setMinimumWidth(fontMetrics().horizontalAdvance(u'0') * buttonChars);
        rows.push_back({chooser, textBox("txtPfad" + suffix, [=, this] { return pfad(which); })});
    }
    VBox{
        Fields(rows),
        stretch,
        HBox{stretch, button("cmdSave", "Speichern", [this] { save(); }).asDefault(),
             button("cmdCancel", "Abbruch", [this] { finish(false); }).cancels()},
    }
        .attachTo(this);
    designedSize = {780, 0};
}

void PathsForm::chooseFolder(Pfad which, const QString& title)
{
    const QString chosen = desktop::folderPath(
        QFileDialog::getExistingDirectory(&desk(), app().getCaption(title), pfad(which)));
    if (!chosen.isEmpty() && app().report(checkFolderChoice(m_pfade, which, chosen)))
        pfad(which) = chosen;
}

void PathsForm::save()
{
    // Worked out before the new values are stored. Another client or a change in folders 1 to 3
    // counts; a new Berichtsverzeichnis, the fourth, does not.
    const bool differs =
        m_clientId != m_activeClient.key()
        || !std::equal(m_pfade.begin(), m_pfade.begin() + foldersInUse, app().aPfade.begin());
    if (!app().report(plausibilitaetPfade(app(), m_clientId, m_pfade)))
        return;
    m_needsRestart = differs && !m_isStart;
    finish(true);
}

void PathsForm::unload()
{
    if (m_needsRestart) {
        app().msgBox("Das Programm muss neu gestartet werden!");
        endProgram(desk());
    } else if (!uRetVal.as<bool>()) {
        // Read afresh, because m_pfade may hold edits that were not saved. During the start,
        // cancelling always sets StartPhase::None; later it does so only if the stored folders
        // fail the check.
        const Pfade stored = pfadeOf(app(), m_activeClient);
        if (m_isStart || !app().report(plausibilitaetPfade(app(), m_activeClient.key(), stored)))
            app().nApplPhase = StartPhase::None;
    }
}

} // namespace fondara
