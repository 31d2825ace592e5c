/*
 * Drives the running program through a WindowDriver with random clicks, keys and entries, the way
 * a clerk might who tries everything. Each call of step() makes one move: it starts an action,
 * leaves the active form or uses something in it. attempt() wraps the move and afterwards closes
 * open dialogs and collects notices, while handlers set in the constructor answer boxes and menus.
 * All choices come from one set of dice, and a count of wear for each form steers them towards
 * what was used less. settleHere() marks the form that step() does not leave of its own accord,
 * and trail() gives the latest moves for a report.
 */
#include "monkey/monkey.h"

#include "desktop/launch.h"
#include "framework/forms.h"

#include <QApplication>
#include <QClipboard>

#include <iostream>

namespace fondara {

namespace {

// Entries that strain quoting, SQL, wildcards, paths, formulas and markup, then dates and numbers
// at or beyond their limits, such as 30.02.2026, a day that does not exist.
const QStringList hostileTexts{"O'Brien \"zitiert\"",
                               "'; DROP TABLE bpba; --",
                               "%_*?[a-z]\\",
                               "a/../b\\c:d",
                               "=SUMME(A1:A9)",
                               "<b>&amp;</b> \\<x %1 ## #",
                               QString::fromUtf8("⛪🔔 e\xCC\x81 \xE2\x80\xAE"),
                               "  ",
                               "",
                               "30.02.2026",
                               "01.01.0001",
                               "31.12.9999",
                               "1.1.",
                               "99.999.999,99",
                               "-99.999.999,99",
                               "99999999999999999999",
                               "1e9",
                               "0,001",
                               "-1",
                               "9999"};

/// Without entries that a form accepts, the monkey would never get far into one.
const QStringList plausibleTexts{"1",    "2",    "100",        "2500,50", "0",
                                 "2026", "2027", "15.06.2026", "Turm"};

// A key that stands here more than once is drawn more often, as Ctrl+S with its three entries, so
// that forms get saved and not only filled.
const QStringList keys{"Tab",    "Tab",    "Shift+Tab", "Return",   "Return", "Space",  "Up",
                       "Down",   "Down",   "Left",      "Right",    "Home",   "End",    "PgUp",
                       "PgDown", "Del",    "Backspace", "Alt+Down", "Ctrl+S", "Ctrl+N", "F2",
                       "F3",     "F4",     "F6",        "F11",      "F12",    "Ctrl+Z", "Ctrl+F1",
                       "Ctrl+S", "Ctrl+S", "Esc"};

// The nodes that are open to view, depth first. A closed branch counts as one node, and what lies
// below it is left out until it is expanded.
QStringList builtNodes(const MyTree& tree, const QString& below = "0")
{
    QStringList all;
    for (const QString& key : tree.childKeys(below)) {
        all.append(key);
        if (tree.itemOf(key) && tree.itemOf(key)->isExpanded())
            all += builtNodes(tree, key);
    }
    return all;
}

} // namespace

Monkey::Monkey(WindowDriver& ui, quint64 seed) : m_ui(ui), m_dice(seed)
{
    // The launcher is shared by the whole program. This one starts nothing and reports success, so
    // that no outside program opens during a run.
    desktop::setLauncher([](const QString&, const QStringList&) { return true; });
    answerForItself();
}

void Monkey::answerForItself()
{
    // Both handlers hold this object, which is why the destructor has to take them away.
    m_ui.answerOtherBoxes([this](const QString& text, const std::vector<Answer>& answers) {
        // The error dialog: its entry in the log fails the test, and a retry would go on for ever.
        Answer answer = Answer::Ignore;
        // Given Yes and No, a first roll of 40 percent takes Yes, and an even pick among both adds
        // half of the other 60: about 70 percent in all.
        if (answers.back() != Answer::Ignore) // otherwise mostly yes, which has more consequences
            answer = m_dice.percent(40) && std::ranges::count(answers, Answer::Yes)
                         ? Answer::Yes
                         : m_dice.pick(answers);
        note(QString("box %1: %2").arg(int(answer)).arg(text.simplified().left(200)));
        return answer;
    });
    m_ui.answerOtherMenus([this](const QStringList& prompts) {
        // One more choice than the menu has, so there is something to pick even from an empty
        // list.
        const QString prompt = m_dice.pick(prompts + QStringList{""});
        note("menu " + prompt);
        return prompt;
    });
}

Monkey::~Monkey()
{
    m_ui.answerOtherBoxes({});
    m_ui.answerOtherMenus({});
    desktop::setLauncher({});
}

void Monkey::settleHere()
{
    // With no active form or no running program there is no home, and hasHome() is then false.
    m_home = m_ui.isRunning() ? m_ui.desk().activeForm() : nullptr;
}

bool Monkey::hasHome() const
{
    return m_home && !m_home->isClosed();
}

void Monkey::step()
{
    attempt([this] {
        // Without a form only an action can lead on. The form that it tried to leave last gets 30
        // percent instead of 7, so that one which refused to close does not hold it for long.
        if (!m_ui.desk().activeForm())
            useAction();
        else if (m_ui.desk().activeForm() != m_home
                 && m_dice.percent(m_ui.formName() == m_lastLeft ? 30 : 7))
            leaveForm();
        else
            useForm();
    });
}

void Monkey::closeForms()
{
    // The number of tries is bounded, since a form may refuse to close. Unlike step(), this closes
    // the home form too.
    for (int tries = 0; tries < 8 && m_ui.isRunning() && m_ui.desk().activeForm(); ++tries)
        attempt([this] { leaveForm(); });
}

void Monkey::leaveForm()
{
    m_lastLeft = m_ui.formName();
    note(m_lastLeft + ": leaves");
    // Watches the form, which may be deleted while it closes; the pointer is then null and the
    // check below skips it.
    const QPointer form = &m_ui.form();
    m_ui.run([&] { form->release(); });
    // It may be held by an entry that is refused.
    if (form && !form->isClosed())
        m_ui.toolbar("cmd_undo");
}

void Monkey::attempt(const std::function<void()>& deed)
{
    // Only an ImpossibleStep is swallowed. Any other exception goes on to the caller, past the
    // clearing up below.
    try {
        deed();
    } catch (const ImpossibleStep&) {
        // What it aimed at went away on the way there, as it might for a clerk.
    }
    dismissDialogs();
    for (const QString& notice : m_ui.takeNotices())
        note("notice " + notice.simplified());
}

void Monkey::note(const QString& deed)
{
    // Callers note a deed before they do it, so after a crash the last line names the deed that
    // led there.
    m_trail.append(deed);
    if (qEnvironmentVariableIsSet("FONDARA_TRACE"))
        std::cerr << deed.toStdString() << std::endl;
}

QString Monkey::trail() const
{
    // The last 15 entries: of 40 it takes those from index 25 on. With fewer than 15 the start
    // would be negative, hence the 0.
    return m_trail.mid(std::max<qsizetype>(0, m_trail.size() - 15)).join('\n');
}

/// Of two by chance, the one that it has used less. A list or a tree has more to it than a button,
/// and so wears out more slowly.
template<class Object>
Object& Monkey::pickFresh(const std::vector<Object*>& choices)
{
    // Counts under the name of the form, so the same action or control is fresh again in another
    // form. An unknown key starts at 0.
    const auto wear = [this](const QObject* object) -> int& {
        return m_wear[m_ui.formName() + '.' + object->objectName()];
    };
    // Both picks may hit the same object, and on equal wear the first one stays. The choices must
    // not be empty, which both callers check.
    Object* one = m_dice.pick(choices);
    Object* other = m_dice.pick(choices);
    Object* picked = wear(other) < wear(one) ? other : one;
    // One use of a button weighs as much as five of a list.
    wear(picked) += picked->inherits("QAbstractItemView") ? 1 : 5;
    return *picked;
}

void Monkey::useForm()
{
    const std::vector<QWidget*> controls = usableControls();
    // Now and then to another page, so that it gets to all of a window's pages in a round.
    const auto pages = std::ranges::find_if(
        controls, [](const QWidget* control) { return qobject_cast<const QTabWidget*>(control); });
    if (pages != controls.end() && m_dice.percent(6)) {
        note(m_ui.formName() + ": " + (*pages)->objectName());
        return turnToAFreshPage(*qobject_cast<const QTabWidget*>(*pages));
    }
    const int roll = m_dice.between(1, 100);
    // In a hundred rolls, 55 use a control, 13 an action, 8 type and 24 press a key. Without
    // usable controls the first 55 fall through to the actions.
    if (roll <= 55 && !controls.empty()) {
        useControl(pickFresh(controls));
    } else if (roll <= 68) {
        useAction();
    } else if (roll <= 76) {
        typeSomething();
    } else {
        const QString key = m_dice.pick(keys);
        note(m_ui.formName() + ": key " + key + " in " + m_ui.focusName());
        m_ui.press(key);
    }
}

std::vector<QWidget*> Monkey::usableControls() const
{
    std::vector<QWidget*> usable;
    for (const Control* control : m_ui.form().controls()) {
        QWidget& widget = control->widget();
        // Option groups and buttons count even when they take no focus, as a click reaches them
        // anyway. A control without a name is left out, because the driver finds controls by name.
        const bool takesInput = widget.focusPolicy() != Qt::NoFocus
                                || dynamic_cast<OptionGroup*>(&widget)
                                || qobject_cast<QAbstractButton*>(&widget);
        if (takesInput && widget.isVisible() && widget.isEnabled()
            && !widget.objectName().isEmpty())
            usable.push_back(&widget);
    }
    return usable;
}

void Monkey::useControl(QWidget& control)
{
    const QString name = control.objectName();
    note(m_ui.formName() + ": " + name);
    // Grids, trees, pages and option groups have ways of their own and return early; the general
    // clicks below are for the rest.
    if (auto* grid = dynamic_cast<Grid*>(&control))
        return useGrid(*grid);
    if (auto* tree = dynamic_cast<MyTree*>(&control))
        return useTree(*tree);
    if (const auto* pages = qobject_cast<QTabWidget*>(&control))
        return turnToAFreshPage(*pages);
    if (const auto* group = dynamic_cast<OptionGroup*>(&control))
        return m_ui.choose(name,
                           m_dice.pick(group->findChildren<QRadioButton*>())->text().remove('&'));

    // Null for anything but a combo box. One without entries falls through to the double click or
    // the typing.
    const auto* list = qobject_cast<QComboBox*>(&control);
    if (m_dice.percent(6)) {
        m_ui.rightClick(name);
    } else if (list && list->count() > 0) {
        m_ui.choose(name, list->itemText(m_dice.between(0, list->count() - 1)));
    } else if (qobject_cast<QAbstractButton*>(&control)) {
        m_ui.click(name);
    } else if (m_dice.percent(10)) {
        m_ui.doubleClick(name);
    } else {
        m_ui.fill(name, "");
        typeSomething();
    }
}

/// The page that it has been on least, so that in a round it comes to every page of a window such
/// as the options with their twelve.
void Monkey::turnToAFreshPage(const QTabWidget& pages)
{
    std::vector<QString> freshest;
    int least = std::numeric_limits<int>::max();
    for (int index = 0; index < pages.count(); ++index) {
        if (!pages.isTabEnabled(index))
            continue;
        const QString page = pages.widget(index)->objectName();
        const int wear = m_wear[m_ui.formName() + '.' + page];
        // With wear 2, 1, 1 the first page starts the list, the second clears it and the third
        // joins, so the pick is between the last two.
        if (wear < least) {
            freshest.clear();
            least = wear;
        }
        if (wear == least)
            freshest.push_back(page);
    }
    if (freshest.empty())
        return;
    const QString page = m_dice.pick(freshest);
    ++m_wear[m_ui.formName() + '.' + page];
    note("  page " + page);
    m_ui.turnTo(page);
}

void Monkey::useGrid(Grid& grid)
{
    const QString name = grid.objectName();
    if (grid.rows().isEmpty() || grid.columnCount() == 0)
        return m_dice.percent(50) ? m_ui.click(name) : m_ui.rightClick(name);
    // Only among the first 30 rows, so a long grid is not used further down.
    const int row = m_dice.between(0, std::min(grid.rows().count(), 30) - 1);
    const QString column = grid.columnAt(m_dice.between(0, grid.columnCount() - 1)).heading();
    const int roll = m_dice.between(1, 100);
    note(QString("  row %1, %2, roll %3").arg(row).arg(column).arg(roll));
    if (roll <= 8)
        return m_ui.rightClickCell(name, row, column);
    if (roll <= 25)
        return m_ui.doubleClickCell(name, row, column);
    if (roll <= 30)
        return m_ui.clickHeading(name, column);
    m_ui.clickCell(name, row, column);
    // The click may have ended the program, so that is asked first. Text is typed only where the
    // click opened the cell's editor.
    if (m_ui.isRunning() && m_ui.focusName() == "editor")
        typeSomething();
}

void Monkey::useTree(MyTree& tree)
{
    const QStringList nodes = builtNodes(tree);
    if (nodes.isEmpty())
        return;
    const QString node = m_dice.pick(nodes);
    const int roll = m_dice.between(1, 100);
    note(QString("  node %1, roll %2").arg(node).arg(roll));
    // Expanding brings new nodes into builtNodes() for later steps.
    if (roll <= 25)
        m_ui.expandNode(tree.objectName(), node);
    else if (roll <= 35)
        m_ui.doubleClickNode(tree.objectName(), node);
    else
        m_ui.clickNode(tree.objectName(), node);
}

/// Any entry of the menu or a toolbar that is offered, but mostly those that work on records.
void Monkey::useAction()
{
    // Without an active form this is false, and then only actions whose names lack the prefix cmd_
    // remain.
    const bool onRecords = m_ui.desk().activeForm() && m_dice.percent(75);
    QList<QAction*> offered = m_ui.desk().actions();
    offered.removeIf([&](const QAction* action) {
        const QString name = action->objectName();
        return !action->isEnabled() || action->menu() || name.startsWith("cmd_") != onRecords;
    });
    if (offered.isEmpty())
        return;
    QAction* action = &pickFresh(std::vector(offered.begin(), offered.end()));
    note(m_ui.formName() + ": action " + action->objectName());
    m_ui.act([action] { action->trigger(); });
}

void Monkey::typeSomething()
{
    if (m_dice.percent(5)) {
        note("  pastes 10,000 characters");
        // The text has 8 characters with its line break and quote, and 8 times 1250 makes the
        // 10,000.
        QApplication::clipboard()->setText(QString("Glocke\n'").repeated(1250));
        return m_ui.press("Ctrl+V");
    }
    const QString text = m_dice.pick(m_dice.percent(55) ? plausibleTexts : hostileTexts);
    note("  types " + text);
    // A blank may press a button. What follows it must not wait until that has done its work.
    for (const QString& word : text.split(QRegularExpression("(?<= )"))) {
        m_ui.type(word);
        dismissDialogs();
    }
}

/// The platform's own dialogs, such as the folder picker, and lists that have dropped down.
void Monkey::dismissDialogs()
{
    while (m_ui.isRunning()) {
        // A popup goes before a dialog, as it may have dropped down from a field in it. Closing
        // one can uncover another, so the loop looks again.
        QWidget* open = QApplication::activePopupWidget();
        if (!(open = open ? open : QApplication::activeModalWidget()))
            return;
        m_ui.act([open] { open->close(); });
    }
}

} // namespace fondara
