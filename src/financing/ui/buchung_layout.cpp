/*
 * Lays out the booking form and decides what each control shows, offers and accepts. layOut stacks
 * the header panel, the kind buttons beside the entry fields, and the note. Most of the choices
 * are rules and bindings that read the current row and the form's status when they are asked, so
 * the same controls serve a new booking and a stored one. Choices made with showsAccountLog()
 * while building are fixed for the life of the form. The buttons' visibility is no rule:
 * showKindButtons must run again whenever the row, its kind or the position changes.
 */
#include "financing/logic/booking.h"
#include "financing/panels/objektkopf.h"
#include "financing/tables/financing_views.h"
#include "financing/ui/buchung.h"
#include "framework/forms.h"

namespace fondara {

using namespace db;
using enum Buchungsart;

namespace {

// The default branch compares by number, so each kind from Rueckzahlung upward that has no case of
// its own is captioned as a repayment, and the others fall back to the neutral word.
QString amountCaption(Buchungsart kind)
{
    switch (kind) {
    case Genehmigung:
        return "Genehmigungsbetrag";
    case Auszahlung:
        return "Auszahlungsbetrag";
    case Korrektur:
        return "Korrekturbetrag";
    default:
        return kind >= Rueckzahlung ? "Rückzahlungsbetrag" : "Betrag";
    }
}

/// The buttons are numbered like the kinds, and a reservation shares the approval's.
int buttonOf(Buchungsart kind)
{
    return int(kind == Reservierung ? Genehmigung : kind);
}

} // namespace

void Buchung::layOut()
{
    Objektkopf& header = objektkopf(app(), Objektkopf::Shows::Section);
    if (showsAccountLog())
        header.followsBooking(rows());
    // The note has a rule of its own: with the save right it can be changed on a stored booking
    // too, while kind, amount and date open only for a new one.
    const auto mayWrite = [this] { return app().getUserRight(Right::Save); };
    VBox{
        header,
        HBox{Group{"Buchungsart", kindButtons()}, weighted(1, Group{"Buchung", entries()})},
        weighted(1, Group{"Buchungsvermerk", memoBox("edtInfo", m_log.info).editableIf(mayWrite)}),
    }
        .attachTo(this);
}

Item Buchung::kindButtons()
{
    const Rule never = [] { return false; };
    // Reading goes through buttonOf, so a reservation lights button 2, but writing casts the
    // button number straight back to a kind. The two directions agree for new bookings, the only
    // ones that can be edited, because these are offered kinds from Auszahlung upward.
    const Binding chosen([this] { return buttonOf(kind()); },
                         [this](int button) { rows().set(m_log.art_id, Buchungsart(button)); });
    optionGroup("Frmog1", chosen,
                {{"Budget", 1, never},
                 {"Genehmigung", 2, never},
                 "Auszahlung",
                 "Korrektur",
                 "Rückzahlung",
                 "RZ_BA"},
                Qt::Vertical)
        .editableIf([this] { return isNew(); })
        .onChange([this] { kindChosen(); })
        .keptIn(m_kinds);
    m_kinds->setMinimumWidth(fontMetrics().averageCharWidth() * 22);
    return VBox{*m_kinds, stretch};
}

void Buchung::showKindButtons()
{
    // The loop relies on the kinds from Budget to AlteRueckzahlung being numbered without gaps. A
    // new booking gets each kind from Auszahlung on whose limit on the position is positive, so a
    // correction with a limit of 0 disappears. A stored booking shows just the button of its own
    // kind, and AlteRueckzahlung shows none.
    for (int button = int(Budget); button <= int(AlteRueckzahlung); ++button) {
        const auto offered = Buchungsart(button);
        const bool fits =
            isNew() ? offered >= Auszahlung && bookingLimit(m_position, offered).isPositive()
                    : button == buttonOf(kind());
        m_kinds->option(button).setVisible(fits && offered != AlteRueckzahlung);
    }
    // Both texts are set on every call, since the button may have served a reservation on the row
    // before.
    m_kinds->option(buttonOf(Genehmigung))
        .setText(app().getCaption(kind() == Reservierung ? "Reservierung" : "Genehmigung"));
}

Item Buchung::entries()
{
    const Rule entering = [this] { return isNew(); };
    const Rule inSectionLog = [this] { return !showsAccountLog(); };
    // An overdrawn position fills in zero, not a negative amount: with -50 available, the double
    // click enters 0.
    const auto takeAvailable = [this] { rows().set(bpba.betrag, std::max(available(), Money())); };
    const auto title = [this] {
        return nStatus == sectionLog && kind() == Auszahlung ? m_payoutText : rows()[m_log.titel];
    };

    Label& amountLabel =
        label("lblBetrag", {}).captionFrom([this] { return amountCaption(kind()); });
    Label& titleLabel = label("lblTitel", {}).captionFrom([this] {
        return kind() == Budget ? "Empfängerkonto" : "Projekt-Bauabschnitt";
    });
    return Fields{
        {amountLabel,
         HBox{whgBox("txtBetrag", m_log.betrag, masks::amount)
                  .onDoubleClick(takeAvailable)
                  .required(inSectionLog)
                  .editableIf(entering)
                  .onChange([this] { limitAmount(); }),
              label("Verfügbar:").visibleIf(entering),
              whgBox(
                  "whgbox1", [this] { return available(); }, masks::amount)
                  .visibleIf(entering),
              stretch, checkBox("cbStorno", "Buchung storniert", m_log.storniert).readOnly()}},
        {"Buchungsdatum",
         dateBox("Datebox1", m_log.datum).required(inSectionLog).editableIf(entering)},
        {"Sachbearbeiter", libraryCombo("cbSB", m_log.sb_id, fitsbv, "Sachbearbeiter")
                               .required(inSectionLog)
                               .enabledIf(inSectionLog)},
        {titleLabel, textBox("txtTitel", title)},
        showsAccountLog() ? std::vector<Item>() : target(),
    };
}

/// Who receives a repayment.
std::vector<Item> Buchung::target()
{
    const Rule entering = [this] { return isNew(); };
    // A recipient applies only to a repayment of kind Rueckzahlung on a payable account. Both
    // target boxes and their label share this rule and so appear and vanish together.
    const Rule isPassedOn = [this] { return kind() == Rueckzahlung && m_isPayable; };
    Choices years = Choices(vhhj).giving(hhj.jahr).where(!hhj.geloescht);
    return {label("lblTKto", "Empfängerkonto").visibleIf(isPassedOn),
            HBox{comboBox("cbTHHj", bpba.thhj_id, std::move(years))
                     .chars(16)
                     .visibleIf(isPassedOn)
                     .editableIf(entering),
                 comboBox("cbTKTO", bpba.tkto_id, Choices(fmagktos).showing(fmagktos.exp_2))
                     .visibleIf(isPassedOn)
                     .editableIf(entering)}};
}

} // namespace fondara
