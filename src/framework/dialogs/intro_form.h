#pragma once

#include "framework/dialogs/form_ret_val.h"

namespace fondara {

/// The welcome. It hands back whether to go on; closing it in any other way ends the program.
class IntroForm : public FormRetVal
{
public:
    enum class Choice { Continue = 1, End = 2 };

    explicit IntroForm(Desk& desk);

private:
    void storeTick();

    bool m_hidesNextTime = true;
};

} // namespace fondara
