#pragma once

// What the parts that make a project hand to each other. The rows are those of the workshop, and
// take their totals while the story is told.

#include "example/buildings.h"
#include "example/ledger.h"
#include "projects/tables/participants.h"

namespace fondara::example {

/// What is there before the first project.
struct World
{
    Workshop& shop;
    const Staff& staff;
    Ledger& ledger;
    std::map<QString, std::vector<int>> creditors;
    std::vector<Row> needReportTexts;
    std::vector<Row> copyRecipients; ///< of the letter of a statement
};

/// How far a financing plan has come.
enum class Progress { None, Proposed, Planned, Reserved, Approved, Settled };

struct Project
{
    const Building& building;
    Row& row;
    std::map<Beteiligung, Row*> participants = {};

    const Row& technical() const { return *building.parish.technical; }
    const Row& financial() const { return *building.parish.financial; }
};

struct Position
{
    Row& row;
    const Profile& profile;
    const Row& plan;
};

struct Section
{
    Project& project;
    const Work& work;
    Row& row;
    /// Gets every kind of booking, whatever the dice say.
    bool isEventful;
    std::vector<Position> positions = {};
    QDate lastBooking = {};

    QString bookingText() const;
};

/// A financing phase of a section: what it is to cost, and when that was approved or asked for.
struct Phase
{
    int number;
    Progress progress;
    Money cost;
    int year;
    QDate day;
};

/// Keeps one row for each role, about the latest record.
void noteParticipant(World& world, Project& project, Beteiligung role, const Row& clerk,
                     const QString& subject, const Assignments& record);

void addProjects(World& world, const Building& building, int count);
/// With its positions, their bookings and its need report.
const Row& addPlan(World& world, Section& section, const Phase& phase);
/// Approves or reserves the position and pays it out as far as the phase has come.
void addBookings(World& world, Section& section, const Phase& phase, const Position& position);
/// Cost positions, and invoices that add up to `spent` once the phase is settled.
void addCosts(World& world, Section& section, const Phase& phase, Money spent);
void addStatement(World& world, std::span<Section> sections, bool isValid);

} // namespace fondara::example
