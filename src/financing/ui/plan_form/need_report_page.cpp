/*
 * Shows the need report on two inner pages, one for the fields of the report and one for its text
 * blocks. The constructor opens both views unread, so read() has to run before there is anything
 * to show. The form calls it each time the page is entered, after preparing the report unless it
 * is in view mode. The controls are bound to the cursors themselves, so they need no filling of
 * their own.
 */
#include "financing/ui/plan_form/need_report_page.h"

#include "financing/tables/need_reports.h"
#include "financing/ui/plan_form/captions.h"
#include "framework/forms.h"
#include "shell/tables/clerks.h"

namespace fondara {

using namespace db;

NeedReportPage::NeedReportPage(App& app)
    : m_app(app)
    , m_report(app.workspace().openUnread(bm_kopfv))
    , m_texts(app.workspace().openUnread(bm_textev))
{}

Item NeedReportPage::layout()
{
    return pageFrame("pfBedarf", {{"pgMeldung", "\\<Bedarfsmeldung", reportFields()},
                                  {"pgTextanhang", "\\<Textanhang", textBlocks()}});
}

Item NeedReportPage::reportFields()
{
    const auto of = [this](const Field& field) { return Binding(m_report, field); };
    const Fields fields{
        {"Abteilung", libraryCombo("cbAbteilung", of(bm_kopf.abt_id), abteilungv, "Abteilungen")},
        {"Datum", dateBox("txtBmDatum", of(bm_kopf.gemeldetAm))},
        {"Kosten geprüft und festgestellt auf",
         HBox{whgBox("txtBmKosten", of(bm_kopf.gepruefteKosten), masks::amount), "am",
              dateBox("txtBmGeprueft", of(bm_kopf.geprueftAm)), stretch}},
        {{}, checkBox("chkFtg", "mit fachtechnischer Genehmigung", of(bm_kopf.ftg))},
        {"FT-Nr.:", textBox("txtFtNr", of(bm_kopf.bm_ftnr))},
        {"HZ.:", textBox("txtHz", of(bm_kopf.bm_hz))},
    };
    MemoBox& info = memoBox("edtBmInfo", of(bm_kopf.info));
    // In a Qt text edit this makes the Tab key insert a tab into the text and not move on to the
    // next field.
    info.setTabChangesFocus(false);
    return HBox{weighted(1, Group{"Angaben", fields}),
                weighted(1, Group{"Info zu Bedarfsmeldung", info})};
}

Item NeedReportPage::textBlocks()
{
    // Standard texts are locked in all three columns, the marker included. Only the other texts
    // can be marked or reworded.
    const auto isFree = [](const Row& text) { return !text[bm_batexte.standard]; };
    const auto byMark = [](const Row& text) {
        // An invalid QColor stands for no colour of its own, so unmarked rows keep the grid's
        // usual background.
        return text[bm_batexte.marker] ? markedColour : QColor();
    };
    return grid("grdbm_textev", m_texts,
                {
                    column("", bm_batexte.marker)
                        .named("marker")
                        .background(byMark)
                        .editableIf(isFree),
                    column("Titel", bm_batexte.titel).grows(1).editableIf(isFree),
                    column("Info", bm_batexte.info).grows(4).multiLine().editableIf(isFree),
                })
        .linesPerRow(3)
        .lines(3);
}

// The order matters: the key comes from the report just read, and it is in nBmId before the texts
// are read, so nothing that goes by nBmId meets the previous report's key.
void NeedReportPage::read()
{
    m_report.requery();
    m_app.nBmId = m_report.key();
    m_texts.requery();
}

// Besides the two views of the constructor, this closes the list of departments that the combo box
// in reportFields() uses.
void NeedReportPage::unload()
{
    m_app.workspace().close(bm_kopfv);
    m_app.workspace().close(bm_textev);
    m_app.workspace().close(abteilungv);
}

} // namespace fondara
