#pragma once

#include "framework/base_form.h"

namespace fondara {

class InputBox;

/// Asks for user and password. It hands back true when a user is logged on.
class LoginForm : public BaseForm
{
public:
    explicit LoginForm(Desk& desk);

private:
    void activate() override;
    QString ofChosenUser(const Column<QString>& column) const;
    void logIn();

    std::vector<Row> m_users;
    int m_userId = 0;
    QString m_password;
};

} // namespace fondara
