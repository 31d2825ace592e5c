#pragma once

#include "framework/form_lu.h"

namespace fondara {

/// Edits one memo field of the first row of a table or view, which gets a row when it has none.
/// It is opened with the alias, the field, a menu's name, the caption, the report number and a
/// flag. The main menu stays, since it has all that the form needs.
class EditMemo : public FormLu
{
public:
    EditMemo(Desk& desk, const Arguments& arguments);

    bool newRecord() override;
    void copy() override;
    bool deleteRecord(bool mitMeldung) override;

private:
    bool init() override;
    Cursor& openRows(const QString& alias);
};

} // namespace fondara
