#pragma once

#include "framework/base_form.h"

namespace fondara {

/// Changes the password of the current user.
class PasswordForm : public BaseForm
{
public:
    explicit PasswordForm(Desk& desk);

private:
    bool init() override;
    void accept();
    void complain(const QString& message, const QString& control);

    std::optional<Row> m_user;
    QString m_old;
    QString m_new;
    QString m_confirmation;
    bool m_knowsOld = false;
};

} // namespace fondara
