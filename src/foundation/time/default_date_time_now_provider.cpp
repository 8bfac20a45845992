/*
 * Holds the one shared device clock, created at the first call, and tells whether its time passes
 * for network time.
 */
#include "foundation/time/default_date_time_now_provider.h"

#include "foundation/util/quo_util.h"

namespace glimmer::inline foundation {

INetworkTimeManager& DefaultDateTimeNowProvider::Instance() {
    static DefaultDateTimeNowProvider instance;
    return instance;
}

bool DefaultDateTimeNowProvider::IsUsingNetworkTime() const {
    return testUserTimeOption != TestUserTimeOption::DeviceTime || !QuoUtil::IsTestUser();
}

}  // namespace glimmer::inline foundation
