#pragma once

#include "framework/base_form.h"

namespace fondara {

/// Names the program, its version, the workstation and its user.
class AboutBox : public BaseForm
{
public:
    static constexpr bool isAside = true;

    explicit AboutBox(Desk& desk);

private:
    void activate() override;
    void unload() override;
};

} // namespace fondara
