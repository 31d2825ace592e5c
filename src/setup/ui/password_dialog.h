#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace fondara::setup {

/// Asks for the system user's first password, twice.
class PasswordDialog : public QDialog
{
public:
    explicit PasswordDialog(const QString& programFolder);

    QString password() const;
    void accept() override;

private:
    QLineEdit* m_password;
    QLineEdit* m_repeated;
    QLabel* m_complaint;
};

} // namespace fondara::setup
