#pragma once

#include "framework/form_lu.h"

namespace fondara {

/// A modal dialog without a close box, which hands `uRetVal` back to its caller; see finish.
class FormRetVal : public FormLu
{
public:
    FormRetVal(Desk& desk, const QString& name, const QString& caption);

protected:
    /// Shows the caption in the status line.
    void activate() override;
    void unload() override;
};

/// A search dialog. It hands back the id that it was opened with, unless a subclass finishes it
/// with the chosen key, or with null.
class SuchForm : public FormRetVal
{
public:
    SuchForm(Desk& desk, const Arguments& arguments, const QString& name,
             const QString& caption = "Suchformular");

    /// The rows that are searched. They lose their filter when the dialog closes.
    Cursor* suchalias = nullptr;

protected:
    bool init() override;
    void unload() override;
};

} // namespace fondara
