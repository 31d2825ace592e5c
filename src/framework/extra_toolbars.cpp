/*
 * Builds the toolbars for the cross-data modules and for the filter choice, and the small one of
 * the inventory form. Button presses go to the active form as commands where they need its record,
 * and otherwise open a module directly. followState() ties tool tip, visibility and list content
 * to the desk's state signal. FilterList holds no filter of its own: it mirrors the cursor on
 * sysfilterv, moves that cursor's row and lets the form's controller read it again. The active
 * form is looked up anew at each use, since it can change between two events.
 */
#include "framework/extra_toolbars.h"

#include "framework/dbf_steuer.h"
#include "projects/tables/filter_sets.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QToolBar>
#include <QWheelEvent>

namespace fondara {

namespace {

constexpr auto addressesTip = "Thematische Adressverwaltung";
constexpr int inboxFirst = 0;

QString addressesTipOf(const Desk& desk)
{
    const BaseForm* form = desk.activeForm();
    // The form's own text counts only together with a linked record. With vkid_adressen at 0, the
    // general tip is shown even if ttt_adressen is filled.
    const bool hasOwn = form && form->vkid_adressen > 0 && !form->ttt_adressen.isEmpty();
    return desk.app().getCaption(hasOwn ? form->ttt_adressen : addressesTip);
}

/// Runs `work` as a command of the active form; without one the clerk is told to open one.
void withForm(Desk& desk, const std::function<void(BaseForm&)>& work)
{
    // Looked up here and not when the button was made, so the work reaches the form that is active
    // at the press.
    if (BaseForm* form = desk.activeForm())
        form->command([&] { work(*form); });
    else
        desk.app().msgBox("Bitte vorher ein Formular öffnen!");
}

void openAddresses(Desk& desk)
{
    // Checked before withForm, so an address window that is already open is reported even when no
    // form is active.
    if (desk.findForm("objektadressen")) {
        desk.app().msgBox("Adressenmodul ist schon aktiv!");
        return;
    }
    withForm(desk, [&desk](BaseForm& form) {
        desk.doForm("objektadressen",
                    {form.vkid_adressen, addressesTipOf(desk), form.addressRecord()});
    });
}

void openDistribution(Desk& desk)
{
    // With a form the module is opened by that form's dmm(). Without one it still opens, here with
    // the inbox argument, so this button needs no "open a form" message.
    if (desk.activeForm())
        withForm(desk, &BaseForm::dmm);
    else
        desk.doForm("dmm", {inboxFirst});
}

void openEvaluations(Desk& desk)
{
    if (desk.findForm("auswverw"))
        desk.app().msgBox("Auswertemodul ist schon aktiv!");
    else
        desk.doForm("auswverw");
}

// Builds the test for a button that depends on a right and a link. The member pointer names the
// link, so one function serves both addresses and archive.
std::function<bool()> offeredWith(Desk& desk, Right right, int BaseForm::*link)
{
    return [&desk, right, link] {
        // With the right granted, a link of 0 disables the button and a link of 17 enables it.
        // Without an active form it stays enabled, and a press then leads to the message in
        // withForm.
        return desk.app().getUserRight(right)
               && (!desk.activeForm() || desk.activeForm()->*link > 0);
    };
}

/// Runs `update` whenever rights and states may have changed, for as long as `owner` lives.
void followState(Desk& desk, QObject& owner, std::function<void()> update)
{
    auto following = std::make_shared<Subscription>(desk.stateChanged().subscribe(update));
    // The lambda does nothing when called; it exists to hold the subscription. Qt drops the
    // connection along with the owner, and with it goes the last reference, so `update` cannot run
    // on a dead toolbar.
    QObject::connect(&owner, &QObject::destroyed, [following] {});
}

// The combo box of the filter toolbar. Each entry carries the key of its filter set as item data,
// so a choice is found by key and does not depend on the position in the list.
class FilterList : public QComboBox
{
public:
    explicit FilterList(Desk& desk) : m_desk(desk)
    {
        setObjectName("cbFilter");
        setToolTip(desk.app().getCaption("Filterauswahl"));
        setPlaceholderText(desk.app().getCaption("Kein Filter gewählt"));
        setMaxVisibleItems(15);
        setFixedWidth(280);
        setFocusPolicy(Qt::NoFocus); // the form keeps it, as with the toolbars' buttons
        // activated comes only from the clerk's choice, not from setCurrentIndex, so showSets()
        // can move the display without setting off a filter change.
        connect(this, &QComboBox::activated, this, [this](int index) {
            // The key is read before the command starts, because the list may be filled again
            // while it runs, and the index would then mean another set.
            m_desk.run([this, key = itemData(index).toInt()] { choose(key); });
        });
    }

    void showSets()
    {
        // find() and not open(): a mere refresh of the display must not open the cursor. Until
        // something else has opened it, the list is empty.
        const Cursor* rows = m_desk.app().workspace().find(db::sysfilterv);
        std::vector<Row> sets = rows ? rows->rows() : std::vector<Row>();
        // State changes come often, so the entries are rebuilt only when the rows differ. The
        // current entry is set every time, as it can move while the rows stay the same.
        if (sets != m_shown) {
            m_shown = std::move(sets);
            clear();
            for (const Row& set : m_shown)
                addItem(set[db::sysfilter.titel], set.key());
        }
        // Index -1 makes the combo box show its placeholder text, here for no filter.
        setCurrentIndex(rows && rows->hasRow() ? rows->position() : -1);
        QFont shown = font();
        shown.setBold(m_desk.app().plFontBold);
        setFont(shown);
    }

private:
    Cursor& sets() const { return m_desk.app().workspace().open(db::sysfilterv); }

