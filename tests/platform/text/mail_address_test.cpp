/*
 * Runs one parser over a table of texts, each paired with the address and display name it should
 * yield. The table at the end feeds the single test body, which branches on whether the text
 * should be accepted.
 */
#include "platform/text/mail_address.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

struct MailCase {
    const char* text;
    /// Empty when it is no address.
    const char* address;
    // Left out in the table where the text has no name before the address.
    const char* displayName = "";
};

class MailAddressTest : public testing::TestWithParam<MailCase> {};

TEST_P(MailAddressTest, FindsTheAddressPart) {
    const MailCase& mail = GetParam();
    const std::optional<MailAddress> parsed = MailAddress::TryParse(mail.text);
    if (!*mail.address) {
        // The message is built only when the check fails, which is when there is an address to
        // read.
        EXPECT_FALSE(parsed) << mail.text << " read as " << parsed->address;
        return;
    }
    // Has to stop the test here, as the lines below look inside the result.
    ASSERT_TRUE(parsed) << mail.text;
    EXPECT_EQ(parsed->address, mail.address);
    EXPECT_EQ(parsed->displayName, mail.displayName);
}

// Quotes stay when they are part of the address, as in "ann lee"@example.org, but are taken off a
// display name. A domain needs no dot. Cases are numbered by their position, so adding one in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Mail, MailAddressTest,
    testing::Values(MailCase{"ann@example.org", "ann@example.org"}, MailCase{"  ann@example.org  ", "ann@example.org"},
                    MailCase{"ann.lee+games@mail.example.org", "ann.lee+games@mail.example.org"},
                    MailCase{"\"ann lee\"@example.org", "\"ann lee\"@example.org"},
                    MailCase{"ann@[192.0.2.1]", "ann@[192.0.2.1]"}, MailCase{"ann@localhost", "ann@localhost"},
                    MailCase{"Ann Lee <ann@example.org>", "ann@example.org", "Ann Lee"},
                    MailCase{"\"Lee, Ann\" <ann@example.org>", "ann@example.org", "Lee, Ann"},
                    MailCase{"<ann@example.org>", "ann@example.org"}, MailCase{"", ""}, MailCase{"   ", ""},
                    MailCase{"ann", ""}, MailCase{"ann@", ""}, MailCase{"@example.org", ""},
                    MailCase{"ann@@example.org", ""}, MailCase{"ann@example..org", ""},
                    MailCase{".ann@example.org", ""}, MailCase{"ann.@example.org", ""},
                    MailCase{"ann lee@example.org", ""}, MailCase{"ann@example.org extra", ""},
                    MailCase{"ann@-example.org", ""}, MailCase{"Ann <ann@example.org", ""},
                    MailCase{"a<b>@example.org", ""}, MailCase{"Ann: <ann@example.org>", ""}));

}  // namespace
}  // namespace glimmer
