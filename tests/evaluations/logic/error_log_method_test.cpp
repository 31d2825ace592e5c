/*
 * Checks the data method " ErrorLog " on a started workstation: with the log standing on one
 * entry, the method must narrow the log to the entries of the same date, time and number, so that
 * an error stored in several parts is shown whole.
 */
#include "evaluations/logic/data_methods.h"
#include "shell/tables/workstations.h"
#include "support/site_test.h"

namespace fondara {
namespace {

using db::errorlog;

class ErrorLogMethodTest : public SiteTest
{};
ON_SQLITE(ErrorLogMethodTest);

TEST_P(ErrorLogMethodTest, PrintsTheCurrentErrorAloneAndStaysSo)
{
    const auto station = started("ap1");
    Store& program = station->program();
    const auto logged = [&](const char* date, const char* time, const char* number,
                            const char* message) {
        return program.insert(errorlog, {{errorlog.cdate, date},
                                         {errorlog.ctime, time},
                                         {errorlog.cerrno, number},
                                         {errorlog.cerrmsg, message}});
    };
    logged("28.12.2026", "10:00:00", "1", "früher");
    // The first two entries of 29.12. share date, time and number; the one of 28.12. differs in
    // all three, the last in its number alone.
    const int first = logged("29.12.2026", "08:30:00", "12", "Teil eins");
    logged("29.12.2026", "08:30:00", "12", "Teil zwei");
    logged("29.12.2026", "08:30:00", "13", "anderer Fehler");

    Cursor& log = station->workspace().reopen(errorlog);
    ASSERT_TRUE(log.locateKey(first));
    // The blanks around the name must not hinder the lookup.
    findDataMethod(" ErrorLog ")(*station);

    EXPECT_EQ(station->workspace().selected(), &log);
    QStringList messages;
    for (const Row& row : log.rows())
        messages << row[errorlog.cerrmsg];
    EXPECT_EQ(messages, (QStringList{"Teil eins", "Teil zwei"}));
    EXPECT_EQ(log.position(), 0);
    EXPECT_FALSE(findDataMethod("gibtsnicht"));
}

} // namespace
} // namespace fondara