    /// Null while the active form has something unsettled.
    DbfSteuer* settledController() const
    {
        // Gives null as well when no form is active or the active one has no record controller.
        // checkData() may ask the save question, so this is more than a lookup.
        auto* controller = dynamic_cast<DbfSteuer*>(m_desk.activeForm());
        return controller && controller->checkData() ? controller : nullptr;
    }

    void choose(int key)
    {
        // Choosing the set already in force ends here, without a save question and without reading
        // the data again.
        DbfSteuer* controller = key == sets().key() ? nullptr : settledController();
        // The order matters: the cursor moves only once the form is settled, so a clerk who has to
        // stay on the row also keeps the old filter.
        if (controller && sets().locateKey(key))
            m_desk.activeForm()->command([controller] { controller->refreshFilter(); });
    }

    void showPopup() override
    {
        // Stays false when the command does not run or the form is not settled, and then the list
        // does not drop down. The list itself opens after the command has ended.
        bool isSettled = false;
        m_desk.run([&] {
            isSettled = settledController();
            // Without a set in force, the first one must not look as if it were.
            if (isSettled && !sets().requeryInPlace())
                sets().movePastLast();
        });
        if (isSettled)
            QComboBox::showPopup();
    }

    void contextMenuEvent(QContextMenuEvent*) override
    {
        m_desk.run([this] { editFilterSets(m_desk); });
    }

    // Otherwise turning the wheel over the toolbar would switch the filter by accident.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

    Desk& m_desk;
    std::vector<Row> m_shown;
};

} // namespace

void showZusatzToolbar(Desk& desk)
{
    Actions& actions = desk.commands();
    // The action doubles as the mark that the toolbar exists, so a second call adds nothing.
    if (actions.find("cb_adressen"))
        return;
    QToolBar& bar = actions.addToolBar("tbzusatz", "Zusatz");
    QAction& addresses = actions.add({
        .name = "cb_adressen",
        .text = "Adressverwaltung",
        .toolTip = addressesTip,
        .icon = "view-pim-contacts",
        .enabled = offeredWith(desk, Right::Addresses, &BaseForm::vkid_adressen),
        .run = [&desk] { openAddresses(desk); },
    });
    bar.addAction(&addresses);
    bar.addAction(&actions.add({
        .name = "cb_archiv",
        .toolTip = "Dokumentenarchiv",
        .icon = "mail-attachment",
        .enabled = offeredWith(desk, Right::Archive, &BaseForm::vkid_archiv),
        .run = [&desk] { withForm(desk, &BaseForm::archiv); },
    }));
    bar.addAction(&actions.add({
        .name = "cb_dmm",
        .toolTip = "Dokumentenmanagement",
        .icon = "mail-message",
        .run = [&desk] { openDistribution(desk); },
    }));
    bar.addAction(&actions.add({
        .name = "cb_ausw",
        .toolTip = "Thematische Auswertungen",
        .icon = "view-statistics",
        .run = [&desk] { openEvaluations(desk); },
    }));
    followState(desk, bar, [&desk, &addresses] {
        if (addresses.isEnabled())
            addresses.setToolTip(addressesTipOf(desk));
    });
    // Comes last, so that the new actions and the subscription above are already in place for this
    // update.
    desk.updateState();
}

void showFilterToolbar(Desk& desk)
{
    if (desk.findChild<QToolBar*>("tbfilter"))
        return;
    QToolBar& bar = desk.commands().addToolBar("tbfilter", "Filterauswahl");
    // The toolbar takes ownership of the list, so both live equally long and the update below can
    // hold plain pointers to them.
    auto* list = new FilterList(desk);
    bar.addWidget(list);
    followState(desk, bar, [&desk, &bar, list] {
        const bool isWanted = desk.activeForm() && desk.activeForm()->lFilter;
        bar.setVisible(isWanted);
        // While the list is dropped down it is left alone, or its entries would be cleared under
        // the clerk's mouse.
        if (isWanted && !list->view()->isVisible())
            list->showSets();
    });
    desk.updateState();
}

void editFilterSets(Desk& desk)
{
    // A form without a record controller has no filter sets, and nothing happens, not even a
    // message.
    if (auto* controller = dynamic_cast<DbfSteuer*>(desk.activeForm())) {
        desk.activeForm()->command([controller] {
            controller->setFilter();
            controller->refreshFilter();
        });
    }
}

void addBestandToolbar(BaseForm& form, std::function<void()> runDin276)
{
    // Added through the form and not through the desk's actions, unlike the two toolbars above.
    form.addToolBar("tbbestand", "Bestand",
                    {{.name = "cb_din276",
                      .text = "DIN 276",
                      .toolTip = "Kostengruppen nach DIN 276",
                      .run = std::move(runDin276)}});
}

} // namespace fondara
