/*
 * Asks for a password twice in a fixed-size form and lets it through only once checkFirstPassword
 * accepts both entries. The confirming button leads to the accept override, which closes the
 * dialog on success and otherwise shows the refusal and empties both boxes for another try.
 */
#include "setup/ui/password_dialog.h"

#include "setup/logic/first_password.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fondara::setup {

namespace {

QLineEdit* passwordBox(const char* name)
{
    // The box has no parent until its form row is added, which hands it to the dialog.
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

} // namespace

PasswordDialog::PasswordDialog(const QString& programFolder)
    : m_password(passwordBox("txtKennwort"))
    , m_repeated(passwordBox("txtWiederholung"))
    , m_complaint(new QLabel)
{
    setWindowTitle("Fondara einrichten");
    auto* introduction = new QLabel(passwordRequest(programFolder));
    // Left to itself, QLabel guesses the format and would interpret text that looks like markup.
    introduction->setTextFormat(Qt::PlainText);
    m_complaint->setObjectName("lblHinweis");
    m_complaint->setStyleSheet("color: #b3261e");

    auto* buttons = new QDialogButtonBox;
    buttons->addButton("&Einrichten", QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("&Abbrechen", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &PasswordDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PasswordDialog::reject);

    auto* form = new QFormLayout(this);
    form->setContentsMargins(16, 16, 16, 16);
    form->setSpacing(10);
    // The dialog follows the layout's size hint, so it makes room when a complaint appears and
    // cannot be resized by hand.
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->addRow(introduction);
    form->addRow("&Kennwort", m_password);
    form->addRow("&Wiederholung", m_repeated);
    form->addRow(m_complaint);
    form->addRow(buttons);
}

// After a successful accept the box keeps its text, so this gives the checked password; after a
// refusal it is empty.
QString PasswordDialog::password() const
{
    return m_password->text();
}

void PasswordDialog::accept()
{
    const Outcome checked = checkFirstPassword(password(), m_repeated->text());
    if (checked)
        return QDialog::accept();
    m_complaint->setText(checked.message());
    m_password->clear();
    m_repeated->clear();
    m_password->setFocus();
}

} // namespace fondara::setup
