#pragma once

#include "framework/base_form.h"

namespace fondara {

/// Asks how one report layout is to be put out. It is opened with its title, the output and the
/// layout's name in the report folder, and leaves the work to the caller's report engine.
class PrntMethode : public BaseForm
{
public:
    enum class Output { Preview = 1, DefaultPrinter, ChosenPrinter };

    /// `layout` is a full path.
    struct Engine
    {
        std::function<bool()> isPrinterReady;
        std::function<void(const QString& layout, Output)> run;
        /// Creates the layout when it is missing.
        std::function<void(const QString& layout)> design;
    };

    PrntMethode(Desk& desk, const Arguments& arguments, Engine engine);

private:
    QString layoutPath() const;
    void execute();
    void design();

    Engine m_engine;
    Output m_output;
    QString m_file;
    QDate m_date;
};

} // namespace fondara
