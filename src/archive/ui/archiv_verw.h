#pragma once

#include "archive/logic/archive_entries.h"
#include "framework/form_lu.h"
#include "framework/open_views.h"

namespace fondara {

class Image;
class MyTree;
class PageFrame;

/// The archive of the record that the calling form shows: a tree of its kinds and entries, the
/// details of the current entry and its file, which stays where it lies.
class ArchivVerw : public FormLu
{
public:
    static constexpr Right irightid = Right::Archive;

    /// Opened with the building object's number as text, and the report id.
    ArchivVerw(Desk& desk, const Arguments& arguments);

    // The archive toolbar.
    void getArchivFile();
    void openArchivFile();
    void runProgramm();

    bool newRights() override { return m_level >= 2; }
    bool delRights() override { return m_level >= 3 || isNew(); }
    bool newRecord() override;
    bool save() override;
    bool deleteRecord(bool mitMeldung = true) override;
    void refresh() override;
    void print() override;

    /// Kind of the current node, 0 at the theme.
    int pnArchivArt() const { return m_kind; }
    const QString& cAvFile() const { return m_avFile; }

private:
    struct NodeData
    {
        int kind = 0;
        int id = 0;
    };

    bool init() override;
    void activate() override;
    void unload() override;
    Assignments newValues() override;

    void fillTree();
    void refreshPage();
    bool isPlan() const { return m_kind == int(ArchiveKind::Plans); }
    void makePlanFormat();
    void linkFile(const QString& path);

    Cursor* m_caller; ///< whose record the archive is
    OpenViews m_views;
    Cursor& m_archiv;
    QString m_pcOrdner;
    QString m_theme;
    QString m_owner; ///< the title of the record whose archive it is
    int m_record = 0;
    QString m_alias;
    int m_kind = 0;
    int m_level = 1;
    int m_newKind = 0;
    QHash<QString, NodeData> m_nodes;
    archive::FileFacts m_facts;
    QString m_avFile;
    QString m_shownPicture;
    MyTree* m_tree = nullptr;
    PageFrame* m_pages = nullptr;
    Image* m_preview = nullptr;
};

} // namespace fondara
