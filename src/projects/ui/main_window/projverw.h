#pragma once

#include "framework/form_lu.h"
#include "projects/ui/main_window/detail_commands.h"
#include "projects/ui/main_window/list_page.h"

#include <QTimer>

namespace fondara {

class PageFrame;

/// The main project window, "Projektverwaltung": the list of projects on its first page and one
/// project with all its parts on the second. It hands each command on to the page in front.
class ProjVerw : public FormLu
{
public:
    static constexpr Right irightid = Right::ProjectManagement;

    explicit ProjVerw(Desk& desk);

    ProjectCursors& cursors() { return m_cursors; }
    ListPage& list() { return m_list; }
    DetailsPage& details() { return m_details; }
    DetailCommands& detailCommands() { return m_commands; }

    bool showsDetails() const;
    void turnToList();

    /// Opens a modal form on the current rows. The caller reads again what that may have changed.
    Value call(const QString& form, const Arguments& arguments);
    /// The project form on the current project.
    void editProject(int status);
    /// The controller's own deletion of the current row, with its check and its question.
    bool deleteRow(bool ask) { return FormLu::deleteRecord(ask); }
    using FormLu::write;

    bool newRights() override;
    bool newRecord() override;
    void edit() override;
    bool deleteRecord(bool mitMeldung) override;
    void locate() override;
    void graph() override;
    void setFilter() override;
    void refreshFilter() override;

protected:
    bool init() override;
    void activate() override;
    bool deactivate() override;
    void unload() override;
    Outcome eraseRow(Cursor& cursor, int key) override;

private:
    void tick();
    void comeBack();
    void showRequestedProject();

    ProjectCursors m_cursors;
    ListPage m_list;
    DetailsPage m_details;
    DetailCommands m_commands;
    PageFrame* m_pages = nullptr;
    QTimer m_otvTimer{this};

    bool m_isCalling = false;
    /// Its ids, while a window that it did not open itself is the active one.
    std::optional<Selection> m_leftWith;
};

} // namespace fondara
