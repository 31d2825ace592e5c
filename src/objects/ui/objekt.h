#pragma once

#include "framework/open_views.h"
#include "objects/ui/area_page.h"

namespace fondara {

/// The form of one building object, which is always the application's current one. The statuses 3
/// and 4 edit like 1, for callers that have no project list to keep up to date.
class Objekt : public EditForm
{
public:
    static constexpr Right irightid = Right::Objects;
    static constexpr int fromSearch = 3;
    static constexpr int fromStructure = 4;

    Objekt(Desk& desk, const Arguments& arguments);

    bool newRecord() override;
    bool save() override;
    bool deleteRecord(bool mitMeldung = true) override;
    void print() override;
    void refresh() override;

private:
    enum class Tab { Stamm = 1, Nutzung, Info, Kataster, Flaechen };

    /// A field that an object must have.
    struct Required
    {
        const Field& field;
        const char* message;
    };

    bool init() override;
    void activate() override;
    bool deactivate() override;
    bool queryUnload() override;
    void unload() override;
    Assignments newValues() override;
    Outcome eraseRow(Cursor& cursor, int key) override;

    Tab tab() const { return Tab(m_pages->activePage()); }
    void refreshPage();
    void followMove(const Cursor& moved);
    const Required* firstGap() const;
    Decimal getObjAnteil() const;
    bool saveObject();
    bool deleteObject(bool mitMeldung);
    void refreshProjects();

    // The pages; see objekt_pages.cpp.
    void layOut();
    Item identityFields();
    Item buildingFields();
    Item masterPage();
    Item usagePage();
    Item infoPage();
    Item landRegisterPage();
    Row parish() const;
    Row deanery() const;

    OpenViews m_views;
    Cursor& m_objects;
    Cursor& m_shares;
    Cursor& m_landRegister;
    AreaPage m_areas;
    PageFrame* m_pages = nullptr;
    Grid* m_shareGrid = nullptr;
    Grid* m_landRegisterGrid = nullptr;

    Predicate m_callersFilter;
    Subscription m_moves;
    int m_defaultParish = 0;
    int m_objectBeforeNew = 0;
    int m_leftOn = 0; ///< the object shown when another window came to the front
    std::set<int> m_savedObjects;
};

} // namespace fondara
