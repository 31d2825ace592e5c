/*
 * Pins down how passwords are normalised, hashed and compared, including plain ones that were
 * stored without a hash.
 */
#include "shell/logic/password.h"
#include "shell/tables/users.h"
#include "support/engines.h"

namespace fondara::password {
namespace {

TEST(Password, CaseAndBlanksDoNotCountAndANewOneIsCutToEight)
{
    setCost(Cost::Minimal);
    const QString stored = hash(" Kölner Dom ");
    // Trimmed and in one case, the stored text is cut to the eight characters "kölner d". What is
    // typed is not cut, so the full "Kölner Dom" fails.
    EXPECT_TRUE(matches("kÖLNER d ", stored));
    for (const char* wrong : {"Kölner Dom", "Kölner", "Kolner D", ""})
        EXPECT_FALSE(matches(wrong, stored)) << wrong;
    EXPECT_TRUE(matches("Kapelle ", hash("Kapelle 2")));
}

TEST(Password, TheHashIsSaltedFitsItsColumnAndIsNoPasswordItself)
{
    setCost(Cost::Interactive);
    const QString stored = hash("geheim");
    EXPECT_TRUE(isHash(stored));
    EXPECT_NE(hash("geheim"), stored);
    EXPECT_GE(db::sysuser.pw.width(), hashWidth);
    // Whoever reads the stored hash must not be able to log in by typing it.
    EXPECT_FALSE(matches(stored, stored));
}

TEST(Password, APlainOneFromOlderDataStillOpens)
{
    EXPECT_FALSE(isHash("Alt1    "));
    EXPECT_TRUE(matches(" ALT1", "Alt1    "));
    EXPECT_FALSE(matches("Alt", "Alt1    "));
}

} // namespace
} // namespace fondara::password
