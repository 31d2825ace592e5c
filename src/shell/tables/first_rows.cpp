#include "shell/tables/first_rows.h"

#include "shell/tables/protocols.h"
#include "shell/tables/texts.h"
#include "shell/tables/users.h"
#include "store/store.h"

namespace fondara {

namespace {

using namespace db;

struct RightTitle
{
    Right right;
    const char* title;
    bool isStandard = false;
};

const RightTitle rightTitles[] = {
    {Right::New, "Datensätze anlegen und kopieren", true},
    {Right::Delete, "Datensätze löschen", true},
    {Right::Save, "Datensätze ändern und speichern", true},
    {Right::Print, "Drucken", true},
    {Right::ChangeProtocol, "Optionen: Änderungsprotokoll"},
    {Right::LoginProtocol, "Optionen: Anmeldeprotokoll"},
    {Right::MobileProtocol, "Optionen: Mobilprotokoll"},
    {Right::GeneralSettings, "Optionen: Systemeinstellungen (allg.)"},
    {Right::UserAdministration, "Optionen: Benutzerverwaltung"},
    {Right::Reorganisation, "Optionen: Datenreorganisation"},
    {Right::SystemReports, "Optionen: Systemberichte"},
    {Right::LevelsAndLibraries, "Zugangslevel und Bibliotheken bearbeiten"},
    {Right::Chart, "Grafikmodul", true},
    {Right::Options, "Optionen und Objektpflegeliste öffnen"},
    {Right::AccountManagement, "Kontenverwaltung"},
    {Right::AccountProfiles, "Kontenprofile bearbeiten"},
    {Right::CloseBudgetYear, "Haushaltsjahr abschließen"},
    {Right::BudgetBooking, "Budget buchen"},
    {Right::AccountBookingForms, "Formulare für Kontentransfer und Altprojekte"},
    {Right::TransferBooking, "Buchung zwischen auszahlbaren Finanzierungskonten"},
    {Right::CancelBooking, "Buchungen stornieren und löschen"},
    {Right::AccountViewer, "Kontenübersicht", true},
    {Right::OldProjectBooking, "Buchung aus Altprojekten"},
    {Right::ProjectManagement, "Projektverwaltung", true},
    {Right::NewProject, "Projekte anlegen", true},
    {Right::ProjectDetails, "Projektdetails ansehen", true},
    {Right::EditProject, "Projekte bearbeiten", true},
    {Right::FinancingPlan, "Finanzierungspläne", true},
    {Right::FinanceClerk, "Finanzsachbearbeitung: Pläne mit Reservierung anlegen"},
    {Right::FinalCostStatement, "Kostenfeststellungen"},
    {Right::Archive, "Dokumentenarchiv", true},
    {Right::Distribution, "Dokumentenmanagement", true},
    {Right::Objects, "Objekte und Bestand", true},
    {Right::RegionalStructure, "Regionalstruktur bearbeiten"},
    {Right::CostPositions, "Kostenpositionen und Rechnungen", true},
    {Right::ConstructionSections, "Bauabschnitte", true},
    {Right::Evaluations, "Auswertungen", true},
    {Right::StandardEvaluations, "Standardauswertungen ändern und löschen"},
    {Right::Addresses, "Adressverwaltung", true},
};

void addLevels(Store& store)
{
    store.insert(
        level,
        {{level.lfdnr, systemLevelId}, {level.titel, "Systemverwaltung"}, {level.default_, true}});
    const int standard =
        store.insert(level, {{level.titel, "Sachbearbeitung"}, {level.standard, true}});

    std::vector<Row> titles;
    std::vector<Row> grants;
    const auto grant = [&](int levelId, Right right) {
        grants.push_back(store.newRow(
            user_level, {{user_level.level_id, levelId}, {user_level.rechte_id, right}}));
    };
    for (const auto& [right, title, isStandard] : rightTitles) {
        titles.push_back(store.newRow(
            rechte,
            {{rechte.lfdnr, int(right)}, {rechte.titel, title}, {rechte.standard, isStandard}}));
        grant(systemLevelId, right);
        if (isStandard)
            grant(standard, right);
    }
    store.insertAll(rechte, std::move(titles));
    store.insertAll(user_level, std::move(grants));
}

void addSettingsAndSystemUser(Store& store)
{
    const int german = int(Language::German);
    const int euro = store.insert(waehrung, {{waehrung.whgkz, "EUR"},
                                             {waehrung.ankauf, 1_dec},
                                             {waehrung.verkauf, 1_dec},
                                             {waehrung.ufaktor, 1_dec}});
    store.insert(sysparam, {{sysparam.mandant1, "Bauabteilung"},
                            {sysparam.whg_id, euro},
                            {sysparam.sprach_id, german},
                            {sysparam.staext, "pdf;doc;xls;jpg;dwg"},
                            {sysparam.refresh_max, 36000},
                            {sysparam.protkgrp, true}});
    store.insert(applstart);

    const int clerk = store.insert(
        sachbear, {{sachbear.bezeich_sb, "System"}, {sachbear.fat, true}, {sachbear.fit, true}});
    store.insert(abteilung, {{abteilung.titel, "Bauabteilung"}});
    store.insert(sysuser, {{sysuser.lfdnr, systemUserId},
                           {sysuser.name, "System"},
                           {sysuser.kz, "SYS"},
                           {sysuser.titel, "Systemverwaltung"},
                           {sysuser.default_, true},
                           {sysuser.ulevel_id, systemLevelId},
                           {sysuser.sprach_id, german},
                           {sysuser.whg_id, euro},
                           {sysuser.sb_id, clerk}});
}

void addThemes(Store& store)
{
    struct Theme
    {
        const char* alias;
        const char* title;
        DistributionTheme code = DistributionTheme::General;
    };
    const Theme themes[] = {
        {"OBJEKTEV", "Objekt"},
        {"PROJEKTEV", "Projekt"},
        {"VBGBMA", "Bauabschnitt"},
        {"VBAGEWERKE", "Kostenposition"},
        {"VFIPLAN", "Finanzierungsplan", DistributionTheme::FinancingPlan},
        {"VFIPLAPOS", "Finanzierungsposition"},
        {"BPABSCHNITT", "Buchung zum Bauabschnitt"},
        {"KFV", "Kostenfeststellung", DistributionTheme::FinalCostStatement},
        {"KATASTERV", "Katastereintrag"},
        {"NUTZUNGV", "Nutzungsanteil"},
        {"DIN277OBJV", "Flächen des Objekts"},
        {"DIN277BKV", "Baukörper"},
        {"DIN277GSV", "Geschoss"},
        {"DIN277RMV", "Raum"},
        {"BESTAND_BKV", "Bestand"},
        {"BKKSTSCHV", "Kostenschätzung"},
    };
    std::vector<Row> rows;
    for (const auto& [alias, title, code] : themes) {
        rows.push_back(store.newRow(appthemen, {{appthemen.thema_o, alias},
                                                {appthemen.thema_d, title},
                                                {appthemen.archiv, true},
                                                {appthemen.dmcode, code}}));
    }
    store.insertAll(appthemen, std::move(rows));
}

} // namespace

void addShellRows(Store& store)
{
    store.transaction([&] {
        addLevels(store);
        addSettingsAndSystemUser(store);
        addThemes(store);
        addLibraryRows(store);
    });
}

} // namespace fondara
