#pragma once

#include "framework/form_lu.h"

class QPrinter;

namespace fondara {

class PageFrame;

namespace report {
class ReportRun;
class Rows;
struct Layout;
struct PrintData;
} // namespace report

/// What a layout prints besides its rows: the date and the extra text of the printout, the
/// current account and budget year, and the titles of the group accounts of the evaluation
/// window.
report::PrintData layoutPrintData(Desk& desk, const report::Rows* rows, const QDate& date,
                                  const QString& info, std::set<QString> offered);

/// The print form: the layouts of the catalog for the calling window's report id, how they are
/// to be put out, and on its second page the catalog rows themselves. It is opened with the
/// report id and whether it is to start with a new catalog row.
class SysReports : public FormLu
{
public:
    static constexpr Right irightid = Right::Print;

    enum class Ausgabe { Seitenansicht = 1, Standarddrucker, DruckerWaehlen };

    SysReports(Desk& desk, const Arguments& arguments);

    bool newRecord() override;
    void setFilter() override {}

    /// Runs the current layout with its data method and puts it out.
    void execute();
    /// Opens the current layout in the designer, or a new one of its name.
    void design();
    void chooseFile();

    /// The rows that `layout` prints: those it names, opened for it where they are a view of the
    /// current object, or else the selected ones but never the catalog; null when there are none.
    Cursor* rowsOf(const report::Layout& layout);
    /// What the layouts print besides their rows, as this form has it set.
    report::PrintData printData(const report::Rows* rows) const;

private:
    bool init() override;
    void activate() override;
    void unload() override;
    Assignments newValues() override;
    Outcome storeChanges(Cursor::Overwrite overwrite) override;

    /// The layout file of the current row in the report folder; empty, after a message, when its
    /// name is not a plain file name.
    std::optional<QString> layoutPath();
    /// Runs the data method of the current row; false, after a message, when it has none.
    bool prepareData();
    /// Runs the data method over the caller's cursors, then `work`; afterwards the catalog is
    /// selected and on its row again.
    void withPreparedData(const std::function<void()>& work);
    void run(const QString& path);
    /// Names the pictures of `layout` that cannot be read, which it prints without.
    void sayUnreadablePictures(const report::Layout& layout);
    void output(report::ReportRun& run);
    void printSumLayout(QPrinter& printer, bool choose);
    bool printOn(report::ReportRun& run, QPrinter& printer, bool choose);

    /// The calling window's cursor: what a layout prints when it names none and its data method
    /// selects none.
    Cursor* callersCursor() const;
    /// The rows that a layout names, opened for it where they are a view of the current object
    /// that the caller has not open; null when they are not open or not offered.
    Cursor* rowsNamed(const QString& alias);
    /// The cursors that a layout may name once the data method has run: the caller's, the
    /// views of the object, what the data method opened or chose, and what the layouts shipped
    /// for the report id name; never the users. Nothing else, whatever a layout placed in the
    /// report folder names.
    std::set<QString> offeredAfter(const std::vector<Cursor*>& openBefore) const;
    bool isOffered(const QString& alias) const;

    /// Taken before the catalog becomes the selected cursor.
    QString m_callersAlias;
    /// In lower case; see offeredAfter.
    std::set<QString> m_offered;
    int m_reportId;
    bool m_isNewMode;
    bool m_closesCatalog = false;
    bool m_isFirstActivation = true;
    Cursor& m_catalog;
    PageFrame* m_pages = nullptr;
    /// The views of the object that this form opened for its printouts, and closes again.
    std::vector<const Relation*> m_printouts;

    // What the layouts print besides their rows.
    QDate m_date;
    QString m_info;
    Ausgabe m_ausgabe = Ausgabe::Standarddrucker;
};

} // namespace fondara
