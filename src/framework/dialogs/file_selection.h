#pragma once

#include "framework/dialogs/form_ret_val.h"

namespace fondara {

/// Lets the user type or browse to a file. It is opened with its title, a prompt, the present
/// file and a pattern, and hands back the path of a file that exists, or "".
class FileSelection : public FormRetVal
{
public:
    FileSelection(Desk& desk, const Arguments& arguments);

private:
    void browse();

    QString m_prompt;
    QString m_extension;
    QString m_file;
};

} // namespace fondara
