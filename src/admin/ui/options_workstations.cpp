// Tab 2, the workstations; tab 3, this workstation's own settings; tab 5, the paths of all.

#include "admin/ui/optionen.h"
#include "admin/ui/options_lists.h"
#include "desktop/files.h"
#include "framework/forms.h"
#include "shell/logic/file_operations.h"
#include "shell/logic/folders.h"
#include "shell/logic/local_folder.h"
#include "shell/logic/settings.h"
#include "shell/logic/workstations.h"
#include "shell/tables/users.h"
#include "shell/tables/workstations.h"

#include <QFileDialog>

namespace fondara {

using db::applw;
using db::approtokoll;
using db::syspfade;

namespace {

const QColor editableColour(255, 255, 128);
const QColor redColour(255, 0, 0);
const QColor blueColour(128, 128, 192);

/// The settings file of a workstation's local folder, which is written only once.
void writeSettingsFile(const QString& folder)
{
    const QString path = QDir(folder).filePath("config.fpw");
    // An existing file is left untouched, so changes made to it by hand survive each further press
    // of the button.
    if (QFileInfo::exists(path))
        return;
    // The path ends in a separator, so a file name can be appended directly, as for RESOURCE. On
    // Windows the folder "D:/ap" gives "D:\ap\TMP\"; on other systems toNativeSeparators leaves
    // the slashes as they are.
    const QString tmp = QDir::toNativeSeparators(folder + "/TMP/");
    const QStringList lines{
        "-T",
        "KEYCOMP = WINDOWS",
        "DATE = GERMAN",
        "CURRENCY = RIGHT",
        "CODEPAGE = AUTO",
        "COLLATE = GENERAL",
        "SYSFORMATS = ON",
        "EDITWORK = " + tmp,
        "SORTWORK = " + tmp,
        "PROGWORK = " + tmp,
        "TMPFILES = " + tmp,
        "RESOURCE = " + tmp + "MAWRIT.DBF",
        "ICON = fondara.ico",
        "MEMLIMIT = 30, 8192, 18512",
        "MVCOUNT = 1024",
        "CATMAN = OFF",
    };
    // Whole or not at all. As the button has it, a file that cannot be written shows nothing; it is
    // then not there, and the next press tries again.
    desktop::writeWholeFile(path, (lines.join("\r\n") + "\r\n").toUtf8());
}

} // namespace

Page Optionen::loginProtocolPage()
{
    const auto signedOn = [](const Row& row) {
        return row[approtokoll.angemldt] ? redColour : blueColour;
    };
    // Returns a pointer into the list of users, or null when the id is not found there. The two
    // columns below use it at once and do not keep it, so a later requery cannot leave them with a
    // stale pointer.
    const auto userOf = [this](const Row& row) -> const Row* {
        return m_sysuserv.findKey(row[approtokoll.userid]);
    };
    std::vector<GridColumn> columns{
        GridColumn("angemeldet", approtokoll.angemldt).centred().background(signedOn),
        GridColumn("Apnr", approtokoll.apnr).background(signedOn).chars(4),
        GridColumn("Standort", approtokoll.standort)
            .editable()
            .background([](const Row&) { return editableColour; })
            .chars(16),
        GridColumn("Start", approtokoll.start).chars(16),
        GridColumn("Netzuser", approtokoll.netzinfo)
            .editable()
            .background([](const Row&) { return editableColour; })
            .chars(16),
        GridColumn("User",
                   [userOf](const Row& row) {
                       const Row* user = userOf(row);
                       return user ? (*user)[db::sysuser.name].trimmed() : QString();
                   })
            .chars(16),
        GridColumn("Level",
                   [userOf](const Row& row) {
                       const Row* user = userOf(row);
                       return user ? (*user)[db::sysuserv.ulevel].trimmed() : QString("???");
                   })
            .chars(16),
    };
    return {
        "Page7",
        "A\\<nmeldeprotokoll",
        VBox{
            weighted(1, grid("grdapprotokoll", m_approtokoll, std::move(columns)).lines(6)),
            HBox{button("cmdLokDir", "Lokales Verzeichnis für AP prüfen",
                        [this] { checkLocalFolder(); })
                     .withIcon("folder-new"),
                 stretch},
        },
        Right::LoginProtocol,
        {},
        [this] {
            // The page opens on the first row, whereas the other protocols open on the last.
            // irepid is 998 until the leave function, whose comma chain runs checkData, resets
            // irepid and yields true in any case.
            m_approtokoll.first();
            irepid = 998;
            focus("grdapprotokoll");
        },
        [this] { return checkData(), irepid = 0, true; },
    };
}

void Optionen::checkLocalFolder()
{
    if (!m_approtokoll.hasRow())
        return;
    // The number comes from the selected row, so the folder belongs to that workstation and not
    // necessarily to the one where the button is pressed.
    const int number = m_approtokoll[approtokoll.apnr];
    const QString folder = checkPfadStr(defaultFolder(Pfad::Local, app().programFolder, number));
    // Without the main folder neither the folders below it nor the settings file can be made, so a
    // failure ends the method here.
    if (!succeeded(createDir(app(), folder)))
        return;
    // The names begin with a slash because they are appended directly to the folder. TMP has to be
    // among them: the settings file written next points its temporary paths there.
    for (const char* below : {"/TMP", "/Excel-Auswertung", "/WordDocumente"})
        createDir(app(), folder + below);
    writeSettingsFile(folder);
}

Page Optionen::workstationPage()
{
    std::vector<GridColumn> programs{
        GridColumn("Dateityp", db::extproglist.typ).chars(6),
        GridColumn("Ausführungsprogramm", db::extproglist.programm).grows(),
    };
    std::vector<GridColumn> drives{
        GridColumn("Apnr", applw.apnr).chars(4),
        GridColumn("Position", applw.position).editable().chars(6),
        GridColumn("Laufwerk", applw.laufwerk).grows(),
    };
    // The list of programs is passive and changes only through chooseProgram, which the double
    // click and the button share. The check box for bold type works directly on the member of the
    // application, with no separate step to store it here.
    return {
        "Page1",
        "Syste\\<meinstellungen (AP)",
        VBox{
            HBox{
                weighted(1, VBox{grid("lstExtProg", m_programs, std::move(programs))
                                     .passive()
                                     .lines(5)
                                     .onDoubleClick([this] { chooseProgram(); })}),
                VBox{button("cmdProgramm", "Pro\\<grammauswahl", [this] { chooseProgram(); }),
                     stretch},
            },
            HBox{label("Protokollpostion Bildtimer:"), label("lblTvPos", "").textFrom([this] {
                     // The row of this workstation is fetched each time the label asks for its
                     // text. If there is none, the label stays empty.
                     const std::optional<Row> own = workstationRow(app());
                     return own ? QString::number((*own)[approtokoll.tvprot1pos]) : QString();
                 }),
                 stretch},
            label("lblLaufwerke", "Arbeitsplatzbezogene Laufwerksverweise"),
            HBox{
                weighted(1, grid("grdapplw", m_applw, std::move(drives)).lines(5)),
                VBox{
                    button("cmdLaufwerk", "Laufwerkauswahl", [this] { chooseDrive(); }),
                    button("cmdPfade", "S\\<ystempfade", [this] { openSystemPaths(); }),
                    button("cmdHilfe", "Aktivierung Hilfe", [this] { aktivHelp(app(), true); }),
                    button("cmdAufraeumen", "Lokales Verzeichnis aufräumen",
                           [this] {
                               // The window finishes only when the clearing succeeded; otherwise
                               // it stays open with the tab as it was.
                               if (clearLokDir(app(), 0))
                                   finish(true);
                           }),
                    stretch,
                },
            },
            checkBox("chkFettschrift", "Fettschrift in Tabellen", &app().plFontBold),
        },
        Right::None,
        {},
        [this] { enterWorkstation(); },
        [this] { return leaveWorkstation(), true; },
    };
}

void Optionen::enterWorkstation()
{
    m_applw.first();
    m_programs.first();
    focus("lstExtProg");
}

// The program list exists only in this window's work table until this point, so leaving the tab is
// what saves it. It is written also when nothing was changed.
void Optionen::leaveWorkstation()
{
    storePrograms(app(), m_programs.rows());
    appLw(app());
}

void Optionen::chooseProgram()
{
    // A row without a type is the one that stands for an empty list. storePrograms would drop it,
    // so a program chosen for it could not be kept.
    if (!m_programs.hasRow() || m_programs[db::extproglist.typ].trimmed().isEmpty())
        return;
    // The form gets the title, a prompt with the file type, the present program and a file
    // pattern, in this order, and answers with the chosen program as text.
    const QString chosen =
        desk()
            .doForm("fileselection",
                    {app().getCaption("Programmzuweisung"),
                     m_programs[db::extproglist.typ].trimmed() + " - Dateien ausführen mit:",
                     m_programs[db::extproglist.programm], QString("*exe")})
            .as<QString>();
    // An empty answer is turned into the text that programRows also uses for a type without a
    // program. The list thus never shows a blank, and the choice is stored when the tab is left.
    m_programs.set(db::extproglist.programm,
                   chosen.isEmpty() ? QString(noExternalProgram) : chosen);
    refresh();
}

void Optionen::chooseDrive()
{
    if (!m_applw.hasRow())
        return;
    // The stored folder is trimmed, since it serves both as the start of the dialog and for the
    // comparison below.
    const QString start = m_applw[applw.laufwerk].trimmed();
    // The dialog starts in the present folder, or in the last one used if none is entered. On
    // cancel Qt returns an empty string, and the row keeps its value.
    const QString chosen =
        QFileDialog::getExistingDirectory(this, app().getCaption("Auswahl eines Systemlaufwerkes"),
                                          start.isEmpty() ? app().cLastQDir : start);
    // Folders keep their letter case here: on this system it counts.
    if (!chosen.isEmpty() && chosen != start)
        m_applw.set(applw.laufwerk, chosen);
    refresh();
}

void Optionen::openSystemPaths()
{
    desk().doForm("systempfade");
    // The form may have changed the paths, so the filter on this workstation's number is set again
    // once it has closed.
    m_syspfade.setFilter(syspfade.apnr == app().nApId);
    // While the application is still starting, lAppStop stays as it is. Only when no start phase
    // is running does opening the paths set it.
    if (app().nApplPhase == StartPhase::None)
        app().lAppStop = true;
    refresh();
}

Page Optionen::pathsPage()
{
    const auto tint = [this](const Row& row) {
        // Blue marks only the inactive rows of this workstation; its active rows and all rows of
        // others are red. For workstation 4, an inactive row 4 is blue, while an active row 4 and
        // an inactive row 7 are both red.
        const bool ownInactive = row[syspfade.apnr] == app().nApId && !row[syspfade.aktiv];
        return ownInactive ? blueColour : redColour;
    };
    // The first four paths are for display only in this grid. The archive path and those after it
    // can be edited here, as can the active mark, the number and the client.
    std::vector<GridColumn> columns{
        GridColumn("", syspfade.aktiv).editable().background(tint),
        GridColumn("Apnr", syspfade.apnr).editable().background(tint).chars(4),
        GridColumn("Mandant", syspfade.mandant).editable().background(tint).chars(14),
        GridColumn("Stammverzeichnis", syspfade.pfad1).chars(18),
        GridColumn("Mandantenverzeichnis", syspfade.pfad2).chars(18),
        GridColumn("Lokalverzeichnis", syspfade.pfad3).chars(18),
        GridColumn("Berichtsverzeichnis", syspfade.pfad4).chars(18),
        GridColumn("Archivverzeichnis", syspfade.pfad5).editable().chars(18),
        GridColumn("Importverzeichnis", syspfade.pfad6).editable().chars(18),
        GridColumn("Exportverzeichnis", syspfade.pfad7).editable().chars(18),
        GridColumn("Mobilverzeichnis", syspfade.pfad8).editable().chars(18),
        GridColumn("Reserve1", syspfade.pfad9).editable().chars(18),
        GridColumn("Reserve2", syspfade.pfad10).editable().chars(18),
    };
    return {
        "Page4",
        "\\<Pfad- /Mandantenverwaltung",
        VBox{weighted(1, grid("grdsyspfade", m_syspfade, std::move(columns)).lines(6))},
        Right::None,
        {},
        [this] { focus("grdsyspfade"); },
        [this] { return checkData(), true; },
    };
}

} // namespace fondara
