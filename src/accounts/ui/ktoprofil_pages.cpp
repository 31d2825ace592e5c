// The four pages of the profiles editor.

#include "accounts/logic/profiles.h"
#include "accounts/tables/account.h"
#include "accounts/tables/clerk_views.h"
#include "accounts/ui/account_cursors.h"
#include "accounts/ui/ktoprofil.h"

namespace fondara {

using namespace db;

namespace {

constexpr QColor pairable{255, 255, 128};
constexpr QColor stripe{192, 220, 192};

} // namespace

Item KtoprofilForm::pairingPage()
{
    // A ticked type stays changeable even when its payable status differs from the group's, so
    // that an old pairing can still be removed. At the root there is no group to pair with, so
    // nothing can be turned there.
    const auto mayTurn = [this](const Row& type) {
        return mayPair(type) || (type[vfmalib.marker] && !isOn(AccountLevel::Root));
    };
    return grid("grdfma", m_types,
                {column("Unterkonto", fmae.titel),
                 column("Auswahl", vfmalib.marker)
                     .background([this](const Row& type) {
                         return mayPair(type) ? pairable : QColor(Qt::white);
                     })
                     .editableIf(mayTurn)
                     .writeWith([this](const Value& ticked) {
                         // mayTurn lets ticked rows through during a new entry as well, so the
                         // edit state is tested again here. Otherwise a pairing would be stored or
                         // removed while the new record is still unsaved.
                         if (iSetState() != EditState::None)
                             app().msgBox("Bitte Neuanlage Speichern!");
                         else
                             ticked.as<bool>() ? pair() : unpair();
                     }),
                 column("auszahlbar", fmae.auszahlbar), column("einsehbar", fmae.einsehbar)})
        .keptIn(m_typeGrid);
}

Item KtoprofilForm::groupPage()
{
    // The status of a group may change only while no profile joins it with its present status. If
    // it could turn under an existing profile, group and profile would disagree, and mayPair
    // compares exactly this status.
    const auto hasNoProfile = [this] {
        return m_profiles.positionOf(ktoprofil.fmag_id == m_groups.key()
                                     && ktoprofil.auszahlbar == m_groups[fmag.auszahlbar])
               < 0;
    };
    return Fields{
        {"Bezeichnung", textBox("txtGkTitel", {m_groups, fmag.titel})},
        {"Info", memoBox("edtGkInfo", {m_groups, fmag.info})},
        {"Kto.-Nr.:", textBox("txtKtonum", {m_groups, fmag.ktonum}).chars(20)},
        {"Status:", checkBox("chkGkAuszahlbar", "auszahlbar", {m_groups, fmag.auszahlbar})
                        .editableIf(hasNoProfile)},
        {"Auswertung:",
         checkBox("chkSplitten", "Unterkonten aufsplitten", {m_groups, fmag.splitten})},
    };
}

Item KtoprofilForm::typePage()
{
    // The same lock as for groups, seen from the type: one profile with the type's present status,
    // under whichever group, is enough to fix it.
    const auto hasNoProfile = [this] {
        return m_profiles.positionOf(ktoprofil.fma_id == m_types.key()
                                     && ktoprofil.auszahlbar == m_types[fmae.auszahlbar])
               < 0;
    };
    return Fields{
        {"Bezeichnung", textBox("txtUkTitel", {m_types, fmae.titel})},
        {"Info", memoBox("edtUkInfo", {m_types, fmae.info})},
        {"Status:", checkBox("chkUkAuszahlbar", "auszahlbar", {m_types, fmae.auszahlbar})
                        .editableIf(hasNoProfile)},
    };
}

Item KtoprofilForm::rightsPage()
{
    const auto isOnProfile = [this] { return isOn(AccountLevel::Profile); };
    const auto striped = [this](const Row& clerk) {
        // The position is looked up by key because the row handed in does not tell it. Positions
        // count from 0, so the second, fourth and sixth rows are striped; the current row is left
        // out so that its own marking stays visible.
        const int position = m_clerks.positionOfKey(clerk.key());
        return position % 2 == 1 && position != m_clerks.position() ? stripe : QColor();
    };
    const auto heading = [this] {
        if (!isOn(AccountLevel::Profile))
            return app().getMsg("Bitte vorher ein Finanzierungskonto auswählen!");
        return QString(m_tree->getTvText(m_tree->cParent()) + " - "
                       + m_tree->getTvText(m_tree->cKey()));
    };
    return VBox{
        label("lblProfil", {}).textFrom(heading).bold(),
        grid("grdRechte", m_clerks,
             {column("", kprechtev.marker).editable().background(striped),
              column("Sb", sachbear.bezeich_sb).background(striped)})
            .enabledIf(isOnProfile),
        HBox{stretch,
             button("cmdEinlesen", "einlesen", [this] { initKpRechte(); }).enabledIf(isOnProfile),
             button("cmdSpeichern", "speichern", [this] { storeRights(); }).enabledIf(isOnProfile)},
    };
}

/// Under the group account shown; 0 when the type has none there.
int KtoprofilForm::profileOf(const Row& type) const
{
    // Positions start at 0, so only a negative one means that the pair does not exist. The caller
    // gets the key of the profile, not its position.
    const int position = m_profiles.positionOf(ktoprofil.fmag_id == m_groups.key()
                                               && ktoprofil.fma_id == type.key());
    return position < 0 ? 0 : m_profiles.rowAt(position).key();
}

// Derives the ticks and their count from the profiles of the current group. With profiles for the
// types 2 and 7, those two rows are ticked, the others are cleared, and nAnzFMAe becomes 2.
void KtoprofilForm::readGkProfil()
{
    std::set<int> paired;
    for (const Row& profile : m_profiles.rows()) {
        if (profile[ktoprofil.fmag_id] == m_groups.key())
            paired.insert(profile[ktoprofil.fma_id]);
    }
    nAnzFMAe = 0;
    for (int position = 0; position < m_types.count(); ++position) {
        const bool isPaired = paired.contains(m_types.rowAt(position).key());
        // Only rows whose tick differs are written, which also clears the ticks left over from the
        // group shown before.
        if (m_types.rowAt(position)[vfmalib.marker] != isPaired)
            m_types.setValueAt(position, vfmalib.marker, isPaired);
        // Adds 1 for a paired type and 0 for the others, so types missing from the list are not
        // counted.
        nAnzFMAe += isPaired;
    }
}

// A type fits a group only if both are payable or both are not. Whether the pair exists already is
// not asked, so ticked types that fit get the yellow background too.
bool KtoprofilForm::mayPair(const Row& type) const
{
    return iSetState() == EditState::None && m_groups.hasRow() && !isOn(AccountLevel::Root)
           && type[fmae.auszahlbar] == m_groups[fmag.auszahlbar];
}

void KtoprofilForm::pair()
{
    const Result<int> profile = addKp(app().data(), m_groups.key(), m_types.key());
    // Read again before the result is examined, so that the profiles match the store after a
    // failure as well. The result may be dereferenced only once report has let it pass.
    m_profiles.requeryInPlace();
    if (!app().report(profile))
        return;
    noteChange();
    // The tree gets its new leaf directly, under the key of the group and with the title of the
    // type, instead of being filled anew.
    m_tree->newNode({accountKey(AccountLevel::Group, m_groups.key()),
                     accountKey(AccountLevel::Profile, *profile), m_types[fmae.titel]},
                    true);
}

void KtoprofilForm::unpair()
{
    // The key must be fetched before the deletion: after the requery the profile can no longer be
    // found by its pair, but the tree node still has to be removed by that key.
    const int profile = profileOf(m_types.row());
    const Outcome removed = deleteKp(app().data(), profile);
    m_profiles.requeryInPlace();
    if (removed) {
        noteChange();
        // The node goes only after a successful deletion. A failure without a message is passed
        // over silently and leaves the tree as it is.
        m_tree->delNode(accountKey(AccountLevel::Profile, profile));
    } else if (!removed.message().isEmpty()) {
        app().report(removed);
    }
}

// Sets the ticks from the rights in the store, so ticks not yet stored are lost. Away from a
// profile node the clerks are only reread, because nKeyId would then be the key of a group or the
// root.
void KtoprofilForm::initKpRechte()
{
    m_clerks.requeryInPlace();
    if (isOn(AccountLevel::Profile))
        m_clerks.setAll({{kprechtev.marker,
                          in(sachbear.lfdnr, entitledClerks(app().data(), m_tree->nKeyId()))}});
}

// Unlike the ticks of the pairing page, those of the clerks wait for this button. The whole set of
// ticked clerks is handed over, not the single changes, and the notice appears only if the write
// succeeded.
void KtoprofilForm::storeRights()
{
    const std::vector<int> ticked = keysIn(m_clerks, kprechtev.marker);
    if (write([&] { return saveKpRechte(app().data(), m_tree->nKeyId(), ticked); }))
        app().notice("Ihre Änderungen wurden gespeichert");
}

} // namespace fondara
