#pragma once

#include "framework/base_form.h"

namespace fondara {

/// Renames a caption for everybody who uses this user's language. It is opened with the caption
/// as designed, and hands back the one to show.
class EditCaption : public BaseForm
{
public:
    static constexpr bool isAside = true;

    EditCaption(Desk& desk, const Arguments& arguments);

private:
    bool queryUnload() override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

    QString m_orgCaption;
    QString m_aktCaption;
    QString m_newCaption;
};

} // namespace fondara
