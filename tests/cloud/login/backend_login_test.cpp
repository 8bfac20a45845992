/*
 * Runs a table of backend errors through IsRefusedLogin and compares each verdict.
 */
#include <gtest/gtest.h>

#include "cloud/login/data_carrier.h"

namespace glimmer::cloud {
namespace {

// Only an answer about the login itself ends it; a backend that is down or broken says nothing of the token.
TEST(BackendLogin, OnlyARefusalOfTheTokenOrAccountEndsTheLogin) {
    // Neither the status nor the error code decides alone. Code 1013 is a refusal with status 400
    // but not with 500, and status 400 is none with 1123 or 1004. A new error code needs a row
    // here with the status it comes with.
    const std::pair<CloudError, bool> cases[] = {
        {{.code = 400, .error = "InvalidFacebookToken", .errorCode = 1013}, true},
        {{.code = 403, .error = "AccountBanned", .errorCode = 1002}, true},
        {{.code = 400, .error = "AccountNotFound", .errorCode = 1001}, true},
        {{.code = 400, .error = "InvalidSignature", .errorCode = 1273}, true},
        {{.code = 400, .error = "AppleNotEnabledForTitle", .errorCode = 1501}, true},
        {{.code = 503, .error = "Connection error", .errorCode = CloudError::ConnectionError}, false},
        {{.code = 500, .error = "UnknownError", .errorCode = 0}, false},
        {{.code = 500, .error = "InvalidFacebookToken", .errorCode = 1013}, false},
        {{.code = 400, .error = "ServiceUnavailable", .errorCode = 1123}, false},
        {{.code = 400, .error = "InvalidTitleId", .errorCode = 1004}, false},
        {{.code = 429, .error = "APIClientRequestRateLimitExceeded", .errorCode = 1199}, false},
    };
    // The error's report is printed on a mismatch, which tells the rows apart.
    for (const auto& [error, refused] : cases) EXPECT_EQ(IsRefusedLogin(error), refused) << error.Report();
}

}  // namespace
}  // namespace glimmer::cloud
