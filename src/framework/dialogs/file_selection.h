#pragma once

#include "framework/dialogs/form_ret_val.h"

namespace fondara {

/// Lets the user type or browse to a file. It is opened with its title, a prompt, the present
/// file and a pattern, and hands back the path of a file that exists, or "". The pattern "*exe"
/// asks for a program: a file that may be run, whatever its name.
class FileSelection : public FormRetVal
{
public:
    FileSelection(Desk& desk, const Arguments& arguments);

private:
    void browse();
    /// False, with a message, for a file that is not a program where one is asked for.
    bool fits(const QString& path);
    bool wantsProgram() const;

    QString m_prompt;
    QString m_extension;
    QString m_file;
};

} // namespace fondara
