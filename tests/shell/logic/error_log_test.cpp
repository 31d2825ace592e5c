/*
 * Checks what a fault leaves behind: a message box, a row in the log and an answer for the caller.
 * The log holds at most 51 rows before they move to a backup table, whose former content they
 * replace.
 */
#include "support/site_test.h"

#include "shell/logic/error_log.h"
#include "shell/tables/users.h"
#include "shell/tables/workstations.h"

namespace fondara {
namespace {

using namespace db;

class ErrorLog : public SiteTest
{
protected:
    std::unique_ptr<QuietWorkstation> app = started("anna");
    Fault fault = describe(StoreError(StoreError::Kind::DiskFull, "mawrit"));
};
ON_BOTH_ENGINES(ErrorLog);

TEST_P(ErrorLog, AFaultIsLoggedWithoutSecretsAndTheClerkDecides)
{
    app->openView(sysuserv);
    app->answer = Answer::Retry;
    EXPECT_EQ(errorHandler(*app, fault, {"cmd_save", "frmOptionen"}), Answer::Retry);
    ASSERT_EQ(app->boxes.size(), 1);
    EXPECT_TRUE(app->boxes[0].contains("Meldung: " + fault.message + " (mawrit)"));

    const Row row = *app->program().first(errorlog);
    EXPECT_EQ(QStringList({row[errorlog.cdate], row[errorlog.cuser], row[errorlog.cerrprg],
                           row[errorlog.calias], row[errorlog.cwindow], row[errorlog.canzap]}),
              QStringList({"15.06.2026", "System", "cmd_save", "SYSUSERV", "frmOptionen", "1"}));
    EXPECT_TRUE(row[errorlog.mstatus].contains("\rTabelle:   SYSUSERV (sysuser)\r"));
    // The open view shows users, whose password hashes would carry this word, so the recorded
    // status must leave them out.
    EXPECT_FALSE(row[errorlog.mstatus].contains("argon2"));

    // With the table gone the fault cannot be logged; the last box says so, and Cancel reaches the
    // caller as Abort.
    app->program().dropTable(errorlog);
    app->answer = Answer::Cancel;
    EXPECT_EQ(errorHandler(*app, fault, {"cmd_save"}), Answer::Abort);
    EXPECT_EQ(app->boxes.back(), "Der Fehler konnte nicht protokolliert werden.");
}

TEST_P(ErrorLog, The52ndFaultStartsANewLogAndReplacesTheBackup)
{
    Store& program = app->program();
    for (const char* round : {"first", "second"}) {
        program.remove(errorlog, Predicate());
        // Fifty prepared rows and one logged fault make 51. The next fault moves them all to the
        // backup and becomes the sole row of the log.
        program.insertAll(errorlog,
                          std::vector(50, program.newRow(errorlog, {{errorlog.cerrmsg, round}})));
        ASSERT_TRUE(logError(*app, fault, {"x"}));
        EXPECT_EQ(program.count(errorlog), 51);
        ASSERT_TRUE(logError(*app, fault, {"x"}));
        EXPECT_EQ(program.count(errorlog), 1);
        EXPECT_EQ(program.count(errorlog_fbd), 51);
        // Fifty rows of the current round among 51 prove that the second round replaced the first
        // instead of adding to it.
        EXPECT_EQ(program.count(errorlog_fbd, errorlog_fbd.cerrmsg == round), 50);
    }
}

} // namespace
} // namespace fondara
