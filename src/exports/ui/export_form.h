#pragma once

#include "framework/form_lu.h"

namespace fondara {

/// "Excel-Exportformular": the workbook templates of one evaluation type, and the command that
/// writes the chosen one from the result of the evaluation just run. It is opened with the type,
/// and the criterion and reference captions of types 1 and 2.
class ExportForm : public FormLu
{
public:
    ExportForm(Desk& desk, const Arguments& arguments);

    // Templates are rows of the installation; the form keeps them but does not add or remove.
    bool newRecord() override { return false; }
    void copy() override {}
    bool deleteRecord(bool = true) override { return false; }
    void setFilter() override {}

    /// Writes the workbook of the current template, and stays on it.
    void execute();
    /// Makes the current template the standard of its type.
    void makeStandard();

    int iexportid = 0;

private:
    bool init() override;
    void unload() override;

    QString m_pcKriterium, m_pcBezug;
    Cursor& m_templates;
};

} // namespace fondara
