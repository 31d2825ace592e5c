#pragma once

#include "evaluations/ui/designer/design.h"
#include "evaluations/ui/designer/property_panel.h"
#include "framework/base_form.h"

class QScrollArea;

namespace fondara {

class BandCanvas;
class SysReports;

/// The report designer: a layout of the report folder, its bands on a canvas beside the
/// properties of what is chosen, undo, a preview over the data that it prints, and saving. It is
/// opened with the full path of the layout, which need not exist yet, and the report's title; a
/// new layout starts from the default one over the columns of the data.
///
/// Opened from the print form, it designs and previews over the rows and with the variables that
/// the form prints; else the data is the cursor that the layout names, or the one selected when
/// it opens.
class ReportDesigner : public BaseForm
{
public:
    static constexpr Right irightid = Right::Print;

    ReportDesigner(Desk& desk, const Arguments& arguments);
    ~ReportDesigner() override;

    Design& design() { return *m_design; }
    BandCanvas& canvas() const { return *m_canvas; }
    PropertyPanel& properties() { return *m_panel; }
    const QString& path() const { return m_path; }

    /// Writes the layout into its file; false, after a message, when it cannot or may not.
    bool save();
    void undo();
    void preview();
    void addGroup();

    void refresh() override;
    /// Saving goes through the designer's own command, not through the record controller.
    bool saveRights() override { return false; }

protected:
    bool init() override;
    void activate() override;
    bool queryUnload() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// For a new layout: its columns, from those of the data.
    void chooseColumns();
    /// Shows the bands as wide as the room beside the properties allows.
    void fitToWidth();
    /// Where it may be saved: a plain file name in the report folder.
    bool isInReportFolder() const;

    QString m_path;
    QString m_title;
    QString m_fault; ///< why the layout cannot be opened
    bool m_isNew = false;
    bool m_isFirstActivation = true;
    /// The print form that opened it, if any.
    SysReports* m_printForm = nullptr;
    const Cursor* m_data = nullptr;
    std::unique_ptr<Design> m_design;
    std::unique_ptr<PropertyPanel> m_panel;
    BandCanvas* m_canvas = nullptr;
    QScrollArea* m_scroll = nullptr;

    report::BandKind m_newBand = report::BandKind::Title;
    QString m_groupExpression;
};

} // namespace fondara
