#pragma once

namespace fondara {

/// What an access level can grant, with the numbers stored in `user_level`.
enum class Right {
    None = 0, ///< everybody has it

    New = 1,
    Delete = 2,
    Save = 3,
    Print = 4,

    ChangeProtocol = 10,
    LoginProtocol = 11,
    MobileProtocol = 12,
    GeneralSettings = 13,
    UserAdministration = 14,
    Reorganisation = 15,
    SystemReports = 16,
    LevelsAndLibraries = 17,
    Chart = 18,
    Options = 19, ///< also the object maintenance list

    AccountManagement = 20,
    AccountProfiles = 21,
    CloseBudgetYear = 22,
    BudgetBooking = 24,
    AccountBookingForms = 25, ///< the forms of the transfer and of the old-project booking
    TransferBooking = 26,
    CancelBooking = 27,
    AccountViewer = 28,
    OldProjectBooking = 29,

    ProjectManagement = 30,
    NewProject = 31,
    ProjectDetails = 32,
    EditProject = 33,
    FinancingPlan = 34,
    FinanceClerk = 35,

    FinalCostStatement = 40,
    Archive = 42,
    Distribution = 43,
    Objects = 44,
    RegionalStructure = 46,
    CostPositions = 47,
    ConstructionSections = 48,
    Evaluations = 49,
    StandardEvaluations = 50,
    Addresses = 51,
};

} // namespace fondara
